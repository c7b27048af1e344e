/*
 * Implements the platform file calls with POSIX calls. Each one first turns backslash paths into
 * slash paths with HostPath.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include <cerrno>
#include <string>

#include "platform/files.h"

namespace platform {

std::string HostPath(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

bool FileExists(const char* path)
{
    if (!path || !*path)
        return false;
    struct stat st {};
    return stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FullPath(const char* path)
{
    if (!path || !*path)
        return {};
    const std::string p = HostPath(path);
    // A path that is already rooted, such as a leading slash or a drive prefix like "C:", comes
    // back as it was given, backslashes included.
    if (p[0] == '/' || (p.size() >= 2 && p[1] == ':'))
        return path;
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        return path;
    std::string full = cwd;
    // This keeps a root folder "/" from giving "//name".
    if (full.back() != '/')
        full += '/';
    return full + p;
}

bool MakeFolder(const char* path)
{
    if (!path || !*path)
        return false;
    std::string p = HostPath(path);
    // An existing entry counts as success only if it is a folder; an existing file of that name
    // gives false.
    if (mkdir(p.c_str(), 0777) == 0 || errno == EEXIST) {
        struct stat st {};
        return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return false;
}

namespace {

// Matches recursively. At a '*' it first tries an empty run, then eats one name character and
// retries. For "paper1.dat" against "paper*.dat", the star takes "1".
bool Matches(const char* name, const char* pattern)
{
    if (!*pattern)
        return !*name;
    if (*pattern == '*')
        return Matches(name, pattern + 1) || (*name && Matches(name + 1, pattern));
    if (!*name)
        return false;
    if (*pattern != '?' && std::tolower(static_cast<unsigned char>(*pattern)) != std::tolower(static_cast<unsigned char>(*name)))
        return false;
    return Matches(name + 1, pattern + 1);
}

}  // namespace

std::vector<std::string> ListFiles(const char* folder, const char* pattern)
{
    std::vector<std::string> names;
    if (!folder || !pattern)
        return names;
    const std::string dir = HostPath(folder);
    // An empty folder path lists the current folder.
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return names;
    while (dirent* e = readdir(d)) {
        if (!Matches(e->d_name, pattern))
            continue;
        struct stat st {};
        // Only regular files are kept, so subfolders and "." and ".." are dropped even when they
        // match.
        if (stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(e->d_name);
    }
    closedir(d);
    return names;
}

}  // namespace platform
