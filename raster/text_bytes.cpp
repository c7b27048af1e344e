#include "raster/text_bytes.h"

int Utf8CharBytes(const char* s)
{
    const auto c = static_cast<unsigned char>(s[0]);
    const int n = c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    for (int i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 1;   // not a well-formed sequence: bytes stand alone
    return n;
}
