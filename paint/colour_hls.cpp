/*
 * Converts between the packed colour (blue in the low byte, then green, then red) and Hls.
 * ColourToHls takes lightness from the mean of the largest and smallest channel, and hue from
 * which channel is largest, in 60-degree sextants. HlsToColour rebuilds each channel from two
 * bounds m1 and m2 through HueChannel, at hue offsets of +120, 0 and -120 degrees.
 */
#include "paint/colour_hls.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

double HueChannel(double m1, double m2, double h)
{
    // Wrapping first lets the ±120 offsets of HlsToColour fall anywhere: fmod(-120, 360) is -120,
    // and adding 360 gives 240.
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360.0;
    // Rises from m1 to m2 over 0..60, holds m2 to 180, falls back to m1 by 240 and stays there; h
    // = 30 gives the midpoint of m1 and m2.
    if (h < 60.0)
        return m1 + (m2 - m1) * h / 60.0;
    if (h < 180.0)
        return m2;
    if (h < 240.0)
        return m1 + (m2 - m1) * (240.0 - h) / 60.0;
    return m1;
}

uint32_t Byte(double v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

}  // namespace

Hls ColourToHls(Colour colour)
{
    const double b = (colour & 0xFF) / 255.0, g = ((colour >> 8) & 0xFF) / 255.0, r = ((colour >> 16) & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2.0;
    Hls out;
    out.lightness = static_cast<int>(std::lround(l * 1000.0));
    // Greys leave hue and saturation at 0.
    if (mx == mn)
        return out;
    const double d = mx - mn;
    const double s = l <= 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);
    double h = 0.0;
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h *= 60.0;
    if (h < 0.0)
        h += 360.0;
    // The modulo catches rounding up to 360, as a hue of 359.6 does.
    out.hue = static_cast<int>(std::lround(h)) % 360;
    out.saturation = static_cast<int>(std::lround(s * 1000.0));
    return out;
}

Colour HlsToColour(const Hls& hls)
{
    const double l = std::clamp(hls.lightness, 0, 1000) / 1000.0;
    const double s = std::clamp(hls.saturation, 0, 1000) / 1000.0;
    // With no saturation every channel is the lightness: lightness 500 gives 128 in all three.
    if (s == 0.0) {
        const uint32_t v = Byte(l);
        return v | (v << 8) | (v << 16);
    }
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    const double h = hls.hue;
    const uint32_t r = Byte(HueChannel(m1, m2, h + 120.0));
    const uint32_t g = Byte(HueChannel(m1, m2, h));
    const uint32_t b = Byte(HueChannel(m1, m2, h - 120.0));
    return b | (g << 8) | (r << 16);
}

}  // namespace paint
