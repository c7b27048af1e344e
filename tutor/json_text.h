// Text as a JSON string for the headless tool's listings.  Names and text fields of our files are
// ANSI bytes: ASCII stays, quotes and backslashes are escaped, control characters and bytes above 127
// become \u escapes (the latter read as Latin-1), so the output is always valid JSON.
#pragma once
#include <cstdio>
#include <string>

namespace tutor {

inline std::string JsonText(const char* s)
{
    std::string out = "\"";
    for (; *s; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace tutor
