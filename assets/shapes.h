// Crisp small pictures (tool icons, button faces) from shapes described by signed distance: a shape
// is a function that tells, for a point, how far it lies outside the shape (negative inside).  The
// painter measures that distance at every pixel's centre in pixels and turns it into coverage, so
// edges come out anti-aliased at any scale, and shapes combine by plain min and max.
//
// Icons are designed on a grid of "units" (a 24-unit square for the tool icons); the painter maps
// units to pixels with an origin and a scale, so one design serves every size it is drawn at.
#pragma once
#include <functional>
#include <vector>

#include "assets/canvas.h"

namespace assets {

struct Pt {
    float x = 0, y = 0;
};

// Signed distance in design units, negative inside.
using Shape = std::function<float(float x, float y)>;
// A colour for a design point (gradients, patterns).
using Paint = std::function<RGB(float x, float y)>;

Shape Circle(float cx, float cy, float r);
// An axis-aligned box with rounded corners.
Shape Box(float left, float top, float right, float bottom, float radius = 0);
// A box of the given length and width centred on (cx, cy), turned by angle degrees (clockwise on
// the screen, since y grows downwards), with rounded corners.
Shape TurnedBox(float cx, float cy, float length, float width, float angle, float radius = 0);
// An ellipse, turned by angle degrees.  The distance is an estimate that is exact on the axes,
// which is all anti-aliasing needs.
Shape Ellipse(float cx, float cy, float rx, float ry, float angle = 0);
// A line from a to b with round ends, radius r0 at a and r1 at b.
Shape Capsule(Pt a, Pt b, float r0, float r1);
Shape Capsule(Pt a, Pt b, float r);
// A closed polygon (any winding, may be concave).
Shape Polygon(std::vector<Pt> points);
// A polyline with round joins, as a stroke of radius r.
Shape Polyline(std::vector<Pt> points, float r);
// A cubic Bézier as a stroke whose radius runs from r0 to r1.
Shape Curve(Pt p0, Pt p1, Pt p2, Pt p3, float r0, float r1);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// Grows (d > 0) or shrinks (d < 0) a shape.
Shape Grow(Shape s, float d);
// The band of width w around the shape's edge.
Shape Edge(Shape s, float w);
Shape Move(Shape s, float dx, float dy);

Paint Flat(RGB c);
// From colour a at point pa to colour b at point pb, constant across.
Paint Linear(Pt pa, RGB a, Pt pb, RGB b);
// From colour a at the centre to colour b at radius r.
Paint Radial(Pt centre, float r, RGB a, RGB b);

class ShapePainter {
public:
    // A design unit is scale pixels; design point (0, 0) lands on pixel position (originX, originY).
    ShapePainter(Canvas& canvas, float originX, float originY, float scale);

    void Fill(const Shape& s, const Paint& paint, float opacity = 1);
    void Fill(const Shape& s, RGB c, float opacity = 1) { Fill(s, Flat(c), opacity); }
    // With an opacity per pixel (grain, dashes).
    void Fill(const Shape& s, const Paint& paint, const std::function<float(int px, int py)>& opacity);
    // The shape filled, with an ink rim of width w (units) inside its edge: the look of every icon.
    void Inked(const Shape& s, const Paint& paint, RGB ink, float w = 1.0f, float inkOpacity = 1);
    void Inked(const Shape& s, RGB c, RGB ink, float w = 1.0f, float inkOpacity = 1) { Inked(s, Flat(c), ink, w, inkOpacity); }
    // A soft shadow of the shape, moved by (dx, dy) units and blurred over blur units.
    void Shadow(const Shape& s, float dx, float dy, float blur, RGB c, float opacity);
    // A highlight along the shape's upper-left inner edge, for a rounded, lit look.
    void Gloss(const Shape& s, float w, float opacity);

    // Every pixel the shape covers, with its coverage (0..1) and its centre in design units.
    void ForEach(const Shape& s, float softness, const std::function<void(int px, int py, float cover, float x, float y)>& f);

private:
    Canvas& canvas_;
    float ox_, oy_, scale_;
};

}  // namespace assets
