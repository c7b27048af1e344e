/*
 * Draws the current rubber band by XOR-inverting pixels of a 24-bit screen buffer, clipped to the
 * document's view and the redraw area. An ellipse is approximated by points around it; other
 * outlines use their own points.
 */
#include "app/rubber_band_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "paint/shapes.h"
#include "raster/lines.h"

namespace app {
namespace {

// XOR with all bits set inverts every channel of a pixel.
constexpr Colour kInvert = 0xFFFFFF;

platform::Point ToScreen(const ViewMapping& m, double x, double y)
{
    int32_t sx = 0, sy = 0;
    // Document coordinates are rounded to the nearest pixel before mapping.
    DocumentToScreen(m, static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), &sx, &sy);
    return {sx, sy};
}

}  // namespace

void DrawRubberBand(Bitmap* screen, const platform::Rect& clip, const Document* doc, const ViewMapping& m)
{
    const paint::RubberBand& band = paint::CurrentRubberBand();
    if (!screen || !band.shown || band.doc != doc || screen->bitsPerPixel != 24)
        return;
    const platform::Rect view{m.viewLeft, m.viewTop, m.viewLeft + m.viewWidth, m.viewTop + m.viewHeight};
    const platform::Rect area = platform::Intersect(clip, view);
    if (area.Empty())
        return;
    const PicRect pic{area.left, area.top, area.right, area.bottom};
    std::vector<platform::Point> pts;
    const paint::Outline& o = band.outline;
    if (o.ellipse) {
        // The box's right and bottom are exclusive, so the radii run to the last pixel: a box from
        // 0 to 11 gives rx 5 and centre 5.
        const double rx = (o.box.right - 1 - o.box.left) / 2.0, ry = (o.box.bottom - 1 - o.box.top) / 2.0;
        const double cx = o.box.left + rx, cy = o.box.top + ry;
        // About twice the sum of the radii, clamped to 16..720; radii of 5 and 5 give 20 points.
        const int n = std::clamp(static_cast<int>((rx + ry) * 2), 16, 720);
        for (int i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n;
            pts.push_back(ToScreen(m, cx + rx * std::cos(a), cy + ry * std::sin(a)));
        }
    } else {
        for (const paint::ShapePoint& p : o.points)
            pts.push_back(ToScreen(m, p.x, p.y));
    }
    const bool closed = o.closed || o.ellipse;
    // An open outline has one edge fewer than its points; fewer than two points draw nothing.
    const size_t edges = pts.size() < 2 ? 0 : closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < edges; ++i) {
        const platform::Point a = pts[i], b = pts[(i + 1) % pts.size()];
        // each edge leaves its last pixel to the next, so shared corners are inverted once
        if (a.x == b.x && a.y == b.y)
            continue;
        ZeroLineXor(screen->bits, screen->height, screen->stride, a.x, a.y, b.x, b.y, kInvert, &pic);
        ZeroLineXor(screen->bits, screen->height, screen->stride, b.x, b.y, b.x, b.y, kInvert, &pic);
    }
}

}  // namespace app
