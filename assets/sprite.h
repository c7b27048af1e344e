// Small pictures with real alpha, drawn from the shapes of shapes.h in pixel units: the tool cursors
// and the effect strips.  Outlines are the same shape grown by the line width.
#pragma once
#include <functional>
#include <vector>

#include "assets/canvas.h"
#include "assets/shapes.h"
#include "raster/bitmap.h"

namespace assets {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 1;
};
RGBA Opaque(RGB c, float alpha = 1.f);

// A colour with alpha for a point.
using Tint = std::function<RGBA(float x, float y)>;

inline Shape Circle(Pt c, float r) { return Circle(c.x, c.y, r); }
// An ellipse centred on c, turned by `radians`.
Shape Oval(Pt c, float rx, float ry, float radians);
// A star of n points between the outer and inner radius, the first point at angle (radians; 0 points up).
std::vector<Pt> StarPoints(Pt c, int n, float outer, float inner, float angle);
// A heart of the given height, centred on c and turned by angle.
std::vector<Pt> HeartPoints(Pt c, float size, float angle);

// A turned coordinate frame: local (u, v) with u along the angle from the origin, v across it.
struct Frame {
    Pt origin;
    float angle = 0;
    Pt operator()(float u, float v) const;
};

class Sprite {
public:
    Sprite(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    // Paints over what is there with coverage from the shape.
    void Fill(const Shape& s, RGBA c, float opacity = 1.f);
    void Fill(const Shape& s, const Tint& p, float opacity = 1.f);
    // The shape with a line of `width` around it: line colour under, fill over.
    void Outlined(const Shape& s, RGBA fill, RGBA line, float width);
    void Outlined(const Shape& s, const Tint& fill, RGBA line, float width);
    // A soft halo of the shape fading out over `radius` pixels (glows and shadows).
    void Halo(const Shape& s, RGBA c, float radius, float opacity);
    // Pixel, not premultiplied.
    RGBA Get(int x, int y) const;
    // Copies another sprite onto this one at an offset (source over).
    void Draw(const Sprite& other, int dx, int dy);
    // 32-bit bitmap with alpha.
    Bitmap* ToBitmap() const;

private:
    void Blend(int x, int y, RGBA c, float a);
    int w_, h_;
    std::vector<RGBA> px_;  // premultiplied
};

}  // namespace assets
