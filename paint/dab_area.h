// What every per-pixel routine does before it touches a pixel: find the layer pixels a dab covers,
// grow the layer when the dab reaches past its edge, and read the tip's coverage for each pixel.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/selection.h"
#include "paint/tips.h"

namespace paint {

struct DabArea {
    Layer* layer = nullptr;
    Bitmap* pixels = nullptr;
    // Pixel (lx + k, ly + m) of the layer lies under tip column k, row m (for resampled dabs, the
    // pixel from whose left/top edge the tip is offset by fx, fy 64ths of a pixel).
    int32_t lx = 0, ly = 0;
    int32_t fx = 0, fy = 0;
    // Covered pixels, layer coordinates, already limited to the bitmap: [x0, x1) × [y0, y1).
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Picture coordinates of layer pixel (0, 0).
    int32_t originX = 0, originY = 0;
    bool selection = false;   // the document has a selection to honour

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    uint8_t* Pixel(int32_t x, int32_t y) const { return PicPixel(pixels, x, y); }
};

// Places a dab of w × h tip cells centred at layer point (x, y).  Resampled dabs keep the sub-pixel
// offset of the centre (1/64 pixel) and cover one more column and row where it is not whole; the
// others start at the truncated corner.  Grows the layer to cover the dab; false (nothing to paint)
// when the dab covers nothing, or the layer cannot grow and has no pixels there.
bool PlaceDab(Document* doc, Layer* layer, double x, double y, int32_t w, int32_t h, bool resampled, DabArea* out);

// The start of every routine that lays the current tip (g_dab.tip) unscaled: the dab-ready flag is
// cleared and the tip's dab placed; false (nothing to paint) without a tip or when PlaceDab fails.
bool PlaceTipDab(Document* doc, Layer* layer, double x, double y, bool resampled, DabArea* out);

// Coverage of layer pixel (px, py) by a resampled tip: each tip cell that overlaps the pixel adds its
// value × the overlapping area in 64ths squared, and the sum is shifted down by 12.
inline int ResampledCoverage(const Tip& tip, const DabArea& a, int32_t px, int32_t py)
{
    const int32_t k = px - a.lx, m = py - a.ly;
    const int32_t wx0 = 64 - a.fx, wx1 = a.fx, wy0 = 64 - a.fy, wy1 = a.fy;
    const auto at = [&tip](int32_t i, int32_t j) -> int32_t {
        return i < 0 || j < 0 || i >= tip.width || j >= tip.height ? 0 : tip.mask[static_cast<size_t>(j) * tip.width + i];
    };
    const int32_t sum = at(k, m) * wx0 * wy0 + at(k - 1, m) * wx1 * wy0 + at(k, m - 1) * wx0 * wy1 +
                        at(k - 1, m - 1) * wx1 * wy1;
    return sum >> 12;
}

// Coverage of a tip stretched by scale (cells of scale × scale pixels), nearest cell.
int ScaledCoverage(const Tip& tip, const DabArea& a, double left, double top, double scale, int32_t px, int32_t py);

// Selection coverage of a layer pixel (255 when the document has no selection).
inline int DabSelection(const Document* doc, const DabArea& a, int32_t px, int32_t py)
{
    return a.selection ? SelectionCoverage(doc, a.originX + px, a.originY + py) : 255;
}

}  // namespace paint
