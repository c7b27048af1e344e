/*
 * Thin wrappers over the Win32 file calls with ANSI paths; paths pass through unchanged, and a
 * null or empty path gives false or an empty result.
 */
#include <windows.h>

#include "platform/files.h"

namespace platform {

std::string HostPath(const std::string& path) { return path; }

bool FileExists(const char* path)
{
    if (!path || !*path)
        return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FullPath(const char* path)
{
    if (!path || !*path)
        return {};
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    // GetFullPathNameA returns the size it needs when the buffer is too small, so an n of MAX_PATH
    // or more, or a failure, falls back to the path as given.
    return n > 0 && n < sizeof full ? std::string(full, n) : std::string(path);
}

bool MakeFolder(const char* path)
{
    if (!path || !*path)
        return false;
    // A folder that already exists counts as made, but the attribute check below refuses a file of
    // that name.
    if (!CreateDirectoryA(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListFiles(const char* folder, const char* pattern)
{
    std::vector<std::string> names;
    if (!folder || !pattern)
        return names;
    std::string spec = folder;
    if (!spec.empty() && spec.back() != '\\')
        spec += '\\';
    spec += pattern;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA(spec.c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

}  // namespace platform
