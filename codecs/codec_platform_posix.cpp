// The native build: the coding libraries need no start, and temporary files live in $TMPDIR or /tmp.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "codecs/codec_platform.h"

namespace codecs {

// The native coding libraries need no setup, so starting always succeeds.
bool StartPlatformCodecs(void*) { return true; }
void StopPlatformCodecs() {}

std::string TempFileName(const char* prefix, unsigned unique)
{
    const char* dir = std::getenv("TMPDIR");
    std::string folder = dir && *dir ? dir : "/tmp";
    // folder is never empty here, since an empty TMPDIR falls back to /tmp.
    if (folder.back() != '/')
        folder += '/';
    const std::string start = folder + std::string(prefix ? prefix : "").substr(0, 3);
    char number[16];
    if (unique != 0) {
        // Only the low 16 bits are used: unique 0x12345 with prefix "abcd" gives /tmp/abc2345.tmp.
        std::snprintf(number, sizeof number, "%X.tmp", unique & 0xFFFFu);
        return start + number;
    }
    static std::minstd_rand random{std::random_device{}()};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::snprintf(number, sizeof number, "%X.tmp", unsigned(random() % 0xFFFF) + 1);
        const std::string path = start + number;
        // O_EXCL makes creation fail when the name exists, so a returned path was new; after 1000
        // taken names the result is empty.
        const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
    }
    return std::string();
}

}  // namespace codecs
