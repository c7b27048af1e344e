// The scanline flood shared by the paint bucket and the magic selection.
// use.
//
// From the seed the flood takes the whole run of matching pixels on its row, marks it and keeps it on
// a stack of spans; for every span taken off the stack it looks along the rows above and below for
// matching pixels not yet marked, and widens each one it finds into a run of its own.  Pixels are
// 4-connected: a region never leaks through a diagonal gap, which is what a painter expects from a
// one-pixel outline.  Each pixel is tested a few times at most, so the flood runs at memory speed.
#pragma once
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "document/rect.h"
#include "raster/bitmap.h"
#include "select/pixel_runs.h"

// Floods a w × h area from (sx, sy).  match.Row(y) gives a test for row y whose call (x) is true when
// pixel x of that row belongs to the region, and whose End(x, end) is the first pixel from x on
// (before end) that does not.  marks holds w × h bytes, zero where nothing is marked
// (rows from the top); the region's pixels become 1.  *box receives the region's bounding rectangle.
// onRun(y, left, right) hears of every run as it is marked (right inclusive); a marked pixel is never
// tested again, so onRun may already change it.
// False when the seed is outside or does not match, or memory for the span stack ran out (the marks
// are then incomplete and must not be used).
template <class Match, class OnRun>
bool ScanlineFlood(int32_t w, int32_t h, int32_t sx, int32_t sy, uint8_t* marks, const Match& match, Rect* box,
                   OnRun&& onRun)
{
    *box = Rect{};
    if (sx < 0 || sy < 0 || sx >= w || sy >= h || !match.Row(sy)(sx))
        return false;
    struct Span {
        int32_t y, left, right;   // right inclusive
    };
    try {
        std::vector<Span> stack;
        stack.reserve(1024);
        int32_t left = sx, right = sx, top = sy, bottom = sy;

        // Widens the matching unmarked pixel x of row y into its run, marks it and keeps it.  Marked
        // pixels of a row always form whole runs of matching pixels (a run is marked to its ends at
        // once), so the widening meets no mark and need not look for one.
        auto take = [&](int32_t y, int32_t x, uint8_t* row, const auto& test) {
            int32_t l = x, r = x;
            while (l > 0 && test(l - 1))
                --l;
            r = test.End(x + 1, w) - 1;
            std::memset(row + l, 1, static_cast<size_t>(r - l + 1));
            stack.push_back(Span{y, l, r});
            onRun(y, l, r);
            left = l < left ? l : left;
            right = r > right ? r : right;
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
            return r;
        };

        {
            const auto test = match.Row(sy);
            take(sy, sx, marks + static_cast<size_t>(sy) * static_cast<size_t>(w), test);
        }
        while (!stack.empty()) {
            const Span s = stack.back();
            stack.pop_back();
            for (int32_t ny = s.y - 1; ny <= s.y + 1; ny += 2) {
                if (ny < 0 || ny >= h)
                    continue;
                uint8_t* row = marks + static_cast<size_t>(ny) * static_cast<size_t>(w);
                const auto test = match.Row(ny);
                for (int32_t x = s.left; x <= s.right; ++x)
                    if (!row[x] && test(x))
                        x = take(ny, x, row, test);
            }
        }
        *box = Rect{left, top, right + 1, bottom + 1};
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

template <class Match>
bool ScanlineFlood(int32_t w, int32_t h, int32_t sx, int32_t sy, uint8_t* marks, const Match& match, Rect* box)
{
    return ScanlineFlood(w, h, sx, sy, marks, match, box, [](int32_t, int32_t, int32_t) {});
}

// The two alpha classes of a layer bitmap: with an opaque seed, pixels with alpha above 0 whose
// colour is within tolerance; with a transparent seed, every pixel with alpha 0.
struct LayerPixelMatch {
    const Bitmap* pixels;
    bool transparent;
    ColourMatch colour;

    struct RowTest {
        const uint8_t* row;
        bool transparent;
        const ColourMatch* colour;
        bool operator()(int32_t x) const
        {
            const uint8_t* p = row + 4 * static_cast<size_t>(x);
            return transparent ? p[3] == 0 : p[3] != 0 && (*colour)(p);
        }
        int32_t End(int32_t x, int32_t end) const
        {
            return transparent ? TransparentRunEnd(row, x, end) : OpaqueRunEnd(row, x, end, *colour);
        }
    };
    RowTest Row(int32_t y) const { return RowTest{PicRow(pixels, y), transparent, &colour}; }
};
