// Selection coverage a row at a time, for code that walks many pixels (fills, gradients, copies):
// the same answers as SelectionCoverage without a call and four comparisons per pixel.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/selection.h"

class SelectionRow {
public:
    // Coverage along canvas row y of the document.
    SelectionRow(const Document* doc, int32_t y)
    {
        const bool onCanvas = doc && y >= 0 && y < doc->height;
        canvasRight_ = onCanvas ? doc->width : 0;
        if (!onCanvas || !HasSelection(doc))
            return;
        const Selection& s = *doc->selection;
        if (y >= s.y && y < s.y + s.h) {
            mask_ = s.mask + static_cast<int64_t>(y - s.y) * s.w;
            maskLeft_ = s.x;
            maskRight_ = s.x + s.w;
        }
        masked_ = true;
    }
    // Coverage of canvas column x, 0..255.
    int operator()(int32_t x) const
    {
        if (x < 0 || x >= canvasRight_)
            return 0;
        if (!masked_)
            return 255;
        return mask_ && x >= maskLeft_ && x < maskRight_ ? mask_[x - maskLeft_] : 0;
    }

    // No selection: every column of the canvas row is fully covered.
    bool Unmasked() const { return !masked_; }
    // Canvas columns 0 .. CanvasRight() - 1 lie on the canvas (0 for a row off it).
    int32_t CanvasRight() const { return canvasRight_; }

private:
    const uint8_t* mask_ = nullptr;
    int32_t maskLeft_ = 0, maskRight_ = 0;
    int32_t canvasRight_ = 0;
    bool masked_ = false;
};

// Lays colour (0x00RRGGBB) over a 32-bit pixel with coverage 0..255, source over: full coverage
// replaces the pixel by the opaque colour.
inline void LayColour(uint8_t* p, uint8_t b, uint8_t g, uint8_t r, int coverage)
{
    if (coverage >= 255) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = 255;
        return;
    }
    if (coverage <= 0)
        return;
    const int da = p[3] * (255 - coverage);               // backdrop weight × 255
    const int oa = coverage * 255 + da;                    // result alpha × 255
    p[0] = static_cast<uint8_t>((b * coverage * 255 + p[0] * da + oa / 2) / oa);
    p[1] = static_cast<uint8_t>((g * coverage * 255 + p[1] * da + oa / 2) / oa);
    p[2] = static_cast<uint8_t>((r * coverage * 255 + p[2] * da + oa / 2) / oa);
    p[3] = static_cast<uint8_t>((oa + 127) / 255);
}
