/*
 * Fills the connected region around a canvas point on a layer with a colour, limited by the
 * selection's coverage. If the start pixel is transparent or lies outside the layer's pixels, the
 * layer is first grown to cover the whole picture. ScanlineFlood walks the region with a byte mark
 * per pixel and calls paint for each run. paint either writes solid pixels or blends by coverage,
 * and widens the painted box as it goes. The box is then refreshed and returned in canvas
 * coordinates.
 */
#include "select/flood_fill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "document/compose.h"
#include "document/layer.h"
#include "document/layer_growth.h"
#include "select/scanline_flood.h"
#include "select/selection_rows.h"

namespace {

// Grows the layer to cover the whole picture; false when it cannot.
bool CoverPicture(Document* doc, Layer* layer)
{
    // This is the picture's rectangle expressed in layer coordinates.
    const Rect picture = Offset(Rect{0, 0, doc->width, doc->height}, -layer->props.x, -layer->props.y);
    int32_t sx = 0, sy = 0;
    return GrowLayer(doc, layer, picture, &sx, &sy) != 0;
}

}  // namespace

int FloodFill(Document* doc, Layer* layer, int32_t x, int32_t y, Colour colour, int tolerance, Rect* changed)
{
    *changed = Rect{};
    if (!doc || !layer || !LayerVisible(layer) || x < 0 || y < 0 || x >= doc->width || y >= doc->height)
        return 0;
    // Only 32-bit layers can be filled.
    if (layer->pixels && layer->pixels->bitsPerPixel != 32)
        return 0;
    if (!layer->pixels && !CoverPicture(doc, layer))
        return 0;
    const Bitmap* px = layer->pixels;
    int32_t lx = x - layer->props.x, ly = y - layer->props.y;
    // The start counts as opaque only when it lies inside the layer's bitmap with non-zero alpha.
    // Otherwise the layer is grown, and the coordinates are recomputed because growing may change
    // the layer's bitmap and origin.
    const bool opaque = lx >= 0 && ly >= 0 && lx < px->width && ly < px->height && PicPixel(px, lx, ly)[3] != 0;
    if (!opaque) {
        if (!CoverPicture(doc, layer))
            return 0;
        px = layer->pixels;
        lx = x - layer->props.x;
        ly = y - layer->props.y;
    }
    const int32_t w = px->width, h = px->height;
    uint8_t* marks = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 1));
    if (!marks)
        return 0;
    // The match is built from the start pixel's colour with the tolerance clamped to
    // 0..kMaxTolerance, together with whether the start was transparent.
    const LayerPixelMatch match{px, !opaque, ColourMatch(PicPixel(px, lx, ly), std::clamp(tolerance, 0, kMaxTolerance))};
    const uint8_t b = static_cast<uint8_t>(colour), g = static_cast<uint8_t>(colour >> 8),
                  r = static_cast<uint8_t>(colour >> 16);
    // The colour is 0x00RRGGBB. solid adds full alpha and is copied as 4 raw bytes, which gives
    // blue, green, red, alpha in memory on a little-endian machine.
    const uint32_t solid = 0xFF000000u | (colour & 0xFFFFFFu);
    const int32_t ox = layer->props.x, oy = layer->props.y;
    // Each run is painted as soon as it is marked: the flood never looks at a marked pixel again.
    int32_t left = w, right = -1, top = h, bottom = -1;
    auto paint = [&](int32_t y, int32_t from, int32_t to) {
        const SelectionRow coverage(doc, y + oy);
        uint8_t* row = PicRow(px, y);
        int32_t first = -1, last = -1;
        // Without a mask, the run is painted solid but clipped to the canvas. With ox = −5, layer
        // columns 0 to 4 lie at canvas −5 to −1 and are skipped.
        if (coverage.Unmasked()) {
            first = std::max(from, -ox);
            last = std::min(to, coverage.CanvasRight() - ox - 1);
            for (int32_t n = first; n <= last; ++n)
                std::memcpy(row + 4 * static_cast<size_t>(n), &solid, 4);
        } else {
            for (int32_t n = from; n <= to; ++n) {
                // Coverage is read at the canvas x. Zero coverage leaves the pixel alone, and
                // partial coverage blends the colour by that amount.
                const int c = coverage(n + ox);
                if (!c)
                    continue;
                LayColour(row + 4 * static_cast<size_t>(n), b, g, r, c);
                first = first < 0 ? n : first;
                last = n;
            }
        }
        // A run with nothing painted leaves the box unchanged.
        if (first < 0 || last < first)
            return;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    };
    // A flood cut short by memory has painted part of its region: that part is shown and recorded.
    Rect box;
    ScanlineFlood(w, h, lx, ly, marks, match, &box, paint);
    std::free(marks);
    // The box's right and bottom are exclusive, hence the + 1.
    const Rect painted = right < 0 ? Rect{} : Rect{left, top, right + 1, bottom + 1};
    if (painted.Empty())
        return 0;
    RefreshLayerChange(doc, layer, painted);
    *changed = Offset(painted, layer->props.x, layer->props.y);
    return 1;
}
