// How far a run of like pixels goes along a row of a 32-bit layer: the inner loop of the scanline
// flood, four pixels at a time.
#pragma once
#include <cstdint>

// Colour tolerance of the bucket and the magic selection, 0..255.
constexpr int kMaxTolerance = 255;

// Difference of two colours as the eye weighs it: truncate(0.3 |ΔR| + 0.59 |ΔG| + 0.11 |ΔB|), taken in
// hundredths so that it is exact.  A pixel is within tolerance t when this is at most t, that is when
// the hundredths stay below 100 × (t + 1).  Tolerance 0 asks for exactly the seed's colour, which the
// truncation alone would not give (a red one step off weighs 0.3, truncated to 0).
struct ColourMatch {
    int b, g, r;
    int limit;   // hundredths must stay below this

    ColourMatch(const uint8_t* seed, int tolerance)
        : b(seed[0]), g(seed[1]), r(seed[2]), limit(tolerance <= 0 ? 1 : 100 * ((tolerance > kMaxTolerance ? kMaxTolerance : tolerance) + 1))
    {
    }
    bool operator()(const uint8_t* p) const
    {
        const int db = p[0] - b, dg = p[1] - g, dr = p[2] - r;
        return 30 * (dr < 0 ? -dr : dr) + 59 * (dg < 0 ? -dg : dg) + 11 * (db < 0 ? -db : db) < limit;
    }
};

// The first pixel at or after x (before end) that is transparent or not within the colour match;
// end when there is none.  row holds 32-bit pixels.
int32_t OpaqueRunEnd(const uint8_t* row, int32_t x, int32_t end, const ColourMatch& match);
// The first pixel at or after x (before end) whose alpha is not 0; end when there is none.
int32_t TransparentRunEnd(const uint8_t* row, int32_t x, int32_t end);
