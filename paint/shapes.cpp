/*
 * Turns a shape-mode drag into an outline of integer points, keeps one rubber band shown over one
 * document, and paints an outline with the current tool. Polygons go edge by edge through the
 * tool's segment routine, while the ellipse is sampled along its edge and each sample is dabbed
 * directly through g_dab.routine. The band is file-wide state: showing it refreshes the union of
 * its old and new areas, and erasing it refreshes the last area and resets it.
 */
#include "paint/shapes.h"

#include <algorithm>
#include <cmath>

#include "document/compose.h"
#include "paint/routines.h"
#include "paint/stroke.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"

namespace paint {
namespace {

RubberBand g_band;
constexpr double kPi = 3.14159265358979323846;

// Each point counts as a one-pixel cell with exclusive right and bottom, so the single point (3,
// 4) gives the box 3,4 to 4,5. An empty list gives an empty Rect.
Rect Bounds(const std::vector<ShapePoint>& pts)
{
    if (pts.empty())
        return Rect{};
    Rect r{pts[0].x, pts[0].y, pts[0].x + 1, pts[0].y + 1};
    for (const ShapePoint& p : pts)
        r = Union(r, Rect{p.x, p.y, p.x + 1, p.y + 1});
    return r;
}

// Clamping to ±1e9 first keeps lround's result inside int32_t for far-off coordinates.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(std::clamp(v, -1e9, 1e9))); }

// Points around (cx, cy): n points starting at angle a0, each `step` further, alternating between
// radii r0 and r1.
std::vector<ShapePoint> Around(double cx, double cy, double a0, double step, int n, double r0, double r1)
{
    std::vector<ShapePoint> pts;
    for (int i = 0; i < n; ++i) {
        const double r = i % 2 ? r1 : r0, a = a0 + i * step;
        pts.push_back({Round(cx + r * std::cos(a)), Round(cy + r * std::sin(a))});
    }
    return pts;
}

Rect BandArea(const RubberBand& b) { return Inflate(b.outline.box, 2); }

// Points along an ellipse's edge about `spacing` apart.
std::vector<std::pair<double, double>> EllipsePoints(const Rect& box, double spacing)
{
    // The radii come from the inclusive extents, so a box from 0 to 11 gives rx 5 and centre 5.
    // The perimeter is Ramanujan's approximation: with rx = ry = 5 it is π·10 ≈ 31.4, so a spacing
    // of 3 gives 10 points. At least 4 and at most 200000 points are made.
    const double rx = (box.right - 1 - box.left) / 2.0, ry = (box.bottom - 1 - box.top) / 2.0;
    const double cx = box.left + rx, cy = box.top + ry;
    const double perimeter = kPi * (3 * (rx + ry) - std::sqrt((3 * rx + ry) * (rx + 3 * ry)));
    const int n = std::clamp(static_cast<int>(perimeter / std::max(spacing, 0.25)), 4, 200000);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return pts;
}

}  // namespace

Outline BuildOutline(int32_t mode, int32_t ax, int32_t ay, int32_t px, int32_t py)
{
    Outline o;
    const double dx = static_cast<double>(px) - ax, dy = static_cast<double>(py) - ay;
    const double radius = std::sqrt(dx * dx + dy * dy);
    // A zero-length drag has no direction, so every point of a star or triangle lands on the
    // anchor.
    const double a0 = radius > 0 ? std::atan2(dy, dx) : -kPi / 2;
    switch (mode) {
    case kShapeLine:
        o.points = {{ax, ay}, {px, py}};
        break;
    case kShapeRectangle:
        o.points = {{ax, ay}, {px, ay}, {px, py}, {ax, py}};
        o.closed = true;
        break;
    case kShapeEllipse:
        o.ellipse = true;
        // The ellipse keeps only its box and returns before Bounds. An unknown mode returns an
        // empty outline.
        o.box = Rect{std::min(ax, px), std::min(ay, py), std::max(ax, px) + 1, std::max(ay, py) + 1};
        return o;
    case kShapeStar:
        // a regular five-pointed star: inner radius of the pentagram
        o.points = Around(ax, ay, a0, kPi / 5, 10, radius, radius * 0.381966);
        o.closed = true;
        break;
    case kShapeTriangle:
        o.points = Around(ax, ay, a0, 2 * kPi / 3, 3, radius, radius);
        o.closed = true;
        break;
    default:
        return o;
    }
    o.box = Bounds(o.points);
    return o;
}

const RubberBand& CurrentRubberBand() { return g_band; }

void ShowRubberBand(Document* doc, const Outline& outline)
{
    // The old area counts only when the band is already on this document. A band on another
    // document is erased there first, which refreshes that document instead.
    const Rect old = g_band.shown && g_band.doc == doc ? BandArea(g_band) : Rect{};
    if (g_band.shown && g_band.doc != doc)
        EraseRubberBand();
    g_band.doc = doc;
    g_band.outline = outline;
    g_band.shown = true;
    const Rect area = Union(old, BandArea(g_band));
    RefreshDocumentRect(doc, &area);
}

void EraseRubberBand()
{
    if (!g_band.shown)
        return;
    g_band.shown = false;
    const Rect area = BandArea(g_band);
    // The document may have closed since the band was shown, so it is refreshed only while it is
    // still open.
    if (g_band.doc && FindOpenDocument(g_band.doc))
        RefreshDocumentRect(g_band.doc, &area);
    g_band = RubberBand{};
}

int PaintOutline(Document* doc, const Outline& outline)
{
    if (!doc)
        return 0;
    int painted = 0;
    if (outline.ellipse) {
        // the ellipse dab by dab along its edge, then its box at once
        g_dab.dabReady = 1;
        const Rect box = Inflate(outline.box, std::max(g_dab.tipWidth, g_dab.tipHeight) / 2 + 2);
        Layer* layer = doc->current;
        if (!layer || !LayerVisible(layer) || !g_dab.routine)
            return 0;
        MarkModified(doc);
        for (const auto& [x, y] : EllipsePoints(outline.box, g_dab.spacing)) {
            layer = doc->current;
            g_dab.routine(doc, layer, x - layer->props.x, y - layer->props.y);
            painted = 1;
        }
        FinishSegment(doc, box);
        return painted;
    }
    const SegmentRoutine segment = SegmentRoutineForTool(CurrentTool());
    const size_t n = outline.points.size();
    if (n < 2)
        return 0;
    const size_t edges = outline.closed ? n : n - 1;
    // Segments lay their first dab one spacing past their start, so the starting corner needs the
    // extra dab below. Clearing the carry makes the first edge measure from its own corner.
    g_dab.carry = 0.0;
    for (size_t i = 0; i < edges; ++i) {
        const ShapePoint& a = outline.points[i];
        const ShapePoint& b = outline.points[(i + 1) % n];
        painted |= segment(doc, a.x, a.y, b.x, b.y);
    }
    // the corner where the outline began gets its dab too
    if (!outline.closed || painted)
        painted |= PaintDabAt(doc, outline.points[0].x, outline.points[0].y);
    return painted;
}

}  // namespace paint
