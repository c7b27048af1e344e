// The pixel arithmetic the painting routines share, on one 32-bit layer pixel (blue, green, red,
// alpha) at a time.  Integer throughout: coverages are 0..255, where 255 or more means full.
#pragma once
#include <cstdint>

#include "raster/bitmap.h"

namespace paint {

// "Over": paint P laid with coverage c.  Full coverage replaces the pixel; over a transparent pixel
// the paint arrives with alpha c; otherwise the colours mix by their weights and the alpha grows.
inline void BlendOver(uint8_t* px, Colour paint, int c)
{
    const int pb = static_cast<int>(paint & 0xFF), pg = static_cast<int>((paint >> 8) & 0xFF),
              pr = static_cast<int>((paint >> 16) & 0xFF);
    if (c >= 255) {
        px[0] = static_cast<uint8_t>(pb);
        px[1] = static_cast<uint8_t>(pg);
        px[2] = static_cast<uint8_t>(pr);
        px[3] = 255;
        return;
    }
    const int a = px[3];
    if (a == 0) {
        px[0] = static_cast<uint8_t>(pb);
        px[1] = static_cast<uint8_t>(pg);
        px[2] = static_cast<uint8_t>(pr);
        px[3] = static_cast<uint8_t>(c);
        return;
    }
    const int w = (255 - c) * a, pc = 255 * c, total = w + pc;
    px[0] = static_cast<uint8_t>((w * px[0] + pc * pb) / total);
    px[1] = static_cast<uint8_t>((w * px[1] + pc * pg) / total);
    px[2] = static_cast<uint8_t>((w * px[2] + pc * pr) / total);
    const int alpha = total / 255;
    px[3] = static_cast<uint8_t>(alpha > 255 ? 255 : alpha);
}

// The marker's darkening multiply: each channel is multiplied towards the paint, so the marker never
// lightens and never paints where there is nothing (alpha 0); alpha stays.
inline void BlendMarker(uint8_t* px, Colour paint, int c)
{
    const int a = px[3];
    if (c < 255 && a == 0)
        return;
    const int cc = c > 255 ? 255 : c;
    for (int ch = 0; ch < 3; ++ch) {
        const int p = static_cast<int>((paint >> (8 * ch)) & 0xFF);
        const int d = px[ch];
        const int m = static_cast<int>((static_cast<int64_t>(131072 - (255 - p) * cc) * d) >> 17);
        if (c >= 255) {
            px[ch] = static_cast<uint8_t>(m);
        } else {
            const int w = (255 - c) * a, pc = 255 * c;
            px[ch] = static_cast<uint8_t>((w * d + pc * m) / (w + pc));
        }
    }
}

// The retouch tools' mix of a target colour T into the pixel with coverage k, keeping alpha: full
// coverage takes T; a transparent pixel is left alone.
inline void BlendKeepAlpha(uint8_t* px, const int t[3], int k)
{
    const int a = px[3];
    if (k >= 255) {
        px[0] = static_cast<uint8_t>(t[0]);
        px[1] = static_cast<uint8_t>(t[1]);
        px[2] = static_cast<uint8_t>(t[2]);
        return;
    }
    if (a == 0)
        return;
    const int w = (255 - k) * a, pk = 255 * k, total = w + pk;
    for (int ch = 0; ch < 3; ++ch)
        px[ch] = static_cast<uint8_t>((w * px[ch] + pk * t[ch]) / total);
}

inline Colour PixelColour(const uint8_t* px)
{
    return static_cast<Colour>(px[0] | (px[1] << 8) | (px[2] << 16));
}

}  // namespace paint
