/*
 * Places dabs on a layer. PlaceDab finds the dab's corner and its clipped pixel range in layer
 * coordinates, growing the layer through GrowLayer when the dab reaches past the bitmap.
 * PlaceTipDab does this for the current tip, and ScaledCoverage reads a stretched tip by its
 * nearest cell.
 */
#include "paint/dab_area.h"

#include <algorithm>
#include <cmath>

#include "document/layer_growth.h"
#include "paint/stroke.h"

namespace paint {
namespace {

// Doubles far outside any picture would overflow the integer pixel arithmetic.
constexpr double kFarAway = 1e8;

}  // namespace

bool PlaceDab(Document* doc, Layer* layer, double x, double y, int32_t w, int32_t h, bool resampled, DabArea* out)
{
    *out = DabArea{};
    // The negated comparisons also turn away NaN coordinates.
    if (!layer || w <= 0 || h <= 0 || !(std::fabs(x) < kFarAway) || !(std::fabs(y) < kFarAway))
        return false;
    const double left = x - w / 2.0, top = y - h / 2.0;
    int32_t lx, ly, fx = 0, fy = 0, cw = w, ch = h;
    if (resampled) {
        // x = 10.3 and w = 5 give left 7.8, and 7.8 × 64 floors to 499; 499 >> 6 = 7 and 499 & 63
        // = 51, so lx = 7, fx = 51 and cw = 6. Flooring keeps fx within 0..63 for negative corners
        // too.
        const int64_t l64 = static_cast<int64_t>(std::floor(left * 64.0)), t64 = static_cast<int64_t>(std::floor(top * 64.0));
        lx = static_cast<int32_t>(l64 >> 6);
        ly = static_cast<int32_t>(t64 >> 6);
        fx = static_cast<int32_t>(l64 & 63);
        fy = static_cast<int32_t>(t64 & 63);
        cw += fx ? 1 : 0;
        ch += fy ? 1 : 0;
    } else {
        // truncated toward zero: these tools do not resample the tip at sub-pixel offsets
        lx = static_cast<int32_t>(std::trunc(x - w / 2));
        // Here h / 2 is integer division: y = 10.3 and h = 5 give trunc(8.3) = 8.
        ly = static_cast<int32_t>(std::trunc(y - h / 2));
    }
    const Rect need{lx, ly, lx + cw, ly + ch};
    const Rect own = layer->pixels ? Rect{0, 0, layer->pixels->width, layer->pixels->height} : Rect{};
    if (!layer->pixels || Intersect(need, own) != need) {
        int32_t sx = 0, sy = 0;
        if (!GrowLayer(doc, layer, need, &sx, &sy))
            return false;   // no memory (or no room in 16-bit positions): this dab lays nothing
        // The corner moves by the offsets GrowLayer reports, so it refers to the grown bitmap.
        lx -= sx;
        ly -= sy;
    }
    if (!layer->pixels)
        return false;
    out->layer = layer;
    out->pixels = layer->pixels;
    out->lx = lx;
    out->ly = ly;
    out->fx = fx;
    out->fy = fy;
    // A dab lying entirely off the bitmap clips to an empty range, and Empty() then makes the
    // result false.
    out->x0 = std::max(0, lx);
    out->y0 = std::max(0, ly);
    out->x1 = std::min(layer->pixels->width, lx + cw);
    out->y1 = std::min(layer->pixels->height, ly + ch);
    out->originX = layer->props.x;
    out->originY = layer->props.y;
    out->selection = HasSelection(doc);
    return !out->Empty();
}

int ScaledCoverage(const Tip& tip, const DabArea& a, double left, double top, double scale, int32_t px, int32_t py)
{
    if (!(scale > 0.0))
        return 0;
    // The pixel centre is divided by the scale to pick a cell: scale 2, left 10 and px 13 give
    // floor(1.75) = 1.
    const int32_t i = static_cast<int32_t>(std::floor((px + 0.5 - left) / scale));
    const int32_t j = static_cast<int32_t>(std::floor((py + 0.5 - top) / scale));
    (void)a;
    if (i < 0 || j < 0 || i >= tip.width || j >= tip.height)
        return 0;
    return tip.At(i, j);
}

bool PlaceTipDab(Document* doc, Layer* layer, double x, double y, bool resampled, DabArea* out)
{
    // The flag is cleared even when there is no tip.
    g_dab.dabReady = 0;
    const Tip* tip = g_dab.tip;
    if (!tip) {
        *out = DabArea{};
        return false;
    }
    return PlaceDab(doc, layer, x, y, tip->width, tip->height, resampled, out);
}

}  // namespace paint
