/*
 * Pulls at most one path out of a command line and sorts it. CommandLinePath prefers quoted text
 * over bare tokens. ParseCommandLine checks that the file exists through the caller's callback,
 * makes the path full and then looks at its last three letters.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstring>

namespace app {

std::string CommandLinePath(const char* line)
{
    if (!line)
        return {};
    // The first quote anywhere wins, even over bare tokens before it.
    if (const char* open = std::strchr(line, '"')) {
        const char* close = std::strchr(open + 1, '"');
        return close ? std::string(open + 1, close) : std::string(open + 1);
    }
    std::string path;
    const char* p = line;
    // Each pass skips blanks and reads one token, and a later token replaces an earlier one. So
    // "a.vkd /s b.tur" gives "b.tur".
    while (*p) {
        while (*p == ' ' || *p == '\t')
            ++p;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t')
            ++p;
        if (p > start && *start != '/')
            path.assign(start, p);
    }
    return path;
}

bool ParseCommandLine(const char* line, bool (*exists)(const char*), std::string (*fullPath)(const char*),
                      StartFiles* files)
{
    *files = StartFiles{};
    std::string path = CommandLinePath(line);
    if (path.empty())
        return true;
    // With no exists callback the file counts as missing.
    if (!exists || !exists(path.c_str()))
        return false;
    if (fullPath)
        path = fullPath(path.c_str());
    std::string lower = path;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison is on the lowered copy, so "LESSON.TUR" is a tutorial. No dot is needed: any
    // path ending in those three letters counts.
    if (lower.size() >= 3 && lower.compare(lower.size() - 3, 3, "tur") == 0)
        files->tutorial = path;
    else
        files->document = path;
    return true;
}

}  // namespace app
