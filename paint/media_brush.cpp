// The general media routine: brush, airbrush, pencil, charcoal, chalk and marker.
//
// It runs for every dab of the commonest tools, so the work per pixel is kept to integers: the tip
// is resampled from a padded copy (no edge tests), the per-dab choices (stylus, strength, texture,
// selection, pattern) are made once per dab, and an opaque pixel under partial paint takes the
// common short path (its weights always sum to 255 × 255, so the division is by a constant).
#include <algorithm>
#include <climits>
#include <cstring>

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

// "Over" for an opaque pixel: the weights (255 - c) × 255 and 255 × c sum to 255², so the mix is
// ((255 - c) × D + c × P) / 255 and the alpha stays 255.  Blue and red go through in one word, each
// in its own 16 bits (no sum passes 65025), and x / 255 is (x + 1 + (x >> 8)) >> 8 there exactly.
inline void OverOpaque(uint8_t* px, uint32_t paintRB, uint32_t paintG, uint32_t c)
{
    uint32_t p;
    std::memcpy(&p, px, 4);
    const uint32_t keep = 255 - c;
    const uint32_t rb = keep * (p & 0x00FF00FFu) + c * paintRB;
    const uint32_t g = keep * ((p >> 8) & 0xFFu) + c * paintG;
    const uint32_t outRB = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    const uint32_t outG = ((g + 1 + (g >> 8)) >> 8) & 0xFFu;
    p = outRB | (outG << 8) | 0xFF000000u;
    std::memcpy(px, &p, 4);
}

inline void Solid(uint8_t* px, uint32_t paint)
{
    const uint32_t p = paint | 0xFF000000u;
    std::memcpy(px, &p, 4);
}

Colour PatternColour(const Bitmap* pattern, int32_t x, int32_t y, Colour background)
{
    int32_t tx = x % pattern->width, ty = y % pattern->height;
    tx += tx < 0 ? pattern->width : 0;
    ty += ty < 0 ? pattern->height : 0;
    return PressureColour(PixelColour(PicPixel(pattern, tx, ty)), background);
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
    const bool stylusOpacity = g_dab.stylusInUse && g_dab.opacityFlag;
    const int pressure = g_dab.pressure;
    const Bitmap* pattern = Pattern();
    const Colour background = BackgroundColour();
    const Colour foreground = PressureColour(ForegroundColour(), background);
    const bool paper = media != Media::Medium && PaperOn();
    const bool medium = media == Media::Medium && MediumTextureLoaded();
    const bool plain = !pattern && media != Media::Marker;
    const uint32_t paintRB = foreground & 0x00FF00FFu, paintG = (foreground >> 8) & 0xFFu;
    const bool simple = !stylusOpacity && opacity >= 255 && media == Media::Brush && !a.selection && !paper &&
                        !medium && plain && !scaled;
    const Tip::Span* spans = tip->Spans();
    // resampling weights of the four tip cells over a pixel, and the padded mask
    const int32_t pw = tip->width + 2;
    const int32_t* padded = tip->Padded();
    const int w00 = (64 - a.fx) * (64 - a.fy), w10 = a.fx * (64 - a.fy), w01 = (64 - a.fx) * a.fy, w11 = a.fx * a.fy;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        uint8_t* px = a.Pixel(a.x0, py);
        // padded row of tip row m = py - ly, and the row above it
        const int32_t m = py - a.ly;
        const int32_t* rowB = scaled ? nullptr : padded + static_cast<size_t>(m + 1) * pw;
        const int32_t* rowA = scaled ? nullptr : rowB - pw;
        if (simple) {
            // the common case: a plain brush dab, only the covered part of the row
            const Tip::Span below = m < tip->height ? spans[m] : Tip::Span{0, 0, 0, 0};
            const Tip::Span above = m > 0 ? spans[m - 1] : Tip::Span{0, 0, 0, 0};
            int32_t first = INT32_MAX, end = INT32_MIN;
            for (const Tip::Span& sp : {below, above})
                if (sp.end > sp.first) {
                    first = std::min(first, sp.first);
                    end = std::max(end, sp.end + 1);   // a cell reaches one pixel further right
                }
            if (first >= end)
                continue;
            const int32_t from = std::max(a.x0, a.lx + first), to = std::min(a.x1, a.lx + end);
            // pixels whose four cells are all full take the paint as it is: cells k - 1 and k both
            // inside the full run of both rows
            int32_t solidFrom = std::max(below.fullFirst, above.fullFirst) + 1;
            int32_t solidTo = std::min(below.fullEnd, above.fullEnd);
            if (m == 0 || m >= tip->height)
                solidFrom = solidTo = 0;
            solidFrom = std::max(from, a.lx + solidFrom);
            solidTo = std::min(to, a.lx + solidTo);
            uint8_t* q = a.Pixel(from, py);
            for (int32_t x0 = from; x0 < to; ++x0, q += 4) {
                if (x0 == solidFrom && solidFrom < solidTo) {
                    for (; x0 < solidTo; ++x0, q += 4)
                        Solid(q, foreground);
                    if (x0 >= to)
                        break;
                }
                const int32_t k = x0 - a.lx + 1;
                const int c = (rowB[k] * w00 + rowB[k - 1] * w10 + rowA[k] * w01 + rowA[k - 1] * w11) >> 12;
                if (c <= 0)
                    continue;
                if (c >= 255)
                    Solid(q, foreground);
                else if (q[3] == 255)
                    OverOpaque(q, paintRB, paintG, static_cast<uint32_t>(c));
                else
                    BlendOver(q, foreground, c);
            }
            continue;
        }
        for (int32_t x0 = a.x0; x0 < a.x1; ++x0, px += 4) {
            int c;
            if (scaled) {
                c = ScaledCoverage(*tip, a, a.lx, a.ly, scale, x0, py);
            } else {
                const int32_t k = x0 - a.lx + 1;
                c = (rowB[k] * w00 + rowB[k - 1] * w10 + rowA[k] * w01 + rowA[k - 1] * w11) >> 12;
            }
            if (c <= 0)
                continue;
            if (media == Media::Airbrush && (c >>= 4) == 0)
                continue;
            if (stylusOpacity && (c = pressure * c >> 8) == 0)
                continue;
            if (opacity < 255 && (c = c * opacity / 255) == 0)
                continue;
            if (a.selection || paper || medium || pattern) {
                const int32_t docX = a.originX + x0, docY = a.originY + py;
                if (a.selection) {
                    const int s = SelectionCoverage(doc, docX, docY);
                    if (s == 0 || (s < 255 && (c = s * c / 255) == 0))
                        continue;
                }
                if (medium)
                    c = MediumValue(docX, docY) * std::min(c, 255) / 255;
                else if (paper)
                    c = PaperValue(docX, docY) * std::min(c, 255) / 255;
                if (c <= 0)
                    continue;
                if (pattern) {
                    const Colour paint = PatternColour(pattern, docX, docY, background);
                    if (media == Media::Marker)
                        BlendMarker(px, paint, c);
                    else
                        BlendOver(px, paint, c);
                    continue;
                }
            }
            if (!plain)
                BlendMarker(px, foreground, c);
            else if (c < 255 && px[3] == 255)
                OverOpaque(px, paintRB, paintG, static_cast<uint32_t>(c));
            else
                BlendOver(px, foreground, c);
        }
    }
}

}  // namespace paint
