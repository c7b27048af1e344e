/*
 * Paints a gradient onto a layer over the selected part of the canvas. PaintGradient clips the
 * selection bounds to the picture and grows the layer to cover them. For each selected pixel it
 * derives a position t along the line, or a distance ratio for rings, and turns it into a colour
 * by blending the two colours or through RainbowColour. Each channel is dithered with the ordered
 * pattern and laid with the pixel's coverage, and the painted rows form the one returned
 * rectangle.
 */
#include "select/gradient.h"

#include <algorithm>
#include <cmath>

#include "document/compose.h"
#include "document/layer.h"
#include "document/layer_growth.h"
#include "document/selection.h"
#include "select/selection_rows.h"

namespace {

// 8 × 8 ordered dither thresholds, (k + 0.5) / 64.
const uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// Adding the threshold before flooring rounds a value between two levels up on part of the
// pattern's cells: v = 0.5 gives 127.5, which floors to 127 for thresholds below 0.5 and to 128
// from 0.5 on.
inline uint8_t Dither(double v, double threshold)
{
    const double q = std::floor(v * 255.0 + threshold);
    return static_cast<uint8_t>(std::clamp(q, 0.0, 255.0));
}

// 3x² − 2x³ is 0 at 0, 0.5 at 0.5 and 1 at 1, with zero slope at both ends, which rounds the
// corners of each channel's plateau.
inline double Smooth(double x) { return x * x * (3.0 - 2.0 * x); }

}  // namespace

int GradientKindOfTool(int32_t tool)
{
    switch (tool) {
    case 210: case 22: return kGradientColours;
    case 237: case 37: return kGradientRainbowLine;
    case 236: case 36: return kGradientRainbowRings;
    default: return -1;
    }
}

void RainbowColour(double t, double* r, double* g, double* b)
{
    // t wraps into [0, 1) and each channel measures its hue distance around a circle of six: t = 0
    // gives red alone, since green and blue lie 2 away; t = 1/6 gives h = 1, one away from red and
    // green, so yellow.
    t -= std::floor(t);
    const double h = t * 6.0;
    auto channel = [h](double centre) {
        // 1 within one sixth of the centre, falling to 0 over the next sixth (wrapping around)
        double d = std::fabs(h - centre);
        d = std::min(d, 6.0 - d);
        return Smooth(std::clamp(2.0 - d, 0.0, 1.0));
    };
    *r = channel(0.0);
    *g = channel(2.0);
    *b = channel(4.0);
}

int PaintGradient(Document* doc, Layer* layer, int kind, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour first,
                  Colour second, Rect* changed)
{
    *changed = Rect{};
    if (!doc || !layer || !LayerVisible(layer) || kind < kGradientColours || kind > kGradientRainbowRings)
        return 0;
    if (layer->pixels && layer->pixels->bitsPerPixel != 32)
        return 0;
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    const double length2 = dx * dx + dy * dy;
    if (length2 <= 0.0)
        return 0;
    const Rect area = Intersect(SelectionBounds(doc), Rect{0, 0, doc->width, doc->height});
    if (area.Empty())
        return 0;
    int32_t sx = 0, sy = 0;
    // Growing can move the layer's origin, so every layer-relative offset below reads props only
    // after this call.
    if (!GrowLayer(doc, layer, Offset(area, -layer->props.x, -layer->props.y), &sx, &sy))
        return 0;
    // Index k is the colour's byte k from the low end; RainbowColour's red goes into rgb[2] to
    // keep that order.
    const double c0[3] = {double(first & 0xFF) / 255.0, double((first >> 8) & 0xFF) / 255.0,
                          double((first >> 16) & 0xFF) / 255.0};
    const double c1[3] = {double(second & 0xFF) / 255.0, double((second >> 8) & 0xFF) / 255.0,
                          double((second >> 16) & 0xFF) / 255.0};
    const double radius = std::sqrt(length2);
    Bitmap* px = layer->pixels;
    Rect painted;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const SelectionRow coverage(doc, y);
        uint8_t* row = PicRow(px, y - layer->props.y);
        const double py = y + 0.5 - (y0 + 0.5);
        const uint8_t* bayer = kBayer[y & 7];
        int32_t firstX = -1, lastX = -1;
        for (int32_t x = area.left; x < area.right; ++x) {
            const int c = coverage(x);
            if (!c)
                continue;
            const double pxd = x + 0.5 - (x0 + 0.5);
            double rgb[3];
            if (kind == kGradientRainbowRings) {
                // Distance over the line's length, capped at 1, so everything past the release
                // point's ring keeps the colour of t = 1.
                RainbowColour(std::min(std::sqrt(pxd * pxd + py * py) / radius, 1.0), &rgb[2], &rgb[1], &rgb[0]);
            } else {
                // Projection onto the line over its squared length: anchor (0, 0), release (10, 0)
                // and pixel x = 5 give t = 0.5; clamping keeps the end colours beyond each end.
                const double t = std::clamp((pxd * dx + py * dy) / length2, 0.0, 1.0);
                if (kind == kGradientRainbowLine) {
                    RainbowColour(t, &rgb[2], &rgb[1], &rgb[0]);
                } else {
                    for (int k = 0; k < 3; ++k)
                        rgb[k] = c0[k] + (c1[k] - c0[k]) * t;
                }
            }
            const double threshold = (bayer[x & 7] + 0.5) / 64.0;
            LayColour(row + 4 * static_cast<size_t>(x - layer->props.x), Dither(rgb[0], threshold),
                      Dither(rgb[1], threshold), Dither(rgb[2], threshold), c);
            if (firstX < 0)
                firstX = x;
            lastX = x;
        }
        // Each row adds its span from first to last painted pixel, so unselected pixels between
        // them also fall inside the rectangle.
        if (firstX >= 0)
            painted = Union(painted, Rect{firstX, y, lastX + 1, y + 1});
    }
    if (painted.Empty())
        return 0;
    RefreshLayerChange(doc, layer, Offset(painted, -layer->props.x, -layer->props.y));
    *changed = painted;
    return 1;
}
