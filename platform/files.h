// Files as the program names them.  Every path inside the program is written the Windows way
// (folder, backslash, name); the platform turns it into one the host understands.
#pragma once
#include <string>
#include <vector>

namespace platform {

std::string HostPath(const std::string& path);
bool FileExists(const char* path);
// The path from the root, as the system resolves it against the current folder (a bare name
// included); the path itself when it cannot be resolved.
std::string FullPath(const char* path);
// Creates one folder; true when it exists afterwards.
bool MakeFolder(const char* path);
// The names (without folder) of the files in a folder whose names match a pattern of the system's
// kind ("paper*.dat": * any run of characters, ? one), letters compared without regard to case, in
// the order the system lists them; empty for a missing folder.
std::vector<std::string> ListFiles(const char* folder, const char* pattern);

}  // namespace platform
