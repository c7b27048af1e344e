/*
 * Paints anti-aliased shapes, measured directly in pixels, into a Sprite of float RGBA pixels
 * whose colour is stored premultiplied by alpha, and converts the result into a Bitmap. Helpers
 * build star and heart outlines and map points through a turned Frame. Fill, Halo and Draw all
 * write through Blend. Get undoes the premultiplication, and both Draw and ToBitmap read through
 * it.
 */
#include "assets/sprite.h"

#include <algorithm>
#include <cmath>

namespace assets {

RGBA Opaque(RGB c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// Ellipse takes degrees, so the factor converts radians to degrees.
Shape Oval(Pt c, float rx, float ry, float radians) { return Ellipse(c.x, c.y, rx, ry, radians * 57.29578f); }

std::vector<Pt> StarPoints(Pt c, int n, float outer, float inner, float angle)
{
    std::vector<Pt> p;
    for (int i = 0; i < 2 * n; ++i) {
        // Even indices are tips at the outer radius and odd ones are notches at the inner radius.
        // Each step turns π/n, so 2n points go once around; with sin for x and -cos for y, angle 0
        // points up and grows clockwise on screen.
        float r = (i & 1) ? inner : outer, a = angle + 3.14159265f * float(i) / float(n);
        p.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return p;
}

std::vector<Pt> HeartPoints(Pt c, float size, float angle)
{
    std::vector<Pt> p;
    const float k = size / 30.f, ca = std::cos(angle), sa = std::sin(angle);
    for (int i = 0; i < 64; ++i) {
        float t = 6.2831853f * float(i) / 64.f;
        float x = 16 * std::pow(std::sin(t), 3.f);
        // The curve's y is negated so its point faces down on screen, and shifted by 2.5. k then
        // maps 30 curve units to size, and the offset is turned by angle radians about c.
        float y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) - 2.5f;
        p.push_back({c.x + k * (x * ca - y * sa), c.y + k * (x * sa + y * ca)});
    }
    return p;
}

Pt Frame::operator()(float u, float v) const
{
    float ca = std::cos(angle), sa = std::sin(angle);
    return {origin.x + u * ca - v * sa, origin.y + u * sa + v * ca};
}

// Starts fully transparent, with colour premultiplied by alpha, the form Blend keeps it in.
Sprite::Sprite(int width, int height) : w_(width), h_(height), px_(size_t(width) * height, RGBA{0, 0, 0, 0}) {}

void Sprite::Blend(int x, int y, RGBA c, float a)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    // The caller's opacity and the colour's own alpha combine; pixels off the sprite are dropped.
    a = std::clamp(a * c.a, 0.f, 1.f);
    if (a <= 0)
        return;
    RGBA& d = px_[size_t(y) * w_ + x];
    // This is source-over on premultiplied storage. For example, a=0.5 over a transparent pixel
    // stores colour c/2 with alpha 0.5.
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Sprite::Fill(const Shape& s, RGBA c, float opacity)
{
    Fill(s, [c](float, float) { return c; }, opacity);
}

void Sprite::Fill(const Shape& s, const Tint& p, float opacity)
{
    // four samples a pixel: small shapes keep their corners and thin lines their weight
    static constexpr float kOff[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
            float d = s(cx, cy);
            // The four samples lie within 0.36 px of the centre. For a distance that changes no
            // faster than one per pixel, a centre beyond 1.5 leaves every sample above 0.25, so
            // coverage would be zero anyway.
            if (d > 1.5f)
                continue;
            float cover = 0;
            for (const auto& o : kOff)
                cover += std::clamp((0.25f - s(float(x) + o[0], float(y) + o[1])) * 2.f, 0.f, 1.f) * 0.25f;
            if (cover > 0)
                Blend(x, y, p(cx, cy), std::min(cover, 1.f) * opacity);
        }
}

void Sprite::Outlined(const Shape& s, RGBA fill, RGBA line, float width)
{
    Outlined(s, [fill](float, float) { return fill; }, line, width);
}

void Sprite::Outlined(const Shape& s, const Tint& fill, RGBA line, float width)
{
    // The line colour fills the shape grown by width, and the fill then covers the shape itself,
    // so the outline lies outside the edge.
    Fill(Grow(s, width), line);
    Fill(s, fill);
}

void Sprite::Halo(const Shape& s, RGBA c, float radius, float opacity)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float d = s(float(x) + 0.5f, float(y) + 0.5f);
            if (d >= radius)
                continue;
            // Full strength inside, falling linearly to 0 at radius and then squared; for example,
            // radius 4 and d=2 give 0.25.
            float t = d <= 0 ? 1.f : 1.f - d / radius;
            Blend(x, y, c, t * t * opacity);
        }
}

RGBA Sprite::Get(int x, int y) const
{
    // Coordinates clamp to the border, so a read outside the sprite returns an edge pixel.
    // Dividing by alpha returns straight colour.
    const RGBA& p = px_[size_t(std::clamp(y, 0, h_ - 1)) * w_ + std::clamp(x, 0, w_ - 1)];
    if (p.a <= 0)
        return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Sprite::Draw(const Sprite& o, int dx, int dy)
{
    for (int y = 0; y < o.h_; ++y)
        for (int x = 0; x < o.w_; ++x) {
            RGBA c = o.Get(x, y);
            if (c.a > 0)
                Blend(x + dx, y + dy, {c.r, c.g, c.b, 1.f}, c.a);
        }
}

Bitmap* Sprite::ToBitmap() const
{
    Bitmap* b = NewRGBAPic(w_, h_);
    if (!b)
        return nullptr;
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    // Pixels with no alpha take the colour of their visible neighbours (spread a few pixels out),
    // so a picture stretched with filtering does not pull black into its soft edges.
    std::vector<RGBA> colour(px_.size());
    std::vector<bool> known(px_.size());
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            size_t i = size_t(y) * w_ + x;
            colour[i] = Get(x, y);
            known[i] = colour[i].a > 0;
        }
    // Each pass reads known from the previous pass, so it spreads colour by exactly one ring of
    // pixels. Each newly reached pixel takes the average of its known 8-neighbours and keeps alpha
    // 0.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<bool> next = known;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                size_t i = size_t(y) * w_ + x;
                if (known[i])
                    continue;
                RGBA sum{0, 0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_ || !known[size_t(ny) * w_ + nx])
                            continue;
                        const RGBA& c = colour[size_t(ny) * w_ + nx];
                        sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
                    }
                if (n) {
                    colour[i] = {sum.r / float(n), sum.g / float(n), sum.b / float(n), 0};
                    next[i] = true;
                }
            }
        known = next;
    }
    for (int y = 0; y < h_; ++y) {
        uint8_t* row = PicRow(b, y);
        for (int x = 0; x < w_; ++x) {
            const RGBA& c = colour[size_t(y) * w_ + x];
            uint8_t* d = row + x * 4;
            // Bytes go out in blue, green, red, alpha order with straight colour; for example,
            // byte(0.5) rounds to 128.
            d[0] = byte(c.b), d[1] = byte(c.g), d[2] = byte(c.r), d[3] = byte(c.a);
        }
    }
    return b;
}

}  // namespace assets
