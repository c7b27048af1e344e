// Per-pixel routines of the oil paint brush, the big paint and transparent brushes, and thick paint
// (the paint tube and the big thick oil-paint brush).
#include <algorithm>
#include <cmath>

#include "paint/bristles.h"
#include "paint/colour_hls.h"
#include "paint/dab_area.h"
#include "paint/paint_blend.h"
#include "paint/stroke.h"
#include "paint/textures.h"
#include "paint/tool_state.h"

namespace paint {
namespace {

// Selection and paper applied to a coverage; 0 when the pixel is not to be painted.
int Limit(const Document* doc, const DabArea& a, int32_t px, int32_t py, int c, bool paper)
{
    if (c <= 0)
        return 0;
    const int32_t x = a.originX + px, y = a.originY + py;
    if (a.selection) {
        const int s = SelectionCoverage(doc, x, y);
        if (s == 0)
            return 0;
        if (s < 255)
            c = s * c / 255;
    }
    if (paper && c > 0)
        c = PaperValue(x, y) * std::min(c, 255) / 255;
    return c;
}

int NoiseAt(const Tip& tip, int32_t i, int32_t j)
{
    if (tip.noise.empty() || i < 0 || j < 0 || i >= tip.width || j >= tip.height)
        return 1000;
    return tip.noise[static_cast<size_t>(j) * tip.width + i];
}

// Thick paint: the lightness of a cell rides on the head's noise field, from 85 % of the paint's
// lightness in the troughs to 115 % on the ridges, so a dragged dab leaves streaks along the stroke.
constexpr int kStreakLevels = 64;
int StreakLightness(int lightness, int level)
{
    return std::clamp(lightness * (850 + 300 * level / (kStreakLevels - 1)) / 1000, 0, 1000);
}

}  // namespace

void OilBrushRoutine(Document* doc, Layer* layer, double x, double y)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, true, &a))
        return;
    const Tip* tip = g_dab.tip;
    const Colour paint = PressureColour(BristlePaint(), BackgroundColour());
    const bool paper = PaperOn();
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            // half the general routine's coverage: bristles lay thin streaks that build up
            int c = ResampledCoverage(*tip, a, x0, py) >> 1;
            if (g_dab.stylusInUse)
                c = g_dab.pressure * c >> 8;
            c = Limit(doc, a, x0, py, c, paper);
            if (c > 0)
                BlendOver(px, paint, c);
        }
    }
}

// The big paint brush: soft tracks whose coverage follows the tip's noise a little, so the paint
// shows the marks of the hairs; the big transparent brush lays the same marks as a thin glaze.
void BigBrushRoutine(Document* doc, Layer* layer, double x, double y)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, true, &a))
        return;
    const Tip* tip = g_dab.tip;
    const Colour paint = PressureColour(BristlePaint(), BackgroundColour());
    const bool paper = PaperOn();
    const bool glaze = CurrentTool() == kToolBigTransparent;
    const int opacity = g_options.opacity;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            int c = ResampledCoverage(*tip, a, x0, py);
            if (c <= 0)
                continue;
            c = c * (560 + 440 * NoiseAt(*tip, x0 - a.lx, py - a.ly) / 1000) / 1000;
            if (glaze)
                c = c * 90 / 255;
            c = PressureCoverage(c);
            if (opacity < 255)
                c = c * opacity / 255;
            c = Limit(doc, a, x0, py, c, paper);
            if (c > 0)
                BlendOver(px, paint, c);
        }
    }
}

void ThickPaintRoutine(Document* doc, Layer* layer, double x, double y)
{
    DabArea a;
    if (!PlaceTipDab(doc, layer, x, y, false, &a))
        return;
    const Tip* tip = g_dab.tip;
    const bool thick = CurrentTool() == kToolBigThick;
    const int amount = thick ? 255 : TubePaintAmount(HeadIndexForSize(g_dab.dabSize));
    const Colour background = BackgroundColour();
    const Bitmap* pattern = Pattern();
    // the paint's colour in each streak level, worked out once per dab
    Colour levels[kStreakLevels];
    if (!pattern) {
        Hls hls = ColourToHls(PressureColour(BristlePaint(), background));
        const int lightness = std::max(hls.lightness, 200);
        for (int i = 0; i < kStreakLevels; ++i) {
            hls.lightness = StreakLightness(lightness, i);
            levels[i] = HlsToColour(hls);
        }
    }
    const bool paper = PaperOn();
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            const int32_t i = x0 - a.lx, j = py - a.ly;
            int k = tip->At(i, j);
            if (thick)
                k >>= 2;
            k = PressureCoverage(k) * amount / 255;
            k = Limit(doc, a, x0, py, k, paper);
            if (k <= 0)
                continue;
            const int level = NoiseAt(*tip, i, j) * (kStreakLevels - 1) / 1000;
            Colour paint;
            if (pattern) {
                int32_t tx = (a.originX + x0) % pattern->width, ty = (a.originY + py) % pattern->height;
                tx += tx < 0 ? pattern->width : 0;
                ty += ty < 0 ? pattern->height : 0;
                Hls hls = ColourToHls(PressureColour(PixelColour(PicPixel(pattern, tx, ty)), background));
                hls.lightness = StreakLightness(std::max(hls.lightness, 200), level);
                paint = HlsToColour(hls);
            } else {
                paint = levels[level];
            }
            BlendOver(px, paint, k);
        }
    }
}

}  // namespace paint
