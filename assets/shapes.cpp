/*
 * Builds signed-distance shapes as closures over their parameters and paints them onto a Canvas.
 * The primitives measure in design units, and the combinators wrap other closures with min, max,
 * offsets and moves. Paint closures give a colour per design point. ShapePainter visits every
 * canvas pixel, maps its centre into design units, evaluates the shape there and scales the
 * distance back to pixels to get a coverage. It then blends the paint at that coverage; Inked,
 * Shadow and Gloss are all built on that same pixel walk.
 */
#include "assets/shapes.h"

#include <algorithm>
#include <cmath>

namespace assets {
namespace {

constexpr float kPi = 3.14159265358979f;

// Projects the point onto segment ab, clamping t to 0..1 so the nearest point stays on the
// segment, and hands t back through along; a zero-length segment measures to a. For example,
// a=(0,0), b=(10,0) and point (5,3) give t=0.5 and distance 3, while point (-4,3) clamps to t=0
// and gives 5.
float SegmentDistance(float x, float y, Pt a, Pt b, float* along = nullptr)
{
    float vx = b.x - a.x, vy = b.y - a.y;
    float len2 = vx * vx + vy * vy;
    float t = len2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.f, 1.f) : 0.f;
    if (along)
        *along = t;
    return std::hypot(x - a.x - t * vx, y - a.y - t * vy);
}

// A point turned into a shape's own frame: moved to its centre and turned back by its angle.
Pt Unturn(float x, float y, float cx, float cy, float angle)
{
    // Turning by minus the angle undoes the shape's own turn, so the shape can be measured as if
    // it were axis-aligned at the origin.
    float a = -angle * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    float dx = x - cx, dy = y - cy;
    return {dx * c - dy * s, dx * s + dy * c};
}

}  // namespace

Shape Circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape Box(float left, float top, float right, float bottom, float radius)
{
    float cx = (left + right) / 2, cy = (top + bottom) / 2;
    return TurnedBox(cx, cy, right - left, bottom - top, 0, radius);
}

Shape TurnedBox(float cx, float cy, float length, float width, float angle, float radius)
{
    float hx = length / 2, hy = width / 2;
    // The corner radius cannot exceed either half-size, or the inner box would turn inside out.
    radius = std::min({radius, hx, hy});
    return [=](float x, float y) {
        Pt p = Unturn(x, y, cx, cy, angle);
        // q is how far the point lies beyond the box shrunk by the radius, per axis. For length
        // 10, width 4 and radius 0, point (7,0) gives q=(2,-2) and distance 2; the centre gives
        // q=(-5,-2) and distance -2, the nearest side.
        float qx = std::fabs(p.x) - (hx - radius), qy = std::fabs(p.y) - (hy - radius);
        float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

Shape Ellipse(float cx, float cy, float rx, float ry, float angle)
{
    return [=](float x, float y) {
        Pt p = Unturn(x, y, cx, cy, angle);
        float k = std::hypot(p.x / rx, p.y / ry);
        // At the centre the estimate would be 0/0, so the smaller radius, the true depth there, is
        // returned instead.
        if (k == 0)
            return -std::min(rx, ry);
        // the distance along the ray, scaled by the gradient, is a close estimate near the edge
        float g = std::hypot(p.x / (rx * rx), p.y / (ry * ry));
        // On an axis this is exact: the point (x,0) gives k=|x|/rx and g=|x|/rx², so the result is
        // |x|-rx.
        return k * (k - 1) / std::max(g, 1e-6f);
    };
}

Shape Capsule(Pt a, Pt b, float r0, float r1)
{
    return [=](float x, float y) {
        float t;
        float d = SegmentDistance(x, y, a, b, &t);
        // The radius runs linearly with the projection parameter, so the stroke tapers from r0 at
        // a to r1 at b.
        return d - (r0 + (r1 - r0) * t);
    };
}

Shape Capsule(Pt a, Pt b, float r) { return Capsule(a, b, r, r); }

Shape Polygon(std::vector<Pt> points)
{
    return [pts = std::move(points)](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // j starts at the last point, so the closing edge from last to first is included. The
        // nearest edge gives the size of the distance; the crossing parity only picks its sign.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            d = std::min(d, SegmentDistance(x, y, pts[j], pts[i]));
            // even-odd crossing test
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Shape Polyline(std::vector<Pt> points, float r)
{
    return [pts = std::move(points), r](float x, float y) {
        float d = 1e9f;
        for (size_t i = 1; i < pts.size(); ++i)
            d = std::min(d, SegmentDistance(x, y, pts[i - 1], pts[i]));
        // A single point has no segment, so it becomes a circle of radius r.
        if (pts.size() == 1)
            d = std::hypot(x - pts[0].x, y - pts[0].y);
        return d - r;
    };
}

Shape Curve(Pt p0, Pt p1, Pt p2, Pt p3, float r0, float r1)
{
    std::vector<Pt> pts;
    constexpr int n = 24;
    // Samples the cubic Bézier at 25 evenly spaced parameters, giving the 24 straight segments the
    // closure measures against.
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        pts.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                       u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
    return [pts, r0, r1](float x, float y) {
        float best = 1e9f;
        for (int i = 1; i <= n; ++i) {
            float t;
            float d = SegmentDistance(x, y, pts[i - 1], pts[i], &t);
            // The radius follows the curve parameter, not the length along the curve: segment
            // index i-1 plus its own t, all over 24.
            float r = r0 + (r1 - r0) * ((i - 1 + t) / n);
            best = std::min(best, d - r);
        }
        return best;
    };
}

Shape Union(Shape a, Shape b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersect(Shape a, Shape b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b)
{
    // Negating b turns its inside into outside, so intersecting with it cuts b away from a.
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Grow(Shape s, float d)
{
    return [=](float x, float y) { return s(x, y) - d; };
}

Shape Edge(Shape s, float w)
{
    // Points within w/2 of the edge, on either side, come out negative.
    return [=](float x, float y) { return std::fabs(s(x, y)) - w / 2; };
}

Shape Move(Shape s, float dx, float dy)
{
    // Sampling at the point moved back by (dx, dy) moves the shape forward by that amount.
    return [=](float x, float y) { return s(x - dx, y - dy); };
}

Paint Flat(RGB c)
{
    return [=](float, float) { return c; };
}

Paint Linear(Pt pa, RGB a, Pt pb, RGB b)
{
    // The floor on the squared length stops a zero-length gradient from dividing by zero; every
    // point then gets colour a.
    float vx = pb.x - pa.x, vy = pb.y - pa.y, len2 = std::max(vx * vx + vy * vy, 1e-6f);
    return [=](float x, float y) {
        float t = std::clamp(((x - pa.x) * vx + (y - pa.y) * vy) / len2, 0.f, 1.f);
        return Mix(a, b, t);
    };
}

Paint Radial(Pt centre, float r, RGB a, RGB b)
{
    return [=](float x, float y) { return Mix(a, b, std::clamp(std::hypot(x - centre.x, y - centre.y) / r, 0.f, 1.f)); };
}

ShapePainter::ShapePainter(Canvas& canvas, float originX, float originY, float scale)
    : canvas_(canvas), ox_(originX), oy_(originY), scale_(scale)
{
}

void ShapePainter::ForEach(const Shape& s, float softness,
                           const std::function<void(int, int, float, float, float)>& f)
{
    for (int py = 0; py < canvas_.height(); ++py)
        for (int px = 0; px < canvas_.width(); ++px) {
            // Each pixel centre, at px+0.5, is mapped back to design units through the origin and
            // the scale.
            float x = (px + 0.5f - ox_) / scale_, y = (py + 0.5f - oy_) / scale_;
            float d = s(x, y) * scale_;  // in pixels
            // Coverage ramps linearly over softness pixels centred on the edge. With softness 1,
            // d=-0.5 px gives 1, the edge gives 0.5 and d=0.5 px gives 0; pixels with no coverage
            // never reach f.
            float cover = std::clamp(0.5f - d / std::max(softness, 1.f), 0.f, 1.f);
            if (cover > 0)
                f(px, py, cover, x, y);
        }
}

void ShapePainter::Fill(const Shape& s, const Paint& paint, float opacity)
{
    ForEach(s, 1, [&](int px, int py, float cover, float x, float y) { canvas_.Blend(px, py, paint(x, y), cover * opacity); });
}

void ShapePainter::Fill(const Shape& s, const Paint& paint, const std::function<float(int, int)>& opacity)
{
    ForEach(s, 1, [&](int px, int py, float cover, float x, float y) {
        canvas_.Blend(px, py, paint(x, y), cover * opacity(px, py));
    });
}

void ShapePainter::Inked(const Shape& s, const Paint& paint, RGB ink, float w, float inkOpacity)
{
    // The ink covers the whole shape, then the paint goes over the shape shrunk by w, leaving ink
    // only in the rim. In the other order the ink would hide the paint.
    Fill(s, ink, inkOpacity);
    Fill(Grow(s, -w), paint);
}

void ShapePainter::Shadow(const Shape& s, float dx, float dy, float blur, RGB c, float opacity)
{
    Shape moved = Move(s, dx, dy);
    // Blur in units becomes softness in pixels, so the shadow fades over about blur units around
    // the moved edge.
    ForEach(moved, blur * scale_, [&](int px, int py, float cover, float, float) { canvas_.Blend(px, py, c, cover * opacity); });
}

void ShapePainter::Gloss(const Shape& s, float w, float opacity)
{
    // the band just inside the edge, strongest where the edge faces the upper left
    ForEach(s, 1, [&](int px, int py, float cover, float x, float y) {
        float d = s(x, y);
        // Pixels more than w inside the edge lie outside the band.
        if (d < -w)
            return;
        // Central differences of the distance give its gradient, which points away from the shape.
        float gx = s(x + 0.05f, y) - s(x - 0.05f, y), gy = s(x, y + 0.05f) - s(x, y - 0.05f);
        float len = std::hypot(gx, gy);
        if (len <= 0)
            return;
        // Facing is the cosine between that outward direction and (-1,-1): it is 1 toward the
        // upper left and 0 at a right angle or beyond.
        float facing = std::clamp(-(gx + gy) / (len * 1.41421f), 0.f, 1.f);
        // Band is 1 at the edge and falls to 0 at depth w; with w=2, a point 1 unit inside gets
        // 0.5.
        float band = std::clamp(1 + d / w, 0.f, 1.f);
        canvas_.Blend(px, py, Hex(0xFFFFFF), cover * facing * band * opacity);
    });
}

}  // namespace assets
