// Profile files read and written in process, with the system's rules: "[section]" lines, "key=value"
// lines, names without regard to case, blanks around names and values ignored, one pair of
// surrounding quotes removed from a value.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/safefile/safe_file.h"

namespace platform {
namespace {

// Drops leading and trailing whitespace, so a line of blanks becomes empty. Each byte is cast to
// unsigned char first, which keeps isspace defined for bytes above 127.
std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Compares byte by byte after tolower. The lengths are checked first, so "Paint" and "paints"
// differ without any loop.
bool SameName(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A missing or unreadable file gives no lines, which the callers treat as an empty profile. For
// example, "a\r\nb" reads as {"a", "b"}, so CRLF and LF files read alike.
std::vector<std::string> ReadLines(const char* file)
{
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(HostPath(file).c_str(), "rb");
    if (!f)
        return lines;
    std::string line;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') {
            // A '\r' is dropped only when it ends a line; a lone '\r' elsewhere stays in the text.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    // Keeps a last line that has no newline; "a\n" still gives only {"a"}.
    if (!line.empty())
        lines.push_back(line);
    std::fclose(f);
    return lines;
}

bool IsSection(const std::string& line, std::string* name)
{
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    // The name runs up to the first ']' and anything after it is ignored, so "  [ Paint ] x" gives
    // "Paint" and "[]" gives an empty name.
    size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

bool IsKey(const std::string& line, const char* key, std::string* value)
{
    // Splits at the first '=', so the value may hold more '=' signs. Lines without '=', such as
    // blanks and comments, never match. The value is written only on a match.
    size_t eq = line.find('=');
    if (eq == std::string::npos || !SameName(Trim(line.substr(0, eq)), key))
        return false;
    *value = Trim(line.substr(eq + 1));
    return true;
}

// The value of section/key; false when either is missing.
bool Lookup(const char* file, const char* section, const char* key, std::string* value)
{
    // A null argument reads as a missing entry.
    if (!file || !section || !key)
        return false;
    bool inSection = false;
    for (const std::string& line : ReadLines(file)) {
        std::string name;
        // Each header turns the search on or off, so a section name that appears twice is searched
        // in both places and the first match wins.
        if (IsSection(line, &name))
            inSection = SameName(name, section);
        else if (inSection && IsKey(line, key, value)) {
            // Strips one pair of matching quotes. "'abc'" gives abc, "\"abc'" stays as it is, and
            // a lone quote (size 1) is kept.
            if (value->size() >= 2 && (value->front() == '"' || value->front() == '\'') &&
                value->back() == value->front())
                *value = value->substr(1, value->size() - 2);
            return true;
        }
    }
    return false;
}

}  // namespace

int ProfileReadText(const char* file, const char* section, const char* key, const char* fallback, char* buffer,
                    int size)
{
    // With no room at all nothing is written, not even the terminator.
    if (!buffer || size <= 0)
        return 0;
    std::string value;
    if (!Lookup(file, section, key, &value))
        value = fallback ? fallback : "";
    // Truncates to fit. With size 4 and value "hello", "hel" and the terminator are copied and 3
    // is returned.
    size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

int ProfileReadInt(const char* file, const char* section, const char* key, int fallback)
{
    std::string value;
    // Only an empty or missing value falls back. "abc" has no digits and gives 0, and "-5x" gives
    // -5.
    if (!Lookup(file, section, key, &value) || value.empty())
        return fallback;
    size_t i = 0;
    bool negative = false;
    if (value[i] == '-' || value[i] == '+')
        negative = value[i++] == '-';
    long long n = 0;
    // The clamp keeps n from overflowing however many digits follow. "4294967295" stops at
    // 0xFFFFFFFF and comes back as -1, and so does "-1".
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        n = std::min(n * 10 + (value[i] - '0'), 0xFFFFFFFFLL);
    // The system keeps the low 32 bits of what it read.
    return static_cast<int>(static_cast<uint32_t>(negative ? -n : n));
}

// Replaces the first key line of the first section with that name. Otherwise it adds the entry to
// that section, or adds a new section at the end. The key keeps its given spelling, and every line
// is rewritten ending with "\r\n".
bool ProfileWriteText(const char* file, const char* section, const char* key, const char* value)
{
    if (!file || !section || !key || !value)
        return false;
    std::vector<std::string> lines = ReadLines(file);
    const std::string entry = std::string(key) + "=" + value;
    bool inSection = false, written = false;
    // Stays at the end of the file when the matching section is the last one.
    size_t sectionEnd = lines.size();
    bool sectionFound = false;
    for (size_t i = 0; i < lines.size() && !written; ++i) {
        std::string name, old;
        if (IsSection(lines[i], &name)) {
            // The next header ends the first matching section; later sections of the same name are
            // never searched here.
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = SameName(name, section);
            sectionFound = sectionFound || inSection;
        } else if (inSection && IsKey(lines[i], key, &old)) {
            lines[i] = entry;
            written = true;
        }
    }
    // A key held only in a later duplicate section is not replaced; the entry goes into the first
    // section instead.
    if (!written) {
        if (sectionFound) {
            // after the section's last non-blank line
            size_t at = sectionEnd;
            // Backs over blank lines so the blank line before the next header stays in place. In
            // ["[A]","x=1","","[B]"], sectionEnd is 3 and at becomes 2, so the entry lands after
            // "x=1".
            while (at > 0 && Trim(lines[at - 1]).empty())
                --at;
            lines.insert(lines.begin() + static_cast<long>(at), entry);
        } else {
            // appended piece by piece: "[" + std::string makes GCC 12 at -O3 warn of an overlapping copy
            std::string header = "[";
            header += section;
            header += ']';
            lines.push_back(header);
            lines.push_back(entry);
        }
    }
    // The whole file is written again through SafeFile, so a failed write leaves the old file in
    // place.
    SafeFile out;
    if (!out.Open(HostPath(file).c_str()))
        return false;
    for (const std::string& line : lines) {
        out.Write(line.data(), line.size());
        out.Write("\r\n", 2);
    }
    return out.Commit();
}

}  // namespace platform
