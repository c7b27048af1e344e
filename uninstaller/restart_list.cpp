/*
 * Builds a restart rename list that deletes a file on the next start. ReadList loads the existing
 * text, and AddRestartDeletion inserts a "NUL=" line for the short path under the "[rename]"
 * section. AddRestartDeletionToFile writes the result back through SafeFile, which commits only
 * after the whole text is written. JoinWindowsPath joins a folder and a name with exactly one
 * backslash between them.
 */
#include "uninstaller/restart_list.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/safefile/safe_file.h"

namespace uninst {
namespace {

// Only the letters are compared without regard to case: "[Rename]" matches, but a header with
// surrounding spaces does not, because the lengths must be equal.
bool IsRenameHeader(std::string_view line)
{
    constexpr std::string_view kHeader = "[rename]";
    if (line.size() != kHeader.size())
        return false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != kHeader[i])
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Runs one step past the end so that a last line with no newline is still taken; empty pieces
    // from "\r\n" pairs or blank lines are dropped, so blank lines vanish from the rewritten list.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (i > start)
                lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}

// The whole list file; a missing file reads as empty.  False when the file exists but cannot be
// read, so that it is never replaced by a list holding only our line.
bool ReadList(const std::string& path, std::string& out)
{
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return errno == ENOENT;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

std::string AddRestartDeletion(std::string_view oldList, std::string_view shortPath)
{
    const std::vector<std::string_view> lines = SplitLines(oldList);
    std::string out;
    size_t next = 0;
    bool header = false;
    // Copies lines up to and including the first header. With no header, every line is copied and
    // a new header is added at the end, so "a\nb" becomes "a\nb\n[rename]\nNUL=path\n".
    while (next < lines.size() && !header) {
        header = IsRenameHeader(lines[next]);
        out.append(lines[next++]).push_back('\n');
    }
    if (!header)
        out.append("[rename]\n");
    out.append("NUL=").append(shortPath).push_back('\n');
    for (; next < lines.size(); ++next)
        out.append(lines[next]).push_back('\n');
    return out;
}

bool AddRestartDeletionToFile(const std::string& listPath, std::string_view shortPath)
{
    std::string old;
    // A list that exists but cannot be read stops the work here, before anything is opened for
    // writing.
    if (!ReadList(listPath, old))
        return false;
    const std::string text = AddRestartDeletion(old, shortPath);
    SafeFile out;
    if (!out.Open(listPath.c_str()))
        return false;
    out.Write(text.data(), text.size());
    return out.Commit();
}

std::string JoinWindowsPath(std::string_view dir, std::string_view name)
{
    std::string path(dir);
    if (path.empty() || path.back() != '\\')
        path.push_back('\\');
    return path.append(name);
}

}  // namespace uninst
