// The general media routine: brush, airbrush, pencil, charcoal, chalk and marker.
#include <algorithm>

#include "paint/dab_area.h"
#include "paint/paint_blend.h"
#include "paint/routines.h"
#include "paint/textures.h"
#include "paint/tool_state.h"
#include "paint/tool_table.h"

namespace paint {
namespace {

enum class Media { Brush, Airbrush, Medium, Marker };

Media MediaOf(int32_t tool)
{
    switch (tool) {
    case kToolAirbrush: return Media::Airbrush;
    case kToolPencil: return Media::Medium;
    case kToolMarker: return Media::Marker;
    default: break;
    }
    switch (LegacyKindOf(tool)) {
    case kLegacyAirbrush: return Media::Airbrush;
    case kLegacyPencil: return Media::Medium;
    case kLegacyMarker: return Media::Marker;
    default: return Media::Brush;
    }
}

}  // namespace

void GeneralMediaRoutine(Document* doc, Layer* layer, double x, double y)
{
    const Tip* tip = g_dab.tip;
    g_dab.dabReady = 0;
    if (!tip)
        return;
    const double scale = g_dab.tipScale;
    const bool scaled = scale != 1.0;
    const int32_t w = scaled ? static_cast<int32_t>(tip->width * scale + 0.999) : tip->width;
    const int32_t h = scaled ? static_cast<int32_t>(tip->height * scale + 0.999) : tip->height;
    DabArea a;
    if (!PlaceDab(doc, layer, x, y, w, h, !scaled, &a))
        return;
    const Media media = MediaOf(g_input.tool);
    const int opacity = g_options.opacity;
    const Bitmap* pattern = Pattern();
    const Colour background = BackgroundColour();
    const Colour foreground = PressureColour(ForegroundColour(), background);
    const bool paper = media != Media::Medium && PaperOn();
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        for (int32_t pxi = a.x0; pxi < a.x1; ++pxi, px += 4) {
            int c = scaled ? ScaledCoverage(*tip, a, a.lx, a.ly, scale, pxi, py) : ResampledCoverage(*tip, a, pxi, py);
            if (media == Media::Airbrush)
                c >>= 4;
            c = PressureCoverage(c);
            if (c <= 0)
                continue;
            if (opacity < 255) {
                c = c * opacity / 255;
                if (c <= 0)
                    continue;
            }
            const int32_t docX = a.originX + pxi, docY = a.originY + py;
            if (a.selection) {
                const int s = SelectionCoverage(doc, docX, docY);
                if (s == 0)
                    continue;
                if (s < 255 && (c = s * c / 255) == 0)
                    continue;
            }
            if (media == Media::Medium) {
                c = MediumValue(docX, docY) * std::min(c, 255) / 255;
            } else if (paper) {
                c = PaperValue(docX, docY) * std::min(c, 255) / 255;
            }
            if (c <= 0)
                continue;
            Colour paint = foreground;
            if (pattern) {
                int32_t tx = docX % pattern->width, ty = docY % pattern->height;
                tx += tx < 0 ? pattern->width : 0;
                ty += ty < 0 ? pattern->height : 0;
                paint = PressureColour(PixelColour(PicPixel(pattern, tx, ty)), background);
            }
            if (media == Media::Marker)
                BlendMarker(px, paint, c);
            else
                BlendOver(px, paint, c);
        }
    }
}

}  // namespace paint
