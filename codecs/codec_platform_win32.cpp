// Windows: the imaging component is started for the program's thread, and temporary files come from
// GetTempFileNameA in the system's temporary folder.
#include <windows.h>

#include "codecs/codec_platform.h"
#include "codecs/wic_factory.h"

namespace codecs {

bool StartPlatformCodecs(void*) { return WicFactory() != nullptr; }
void StopPlatformCodecs() { ReleaseWicFactory(); }

std::string TempFileName(const char* prefix, unsigned unique)
{
    char folder[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(sizeof folder, folder);
    if (n == 0 || n > MAX_PATH)
        return std::string();
    char path[MAX_PATH] = {};
    if (!GetTempFileNameA(folder, prefix ? prefix : "", unique, path))
        return std::string();
    return path;
}

}  // namespace codecs
