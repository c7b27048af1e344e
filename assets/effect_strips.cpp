// The magic effects under magic\: each file a strip of square frames side by side, with alpha,
// that the picture stamp prints one after another along a stroke.  Every strip varies its frames
// (turn, size, colour, pose) so that a stroke reads as a scattered, living trail rather than a
// rubber stamp.  Frames are 80 pixels square, drawn with a margin so no frame is cut at its edge.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/sprite.h"
#include "assets/texture.h"

namespace assets {
namespace {

// Every frame is a kFrame by kFrame square and kMid is its centre; Strip lays frame i at x = i *
// kFrame, so an 8-frame strip is 640 by 80.
constexpr int kFrame = 80;
constexpr float kPi = 3.14159265f;
constexpr Pt kMid{40.f, 40.f};

// Converts hue, saturation and value to RGB by splitting the wheel into six sectors. Hues above 1
// wrap through fmod, so Hearts' 1.02 acts as 0.02. Example: h = 0.125, s = v = 1 gives h = 0.75,
// sector 0, f = 0.75, t = 0.75, p = 0, so {1, 0.75, 0}.
RGB Hsv(float h, float s, float v)
{
    h = std::fmod(h, 1.f) * 6.f;
    int i = int(h);
    float f = h - float(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

// Both helpers pass Mix a fixed black or white second colour with weight k; Lit and the strips use
// k from 0 up to 0.7.
RGB Darker(RGB c, float k) { return Mix(c, Hex(0x000000), k); }
RGB Lighter(RGB c, float k) { return Mix(c, Hex(0xFFFFFF), k); }

// Light from the upper left: the colour lightens towards that side of the shape's centre.
Tint Lit(RGB c, Pt centre, float radius, float alpha = 1.f)
{
    // t is 0.5 at the centre and falls towards the upper left, where x and y offsets are both
    // negative. Left of 0.5 the colour lightens by up to 0.35; right of it, it darkens by up to
    // 0.25. Example: radius 20 and a point 11 left and 11 up gives -22 / 44 + 0.5 = 0, full
    // lightening.
    return [=](float x, float y) {
        float t = std::clamp(((x - centre.x) + (y - centre.y)) / (2.2f * radius) + 0.5f, 0.f, 1.f);
        return Opaque(t < 0.5f ? Lighter(c, (0.5f - t) * 0.7f) : Darker(c, (t - 0.5f) * 0.5f), alpha);
    };
}

// A shape with a thin edge of its own colour, darker: how a printed sticker reads.
void Solid(Sprite& s, const Shape& shape, RGB c, Pt centre, float radius, float edge = 0.9f)
{
    // The grown copy goes down first and the shape then covers it, so only a rim `edge` wide stays
    // dark; swapping the two fills would hide the shaded body.
    s.Fill(Grow(shape, edge), Opaque(Darker(c, 0.45f)));
    s.Fill(shape, Lit(c, centre, radius));
}

using DrawFrame = std::function<void(Sprite&, int frame, Rng&)>;

// Draws `frames` frames from a single generator seeded once per strip, in frame order, so the
// values a later frame receives depend on how many draws earlier frames took. It saves to
// magic/<name>.mgc under dir, frees the bitmap whether or not the save worked, and returns only
// the save's result.
bool Strip(const std::string& dir, const char* name, int frames, uint32_t seed, const DrawFrame& draw)
{
    Sprite strip(kFrame * frames, kFrame);
    Rng rng(seed);
    for (int i = 0; i < frames; ++i) {
        // Each frame gets a fresh sprite, so nothing one frame draws can bleed into the next
        // before it is placed in the strip.
        Sprite f(kFrame, kFrame);
        draw(f, i, rng);
        strip.Draw(f, i * kFrame, 0);
    }
    Bitmap* b = strip.ToBitmap();
    bool ok = Save(b, dir, std::string("magic/") + name + ".mgc");
    DeletePic(b);
    return ok;
}

std::vector<Pt> Turned(std::vector<Pt> p, Pt c, float angle)
{
    // Rotates every point about c. With y growing downwards a positive angle turns clockwise on
    // screen: offset (1, 0) at angle pi/2 becomes (0, 1), straight below.
    float ca = std::cos(angle), sa = std::sin(angle);
    for (Pt& q : p) {
        float x = q.x - c.x, y = q.y - c.y;
        q = {c.x + x * ca - y * sa, c.y + x * sa + y * ca};
    }
    return p;
}

// A leaf pointed at both ends, `length` long and `width` wide, along the given angle.
std::vector<Pt> LeafPoints(Pt c, float length, float width, float angle)
{
    std::vector<Pt> p;
    // The right edge runs from t = -1 at the top to t = 1 at the bottom, 41 points in all. Its
    // half width, width/2 * (1 - t^2) * (1 + 0.25 t), is zero at both ends and fuller on the t > 0
    // half.
    for (int i = 0; i <= 40; ++i) {
        float t = -1.f + 2.f * float(i) / 40.f;
        p.push_back({c.x + width * 0.5f * (1 - t * t) * (1 + 0.25f * t), c.y + t * length * 0.5f});
    }
    // The left edge comes back up, skipping t = ±1 because the right edge already holds those
    // zero-width points. That makes 80 points, all turned from the vertical by angle.
    for (int i = 39; i > 0; --i) {
        float t = -1.f + 2.f * float(i) / 40.f;
        p.push_back({c.x - width * 0.5f * (1 - t * t) * (1 + 0.25f * t), c.y + t * length * 0.5f});
    }
    return Turned(p, c, angle);
}

// A shape given by its radius at each angle around a centre.
std::vector<Pt> Polar(Pt c, float angle, const std::function<float(float)>& radius, int n = 180)
{
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) {
        // t is measured from straight up and grows clockwise on screen, since x uses sin and y
        // uses -cos. So radius(0) points along `angle`, the same convention the leaves, flowers
        // and fireworks use for directions.
        float t = 2 * kPi * float(i) / float(n);
        float r = radius(t);
        p.push_back({c.x + r * std::sin(t + angle), c.y - r * std::cos(t + angle)});
    }
    return p;
}

// A curved, tapering blade from its root to its tip (grass, feathers' barbs, bird wings).
std::vector<Pt> Blade(Pt root, Pt mid, Pt tip, float width)
{
    std::vector<Pt> left, right;
    const int n = 16;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        // p is the quadratic Bezier point at t and (dx, dy) is its derivative. Each side is pushed
        // out along the normal by a half width that shrinks from width/2 at the root to 0 at the
        // tip.
        Pt p{u * u * root.x + 2 * u * t * mid.x + t * t * tip.x, u * u * root.y + 2 * u * t * mid.y + t * t * tip.y};
        float dx = 2 * u * (mid.x - root.x) + 2 * t * (tip.x - mid.x), dy = 2 * u * (mid.y - root.y) + 2 * t * (tip.y - mid.y);
        // The 1e-3 floor on l keeps the normal finite where the derivative vanishes, for example
        // when root, mid and tip coincide.
        float l = std::max(std::hypot(dx, dy), 1e-3f), w = width * 0.5f * (1 - t);
        left.push_back({p.x - dy / l * w, p.y + dx / l * w});
        right.push_back({p.x + dy / l * w, p.y - dx / l * w});
    }
    // Appending the right side reversed turns the two 17-point edges into a single closed 34-point
    // outline.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

bool Stars(const std::string& dir)
{
    return Strip(dir, "stars", 8, 11, [](Sprite& s, int i, Rng& rng) {
        // Stars each get a radius from 22 to 32 and a tilt of up to half a radian either way. The
        // halo, the stickered body and a smaller offset highlight star all share that same tilt a.
        float r = rng.Range(22, 32), a = rng.Range(-0.5f, 0.5f);
        RGB c = Hsv(rng.Range(0.10f, 0.15f), rng.Range(0.6f, 0.85f), 1.f);
        s.Halo(Polygon(StarPoints(kMid, 5, r, r * 0.45f, a)), Opaque(Hex(0xFFF6C8)), 6, 0.5f);
        Solid(s, Polygon(StarPoints(kMid, 5, r, r * 0.45f, a)), c, kMid, r);
        s.Fill(Polygon(StarPoints({kMid.x - r * 0.1f, kMid.y - r * 0.12f}, 5, r * 0.35f, r * 0.16f, a)),
               Opaque(Lighter(c, 0.7f)), 0.7f);
        // Odd frames add a small companion star at the upper right, tilted the opposite way.
        if (i % 2)
            s.Fill(Polygon(StarPoints({64, 16}, 5, 7, 3, -a)), Opaque(Lighter(c, 0.3f)));
    });
}

bool Sparkles(const std::string& dir)
{
    return Strip(dir, "sparkles", 8, 22, [](Sprite& s, int i, Rng& rng) {
        RGB tints[] = {Hex(0xFFFFFF), Hex(0xFFF2B0), Hex(0xCFEFFF), Hex(0xFFD6F2)};
        // Frames cycle through one, two and three twinkles (1 + i % 3). The first twinkle is large
        // and centred; the others are small and scattered within 16..64 so they stay clear of the
        // edge.
        int count = 1 + i % 3;
        for (int k = 0; k < count; ++k) {
            float r = k == 0 ? rng.Range(24, 34) : rng.Range(7, 12);
            Pt c = k == 0 ? kMid : Pt{rng.Range(16, 64), rng.Range(16, 64)};
            // The tint steps with both frame and twinkle, so neighbouring twinkles in one frame
            // never share a colour.
            RGB t = tints[(i + k) % 4];
            Shape twinkle = Polygon(StarPoints(c, 4, r, r * 0.14f, rng.Range(-0.2f, 0.2f)));
            // Each twinkle is drawn as halo, then four-point star, then a white core, so the core
            // always sits on top.
            s.Halo(Circle(c, r * 0.15f), Opaque(t), r * 0.7f, 0.8f);
            s.Fill(twinkle, Opaque(t));
            s.Fill(Circle(c, r * 0.12f), Opaque(Hex(0xFFFFFF)));
        }
    });
}

bool AutumnLeaves(const std::string& dir)
{
    return Strip(dir, "autumnleaves", 8, 33, [](Sprite& s, int, Rng& rng) {
        float a = rng.Range(-kPi, kPi), r = rng.Range(26, 32);
        RGB c = Hsv(rng.Range(0.0f, 0.12f), rng.Range(0.75f, 0.95f), rng.Range(0.75f, 0.95f));
        // five sharp lobes, the lower ones smaller, with a notched edge
        auto radius = [r](float t) {
            // |cos(2.5t)|^2.5 peaks five times around the circle, at t = 0, 72, 144, 216 and 288
            // degrees, which gives five sharp lobes. Between the peaks the radius drops to 0.42 r.
            float lobes = std::pow(std::fabs(std::cos(2.5f * t)), 2.5f);
            // This shrinks only the downward half, by up to 35% at t = pi. The two lower lobes at
            // 144 and 216 degrees come out at about 0.77 of full size.
            float lower = 1.f - 0.35f * std::pow(std::max(0.f, -std::cos(t)), 2.f);
            // The 25-cycle sine adds a ±5% ripple that notches the edge.
            return r * (0.42f + 0.58f * lobes) * lower * (1.f + 0.05f * std::sin(t * 25));
        };
        Shape leaf = Polygon(Polar(kMid, a, radius, 240));
        // The stem points away from direction a, 1.05 r from the centre. It is filled before the
        // leaf so only the part beyond the blade shows.
        Pt stemEnd{kMid.x - std::sin(a) * r * 1.05f, kMid.y + std::cos(a) * r * 1.05f};
        s.Fill(Capsule(kMid, stemEnd, 1.6f), Opaque(Darker(c, 0.45f)));
        Solid(s, leaf, c, kMid, r);
        for (int k = -2; k <= 2; ++k) {
            // The veins share the lobes' angles, a plus multiples of 72 degrees, and reach 0.8 r,
            // so each runs up the middle of one lobe.
            float va = a + float(k) * 2 * kPi / 5;
            s.Fill(Capsule(kMid, {kMid.x + std::sin(va) * r * 0.8f, kMid.y - std::cos(va) * r * 0.8f}, 0.7f),
                   Opaque(Darker(c, 0.35f)), 0.8f);
        }
    });
}

bool GreenLeaves(const std::string& dir)
{
    return Strip(dir, "greenleaves", 6, 44, [](Sprite& s, int, Rng& rng) {
        // The width is 38 to 48% of the length.
        float a = rng.Range(-kPi, kPi), l = rng.Range(52, 66), w = l * rng.Range(0.38f, 0.48f);
        RGB c = Hsv(rng.Range(0.24f, 0.34f), rng.Range(0.55f, 0.8f), rng.Range(0.55f, 0.8f));
        // tip and root are the leaf's ends along a; LeafPoints' broader t > 0 half turns onto the
        // root side.
        Pt tip{kMid.x + std::sin(a) * l * 0.5f, kMid.y - std::cos(a) * l * 0.5f};
        Pt root{kMid.x - std::sin(a) * l * 0.5f, kMid.y + std::cos(a) * l * 0.5f};
        // The stalk sticks out 6 pixels beyond the root and goes under the blade.
        s.Fill(Capsule(root, {root.x - std::sin(a) * 6, root.y + std::cos(a) * 6}, 1.3f), Opaque(Darker(c, 0.3f)));
        Solid(s, Polygon(LeafPoints(kMid, l, w, a)), c, kMid, l * 0.5f);
        s.Fill(Capsule(root, tip, 0.8f), Opaque(Lighter(c, 0.35f)), 0.9f);
        for (int k = 1; k <= 4; ++k) {
            // Vein pairs sit at t = -0.3, 0, 0.3 and 0.6 of the half length, measured from the
            // centre towards the tip.
            float t = -0.6f + 0.3f * float(k);
            Pt on{kMid.x + std::sin(a) * l * 0.5f * t, kMid.y - std::cos(a) * l * 0.5f * t};
            for (float side : {-1.f, 1.f}) {
                float va = a + side * 0.9f;
                // Veins shorten towards the tip: 0.42 w at the centre, and 0.42 w * 0.64 at t =
                // 0.6.
                float len = w * 0.42f * (1 - t * t);
                s.Fill(Capsule(on, {on.x + std::sin(va) * len, on.y - std::cos(va) * len}, 0.5f),
                       Opaque(Lighter(c, 0.25f)), 0.8f);
            }
        }
    });
}

// A cherry-blossom petal: an oval narrowing to its base, with a small notch at its broad end.
Shape PetalShape(Pt c, float size, float angle)
{
    Frame f{c, angle};
    // The oval and the triangle below it are offsets passed through f and scaled by size. The
    // union narrows to a point 0.95 size along the local +y side.
    Shape oval = Union(Oval(f(0, -size * 0.15f), size * 0.58f, size * 0.72f, angle),
                       Polygon({f(-size * 0.45f, 0), f(size * 0.45f, 0), f(0, size * 0.95f)}));
    // This small triangle reaches from 0.62 to 0.95 size on the oval's far side; subtracting it
    // cuts the notch.
    Shape notch = Polygon({f(0, -size * 0.62f), f(-size * 0.16f, -size * 0.95f), f(size * 0.16f, -size * 0.95f)});
    return Subtract(oval, notch);
}

bool Petals(const std::string& dir)
{
    return Strip(dir, "petals", 8, 55, [](Sprite& s, int i, Rng& rng) {
        // Odd frames carry a second, smaller petal in the upper band, y 18..30, above the main
        // one.
        int count = 1 + (i % 2);
        for (int k = 0; k < count; ++k) {
            float size = k ? rng.Range(12, 16) : rng.Range(22, 28);
            Pt c = k ? Pt{rng.Range(20, 60), rng.Range(18, 30)} : Pt{rng.Range(36, 44), rng.Range(38, 46)};
            RGB col = Hsv(rng.Range(0.93f, 0.99f), rng.Range(0.2f, 0.4f), 1.f);
            Shape petal = PetalShape(c, size, rng.Range(-kPi, kPi));
            s.Fill(Grow(petal, 0.8f), Opaque(Darker(col, 0.15f)));
            s.Fill(petal, [c, size, col](float x, float y) {
                // The shading runs from half-lightened at the petal's centre c to the plain colour
                // at a distance of `size`.
                float t = std::clamp(std::hypot(x - c.x, y - c.y) / size, 0.f, 1.f);
                return Opaque(Mix(Lighter(col, 0.5f), col, t));
            });
        }
    });
}

void Flower(Sprite& s, Pt c, int petals, float r, float a, RGB petal, RGB heart, float petalWidth)
{
    for (int k = 0; k < petals; ++k) {
        // The petals are spaced evenly around the circle. Each oval is centred 0.55 r out along
        // its own direction and turned to point that way.
        float pa = a + 2 * kPi * float(k) / float(petals);
        Pt pc{c.x + std::sin(pa) * r * 0.55f, c.y - std::cos(pa) * r * 0.55f};
        Shape p = Oval(pc, r * petalWidth, r * 0.5f, pa);
        s.Fill(Grow(p, 0.8f), Opaque(Darker(petal, 0.25f)));
        s.Fill(p, [r, petal, c](float x, float y) {
            // The shading is measured from the flower's centre, not the petal's, so every petal is
            // darker at its base and lighter towards the tip.
            float t = std::clamp(std::hypot(x - c.x, y - c.y) / r, 0.f, 1.f);
            return Opaque(Mix(Darker(petal, 0.08f), Lighter(petal, 0.45f), t));
        });
    }
    // The heart is drawn last so it covers where the petal bases overlap.
    Solid(s, Circle(c, r * 0.22f), heart, c, r * 0.22f, 0.7f);
}

bool Blossoms(const std::string& dir)
{
    return Strip(dir, "blossoms", 6, 66, [](Sprite& s, int, Rng& rng) {
        RGB petal = Hsv(rng.Range(0.88f, 1.0f), rng.Range(0.25f, 0.6f), 1.f);
        // A turn of up to pi is more than one symmetry period of a five-petal flower (72 degrees),
        // so every pose is reachable.
        Flower(s, kMid, 5, rng.Range(28, 34), rng.Range(0, kPi), petal, Hex(0xF6C443), 0.3f);
    });
}

bool Daisies(const std::string& dir)
{
    return Strip(dir, "daisies", 6, 77, [](Sprite& s, int, Rng& rng) {
        // Fourteen narrow petals, 0.12 r wide against 0.3 r for the blossoms, give the daisy its
        // ray look.
        Flower(s, kMid, 14, rng.Range(28, 34), rng.Range(0, kPi), Hex(0xFBFBF6), Hex(0xF2B630), 0.12f);
    });
}

bool Snowflakes(const std::string& dir)
{
    return Strip(dir, "snowflakes", 6, 88, [](Sprite& s, int, Rng& rng) {
        // a in 0..pi/3 covers one full period of a six-armed flake. The branch positions b1, b2
        // and lengths l1, l2 are fractions of r and are shared by every arm, which keeps the six
        // arms alike.
        float r = rng.Range(26, 33), a = rng.Range(0, kPi / 3);
        float b1 = rng.Range(0.35f, 0.5f), b2 = rng.Range(0.6f, 0.8f), l1 = rng.Range(0.2f, 0.35f), l2 = rng.Range(0.12f, 0.22f);
        Shape flake = Circle(kMid, r * 0.12f);
        for (int k = 0; k < 6; ++k) {
            float ka = a + kPi * float(k) / 3.f;
            // Returns a branch that starts t r out along arm ka and leaves it at 60 degrees to the
            // given side, len r long. It reads ka by reference, so each arm gets its own angle.
            auto at = [&](float t, float side, float len) {
                Pt base{kMid.x + std::sin(ka) * r * t, kMid.y - std::cos(ka) * r * t};
                float ba = ka + side * kPi / 3.f;
                return std::pair<Pt, Pt>{base, {base.x + std::sin(ba) * r * len, base.y - std::cos(ba) * r * len}};
            };
            // The whole flake is built as one union, so the halo, edge and fill each cover it once
            // and overlapping capsules never double up.
            flake = Union(flake, Capsule(kMid, {kMid.x + std::sin(ka) * r, kMid.y - std::cos(ka) * r}, 1.6f));
            for (float side : {-1.f, 1.f}) {
                auto [p0, p1] = at(b1, side, l1);
                auto [q0, q1] = at(b2, side, l2);
                flake = Union(flake, Union(Capsule(p0, p1, 1.2f), Capsule(q0, q1, 1.1f)));
            }
        }
        s.Halo(flake, Opaque(Hex(0xBFE3FA)), 4, 0.5f);
        s.Fill(Grow(flake, 0.8f), Opaque(Hex(0x6FA8D6)));
        s.Fill(flake, Opaque(Hex(0xF4FAFF)));
    });
}

bool Bubbles(const std::string& dir)
{
    return Strip(dir, "bubbles", 6, 99, [](Sprite& s, int i, Rng& rng) {
        // Frames 2 and 5 get a second, small bubble at the upper left.
        int count = 1 + (i % 3 == 2);
        for (int k = 0; k < count; ++k) {
            float r = k ? rng.Range(8, 11) : rng.Range(22, 30);
            Pt c = k ? Pt{rng.Range(14, 22), rng.Range(14, 22)} : Pt{rng.Range(40, 46), rng.Range(40, 46)};
            float hue = rng.Unit();
            // thin film: nearly clear in the middle, its rim catching colour
            s.Fill(Circle(c, r), [c, r, hue](float x, float y) {
                float d = std::clamp(std::hypot(x - c.x, y - c.y) / r, 0.f, 1.f);
                // The film's hue drifts with the distance from the centre and a little with x.
                // That gives the rim a band of shifting colour.
                RGB film = Hsv(hue + d * 0.35f + (x - c.x) / r * 0.1f, 0.35f, 1.f);
                // Alpha grows as d^6: 0.12 at the centre, about 0.13 at d = 0.5 and 0.72 at the
                // rim. So the bubble stays clear until very near its edge.
                return Opaque(Mix(Hex(0xE8F6FF), film, d), 0.12f + 0.6f * std::pow(d, 6.f));
            });
            // Subtracting a circle 1.2 pixels smaller leaves a thin ring for the outline.
            s.Fill(Subtract(Circle(c, r), Circle(c, r - 1.2f)), Opaque(Hex(0x9CC9E6)), 0.8f);
            s.Fill(Oval({c.x - r * 0.4f, c.y - r * 0.42f}, r * 0.22f, r * 0.12f, -0.7f), Opaque(Hex(0xFFFFFF)), 0.9f);
            s.Fill(Circle({c.x + r * 0.45f, c.y + r * 0.4f}, r * 0.07f), Opaque(Hex(0xFFFFFF)), 0.7f);
        }
    });
}

bool Hearts(const std::string& dir)
{
    return Strip(dir, "hearts", 8, 111, [](Sprite& s, int, Rng& rng) {
        float size = rng.Range(46, 60), a = rng.Range(-0.4f, 0.4f);
        // The hue range runs past 1, and Hsv wraps it back to the low reds.
        RGB c = Hsv(rng.Range(0.94f, 1.02f), rng.Range(0.55f, 0.85f), rng.Range(0.85f, 1.f));
        Shape heart = Polygon(HeartPoints(kMid, size, a));
        // Shading uses half the heart's size as its radius.
        Solid(s, heart, c, kMid, size * 0.5f);
        s.Fill(Oval({kMid.x - size * 0.2f, kMid.y - size * 0.18f}, size * 0.09f, size * 0.05f, -0.8f + a),
               Opaque(Hex(0xFFFFFF)), 0.75f);
    });
}

bool Grass(const std::string& dir)
{
    return Strip(dir, "grass", 6, 122, [](Sprite& s, int, Rng& rng) {
        // Blade count is 5 plus the whole part of Unit() * 4.
        int blades = 5 + int(rng.Unit() * 4);
        for (int k = 0; k < blades; ++k) {
            // All blades root on the line y = 72 near the middle. Each rises 34 to 62 pixels and
            // leans up to 22 either way.
            Pt root{rng.Range(30, 50), 72};
            float lean = rng.Range(-22, 22), height = rng.Range(34, 62);
            Pt tip{root.x + lean, root.y - height};
            // mid sits close above the root, so the lower blade stays upright and the bend shows
            // towards the tip.
            Pt mid{root.x + lean * 0.1f, root.y - height * 0.6f};
            RGB c = Hsv(rng.Range(0.22f, 0.33f), rng.Range(0.55f, 0.8f), rng.Range(0.45f, 0.8f));
            Shape blade = Polygon(Blade(root, mid, tip, rng.Range(4.5f, 7.f)));
            s.Fill(Grow(blade, 0.6f), Opaque(Darker(c, 0.4f)));
            s.Fill(blade, [c, root, height](float, float y) {
                // Shading goes from darker at the root to lighter at `height` above it, whatever
                // the lean.
                return Opaque(Mix(Darker(c, 0.2f), Lighter(c, 0.3f), std::clamp((root.y - y) / height, 0.f, 1.f)));
            });
        }
    });
}

Shape DropShape(Pt c, float r, float angle)
{
    // The triangle's tip is 2.3 r above the centre. Its base corners at (±0.93, -0.37) r lie about
    // 1.0009 r from the centre, so they sit on the circle and the union reads as one drop.
    std::vector<Pt> tipTri = Turned({{c.x, c.y - r * 2.3f}, {c.x - r * 0.93f, c.y - r * 0.37f}, {c.x + r * 0.93f, c.y - r * 0.37f}}, c, angle);
    return Union(Circle(c, r), Polygon(tipTri));
}

bool Raindrops(const std::string& dir)
{
    return Strip(dir, "raindrops", 6, 133, [](Sprite& s, int i, Rng& rng) {
        int count = 1 + (i % 2);
        for (int k = 0; k < count; ++k) {
            // Odd frames add a small drop at the upper right.
            float r = k ? rng.Range(6, 8) : rng.Range(13, 17);
            Pt c = k ? Pt{rng.Range(56, 64), rng.Range(20, 30)} : Pt{rng.Range(34, 42), rng.Range(46, 52)};
            Shape d = DropShape(c, r, rng.Range(-0.15f, 0.15f));
            // the edge as a ring only: the drop is clear, so nothing may lie under its body
            s.Fill(Subtract(Grow(d, 0.9f), d), Opaque(Hex(0x3F83C0)), 0.85f);
            s.Fill(d, [c, r](float x, float y) {
                // t is 0 at the tip, since (-2.3 r + 2 r) / 3 r clamps to 0, and 1 at the bottom.
                // It tilts slightly with x, so the lower part is both deeper blue and more opaque.
                float t = std::clamp((y - c.y + r * 2) / (r * 3) + (x - c.x) / (r * 6), 0.f, 1.f);
                return Opaque(Mix(Hex(0xD9F0FF), Hex(0x4F9FDF), t), 0.7f + 0.25f * t);
            });
            s.Fill(Oval({c.x - r * 0.4f, c.y - r * 0.1f}, r * 0.15f, r * 0.35f, 0.3f), Opaque(Hex(0xFFFFFF)), 0.9f);
        }
    });
}

bool Butterflies(const std::string& dir)
{
    return Strip(dir, "butterflies", 8, 144, [](Sprite& s, int i, Rng& rng) {
        float a = rng.Range(-0.5f, 0.5f);
        // Over eight frames open goes 1, 0.84, 0.45, 0.84, 1, and so on: two full beats. The wings
        // are squeezed horizontally by this factor.
        float open = 0.45f + 0.55f * std::fabs(std::cos(float(i) * kPi / 4.f));  // the wings beat
        RGB c = Hsv(rng.Unit(), rng.Range(0.6f, 0.9f), 1.f), edge = Darker(c, 0.6f);
        Frame f{kMid, a};
        for (float side : {-1.f, 1.f}) {
            Pt upper = f(side * 14 * open, -9), lower = f(side * 11 * open, 10);
            Shape up = Oval(upper, 16 * open, 12, a + side * 0.5f), down = Oval(lower, 11 * open, 9, a - side * 0.6f);
            // One grown union of both wings on a side gives a single edge with no seam between
            // them.
            s.Fill(Grow(Union(up, down), 1.0f), Opaque(edge));
            s.Fill(up, Lit(c, upper, 16));
            s.Fill(down, Lit(Lighter(c, 0.2f), lower, 10));
            s.Fill(Circle(f(side * 18 * open, -12), 3.4f * open + 0.5f), Opaque(Hex(0xFFFFFF)), 0.85f);
            s.Fill(Circle(f(side * 12 * open, 12), 2.4f * open + 0.5f), Opaque(edge), 0.8f);
            // Each antenna is a line from the head out to (±7, -24) with a dot at its end.
            s.Fill(Capsule(f(side * 1, -12), f(side * 7, -24), 0.7f), Opaque(Hex(0x2A2A2A)));
            s.Fill(Circle(f(side * 7, -24), 1.5f), Opaque(Hex(0x2A2A2A)));
        }
        // The body is drawn after both sides so it covers the wing roots.
        s.Fill(Capsule(f(0, -12), f(0, 16), 2.6f), Opaque(Hex(0x2F2A26)));
    });
}

// A bare footprint; the right foot mirrors the left.
void Foot(Sprite& s, Pt c, float angle, bool right, RGB colour)
{
    // m flips every x offset, so the right foot is the left one mirrored.
    float m = right ? -1.f : 1.f;
    Frame f{c, angle};
    // The sole is two ovals joined by a capsule, which fills the arch between them.
    Shape sole = Union(Oval(f(m * 1.5f, -6), 8.5f, 11.f, angle + m * 0.12f), Oval(f(m * -0.5f, 9), 6.5f, 8.f, angle));
    sole = Union(sole, Capsule(f(m * 1.5f, -4), f(m * -0.5f, 8), 5.5f));
    const float toes[5][3] = {{-6.5f, -21, 3.6f}, {-1.f, -23, 2.8f}, {3.5f, -22, 2.5f}, {7.5f, -19.5f, 2.2f}, {10.5f, -16, 1.9f}};
    for (const auto& t : toes)
        sole = Union(sole, Circle(f(m * t[0] * -1.f, t[1]), t[2]));
    s.Fill(sole, Opaque(colour), 0.9f);
}

bool Footprints(const std::string& dir)
{
    // The generator is never read here, so the four frames are fixed: left and right prints
    // alternate, each shifted to its side and tilted 0.12 outwards.
    return Strip(dir, "footprints", 4, 155, [](Sprite& s, int i, Rng&) {
        bool right = i % 2;
        Foot(s, {right ? 48.f : 32.f, 44.f}, right ? 0.12f : -0.12f, right, Hex(0x5A4636));
    });
}

bool PawPrints(const std::string& dir)
{
    return Strip(dir, "pawprints", 4, 166, [](Sprite& s, int i, Rng& rng) {
        float a = rng.Range(-0.3f, 0.3f);
        // Odd frames shift the print right, so consecutive prints sit side by side.
        Frame f{{i % 2 ? 46.f : 34.f, 42.f}, a};
        RGB c = Hex(0x4A3B52);
        Shape pad = Union(Oval(f(0, 8), 11.f, 9.f, a), Oval(f(0, 12), 13.f, 6.f, a));
        s.Fill(pad, Opaque(c), 0.92f);
        const float toes[4][2] = {{-13, -4}, {-5, -13}, {5, -13}, {13, -4}};
        for (const auto& t : toes)
            s.Fill(Oval(f(t[0], t[1]), 4.2f, 5.6f, a + t[0] * 0.03f), Opaque(c), 0.92f);
    });
}

bool Confetti(const std::string& dir)
{
    // Each frame gets 6 plus the whole part of Unit() * 4 pieces, spread over 12..68.
    return Strip(dir, "confetti", 10, 177, [](Sprite& s, int, Rng& rng) {
        const uint32_t colours[] = {0xE84D5B, 0xF2B630, 0x3FB58A, 0x3F83C0, 0xA45BC8, 0xF08A3C, 0x4FC3D9};
        int pieces = 6 + int(rng.Unit() * 4);
        for (int k = 0; k < pieces; ++k) {
            Pt c{rng.Range(12, 68), rng.Range(12, 68)};
            // The modulus matches the seven-entry colour table.
            RGB col = Hex(colours[rng.Next() % 7]);
            float a = rng.Range(0, kPi);
            switch (rng.Next() % 3) {
            case 0: {  // a paper strip, seen at a slant
                float w = rng.Range(3, 5), l = rng.Range(8, 14);
                // The rectangle is built axis-aligned, l by w about c, and then turned by a.
                s.Fill(Polygon(Turned({{c.x - l / 2, c.y - w / 2}, {c.x + l / 2, c.y - w / 2}, {c.x + l / 2, c.y + w / 2}, {c.x - l / 2, c.y + w / 2}}, c, a)),
                       Lit(col, c, l));
                break;
            }
            case 1:  // a round dot
                s.Fill(Circle(c, rng.Range(2.5f, 4.f)), Lit(col, c, 4));
                break;
            default:  // a curl of streamer
                // The three control points make an arch 12 wide that rises to 8 above c.
                s.Fill(Polygon(Blade({c.x - 6, c.y + 4}, {c.x, c.y - 8}, {c.x + 6, c.y + 4}, 3.5f)), Opaque(col));
                break;
            }
        }
    });
}

bool MusicNotes(const std::string& dir)
{
    return Strip(dir, "musicnotes", 6, 188, [](Sprite& s, int i, Rng& rng) {
        RGB c = Hsv(rng.Unit(), 0.65f, 0.7f);
        float a = rng.Range(-0.25f, 0.25f);
        Frame f{kMid, a};
        // Even frames show a single quaver and odd frames a beamed pair.
        if (i % 2 == 0) {  // a single quaver
            Shape head = Oval(f(-6, 16), 8.f, 5.8f, a - 0.4f);
            Shape stem = Capsule(f(1.2f, 15), f(1.2f, -22), 1.5f);
            Shape flag = Polygon(Blade(f(1.5f, -22), f(14, -12), f(10, 2), 5.f));
            // All the parts are unioned before Solid, so the note gets one continuous edge and one
            // light, of radius 26 about the frame centre.
            Solid(s, Union(Union(head, stem), flag), c, kMid, 26, 0.8f);
        } else {  // two quavers under one beam
            Shape heads = Union(Oval(f(-14, 17), 7.f, 5.f, a - 0.4f), Oval(f(10, 12), 7.f, 5.f, a - 0.4f));
            Shape stems = Union(Capsule(f(-8, 16), f(-8, -16), 1.4f), Capsule(f(16, 11), f(16, -21), 1.4f));
            // The beam's ends line up with the two stems' x offsets (-8 and 16), and 1.4 extra on
            // each side matches the stem radius.
            Shape beam = Polygon({f(-9.4f, -19), f(17.4f, -25), f(17.4f, -18), f(-9.4f, -12)});
            Solid(s, Union(Union(heads, stems), beam), c, kMid, 26, 0.8f);
        }
    });
}

bool Dots(const std::string& dir)
{
    return Strip(dir, "dots", 8, 199, [](Sprite& s, int i, Rng& rng) {
        float r = rng.Range(16, 26);
        // The hue steps by 1/8 per frame, so the eight dots go once round the colour wheel, each
        // jittered by ±0.03.
        RGB c = Hsv(float(i) / 8.f + rng.Range(-0.03f, 0.03f), 0.7f, 0.95f);
        Pt hl{kMid.x - r * 0.35f, kMid.y - r * 0.35f};
        s.Fill(Circle(kMid, r), [c, hl, r](float x, float y) {
            // Shading is measured from the highlight point hl over 1.6 r. The first 30% brightens
            // into the base colour and the rest darkens from it. The far rim, about 1.49 r from
            // hl, reaches t = 0.93.
            float t = std::clamp(std::hypot(x - hl.x, y - hl.y) / (r * 1.6f), 0.f, 1.f);
            return Opaque(t < 0.3f ? Mix(Lighter(c, 0.6f), c, t / 0.3f) : Mix(c, Darker(c, 0.45f), (t - 0.3f) / 0.7f));
        });
        s.Fill(Oval(hl, r * 0.25f, r * 0.15f, -0.8f), Opaque(Hex(0xFFFFFF)), 0.8f);
    });
}

bool Clouds(const std::string& dir)
{
    return Strip(dir, "clouds", 4, 210, [](Sprite& s, int, Rng& rng) {
        // A flat capsule from x 20 to 60 at y 50 forms the base. The 3 to 4 puffs add bumps above
        // it at y 34..44.
        Shape cloud = Capsule({20, 50}, {60, 50}, 10);
        int puffs = 3 + int(rng.Unit() * 2);
        for (int k = 0; k < puffs; ++k)
            cloud = Union(cloud, Circle({rng.Range(24, 56), rng.Range(34, 44)}, rng.Range(10, 16)));
        s.Fill(Grow(cloud, 1.0f), Opaque(Hex(0xAFC4DA)));
        s.Fill(cloud, [](float, float y) {
            // The shade is white down to y = 30 and fades to blue-grey at y = 60.
            return Opaque(Mix(Hex(0xFFFFFF), Hex(0xD6E2EE), std::clamp((y - 30) / 30.f, 0.f, 1.f)));
        });
    });
}

bool Moons(const std::string& dir)
{
    return Strip(dir, "moons", 4, 221, [](Sprite& s, int i, Rng& rng) {
        float a = rng.Range(-0.6f, 0.2f);
        Pt c{38, 42};
        // The cut-out circle's centre sits 11 pixels from c towards angle a and 6 pixels higher.
        // With a from -0.6 to 0.2 the bite comes from the right or upper right and leaves a
        // crescent on the left.
        Pt cut{c.x + 11 * std::cos(a), c.y + 11 * std::sin(a) - 6};
        Shape moon = Subtract(Circle(c, 24), Circle(cut, 21));
        s.Halo(moon, Opaque(Hex(0xFFF3C4)), 6, 0.45f);
        Solid(s, moon, Hex(0xF6D66B), c, 24);
        // The companion star moves between the upper-right and lower-right corners on alternate
        // frames.
        Pt star = i % 2 ? Pt{62, 20} : Pt{60, 62};
        s.Fill(Polygon(StarPoints(star, 5, 7, 3, 0.2f)), Opaque(Hex(0xFFF0A8)));
    });
}

bool Fish(const std::string& dir)
{
    return Strip(dir, "fish", 6, 232, [](Sprite& s, int, Rng& rng) {
        RGB c = Hsv(rng.Range(0.0f, 0.6f), 0.75f, 1.f);
        float a = rng.Range(-0.3f, 0.3f);
        Frame f{{44, 40}, a};
        // The tail runs from local x -16 out to -31, behind the body oval, which is 20 long.
        Shape tail = Polygon({f(-16, 0), f(-31, -12), f(-27, 0), f(-31, 12)});
        Shape fin = Polygon({f(-4, -10), f(4, -20), f(8, -9)});
        Shape body = Oval(f(0, 0), 20.f, 12.f, a);
        Solid(s, Union(Union(tail, fin), body), c, f(0, 0), 20);
        // Each scale mark is an oval minus the same oval shifted 1.5 pixels back, leaving a thin
        // crescent. The three marks are 6 pixels apart.
        for (int k = 0; k < 3; ++k)
            s.Fill(Subtract(Oval(f(-4.f + 6.f * float(k), 0), 3.f, 8.f, a), Oval(f(-5.5f + 6.f * float(k), 0), 3.f, 8.f, a)),
                   Opaque(Darker(c, 0.25f)), 0.6f);
        s.Outlined(Circle(f(11, -3), 2.8f), Opaque(Hex(0xFFFFFF)), Opaque(Hex(0x2A2A2A)), 0.7f);
        // The pupil sits 0.6 pixels forward of the eye's centre, so the fish looks ahead.
        s.Fill(Circle(f(11.6f, -3), 1.3f), Opaque(Hex(0x1F1F1F)));
    });
}

bool Birds(const std::string& dir)
{
    return Strip(dir, "birds", 6, 243, [](Sprite& s, int i, Rng& rng) {
        // Over six frames lift goes 12, 6, -6, -12, -6, 6: one full beat. Wing tips sit `lift`
        // above the body, and the wing middles move by 0.6 of that.
        float lift = std::cos(float(i) * kPi / 3.f) * 12.f;  // the wings rise and fall
        Pt c{40.f + rng.Range(-4, 4), 44.f + rng.Range(-4, 4)};
        RGB col = Hex(0x2E3440);
        Shape left = Polygon(Blade({c.x - 1, c.y + 1}, {c.x - 14, c.y - 8 - lift * 0.6f}, {c.x - 30, c.y - lift}, 7.f));
        Shape right = Polygon(Blade({c.x + 1, c.y + 1}, {c.x + 14, c.y - 8 - lift * 0.6f}, {c.x + 30, c.y - lift}, 7.f));
        // Both wings and the body are filled as one union in one flat colour, so the bird reads as
        // a silhouette.
        s.Fill(Union(Union(left, right), Oval({c.x, c.y + 2}, 4.f, 5.5f, 0)), Opaque(col));
    });
}

bool Pebbles(const std::string& dir)
{
    return Strip(dir, "pebbles", 8, 254, [](Sprite& s, int, Rng& rng) {
        float rx = rng.Range(18, 28), ry = rng.Range(13, 20), a = rng.Range(-kPi, kPi);
        RGB c = Hsv(rng.Range(0.05f, 0.12f), rng.Range(0.08f, 0.3f), rng.Range(0.5f, 0.8f));
        Shape stone = Oval(kMid, rx, ry, a);
        // Each pebble draws its own hash seed, so the grain pattern differs from frame to frame.
        uint32_t seed = rng.Next();
        s.Fill(Grow(stone, 0.8f), Opaque(Darker(c, 0.5f)));
        s.Fill(stone, [c, rx, seed](float x, float y) {
            // speckled grain over the rounded light
            uint32_t h = uint32_t(int(x) * 73856093) ^ uint32_t(int(y) * 19349663) ^ seed;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            float n = float(h >> 24) / 255.f;
            // This uses the same upper-left light as Lit, with the frame centre (40, 40) and 2.4
            // rx.
            float t = std::clamp(((x - 40) + (y - 40)) / (2.4f * rx) + 0.5f, 0.f, 1.f);
            RGB base = Mix(Lighter(c, 0.35f), Darker(c, 0.35f), t);
            // Grains above 0.85 move 35% towards white and grains below 0.1 move 35% towards the
            // dark tone. Everything else keeps the shaded base, weight 0.
            return Opaque(Mix(base, n > 0.85f ? Hex(0xFFFFFF) : Darker(c, 0.5f), n > 0.85f || n < 0.1f ? 0.35f : 0.f));
        });
    });
}

bool Fireworks(const std::string& dir)
{
    return Strip(dir, "fireworks", 6, 265, [](Sprite& s, int, Rng& rng) {
        RGB c = Hsv(rng.Unit(), 0.7f, 1.f), c2 = Hsv(rng.Unit(), 0.5f, 1.f);
        // Rays number 12 plus the whole part of Unit() * 6. a0 is at most one radian, which
        // already exceeds the widest ray spacing of 30 degrees.
        int rays = 12 + int(rng.Unit() * 6);
        float r = rng.Range(26, 34), a0 = rng.Unit();
        s.Halo(Circle(kMid, 4), Opaque(Lighter(c, 0.5f)), 14, 0.6f);
        for (int k = 0; k < rays; ++k) {
            float a = a0 + 2 * kPi * float(k) / float(rays), len = r * rng.Range(0.75f, 1.f);
            // Each ray starts at 0.3 of its own length, leaving the core clear. Rays alternate
            // between the two colours, and a lighter dot caps each tip.
            Pt from{kMid.x + std::sin(a) * len * 0.3f, kMid.y - std::cos(a) * len * 0.3f};
            Pt to{kMid.x + std::sin(a) * len, kMid.y - std::cos(a) * len};
            s.Fill(Capsule(from, to, 1.0f), Opaque(k % 2 ? c : c2));
            s.Fill(Circle(to, 2.0f), Opaque(Lighter(k % 2 ? c : c2, 0.5f)));
        }
    });
}

bool Gems(const std::string& dir)
{
    return Strip(dir, "gems", 8, 276, [](Sprite& s, int i, Rng& rng) {
        // As with the dots, the hue steps by 1/8 per frame, so the eight gems run through the
        // wheel.
        RGB c = Hsv(float(i) / 8.f + 0.02f, 0.75f, 0.95f);
        float w = rng.Range(26, 32), a = rng.Range(-0.3f, 0.3f);
        Frame f{kMid, a};
        // a brilliant seen from the side: the crown's facets over the pointed pavilion
        Pt tl = f(-w * 0.55f, -w * 0.62f), tr = f(w * 0.55f, -w * 0.62f), l = f(-w, -w * 0.2f), r = f(w, -w * 0.2f);
        Pt bottom = f(0, w * 0.95f), ml = f(-w * 0.3f, -w * 0.2f), mr = f(w * 0.3f, -w * 0.2f), top = f(0, -w * 0.62f);
        Shape gem = Polygon({tl, tr, r, bottom, l});
        // Only the grown rim of this fill stays visible, because the facets drawn next cover the
        // whole gem polygon.
        s.Fill(Grow(gem, 1.f), Opaque(Darker(c, 0.6f)));
        s.Fill(Polygon({tl, top, ml, l}), Opaque(Lighter(c, 0.35f)));
        s.Fill(Polygon({top, tr, r, mr}), Opaque(c));
        s.Fill(Polygon({top, mr, ml}), Opaque(Lighter(c, 0.6f)));
        s.Fill(Polygon({l, ml, bottom}), Opaque(Darker(c, 0.1f)));
        s.Fill(Polygon({ml, mr, bottom}), Opaque(Lighter(c, 0.15f)));
        s.Fill(Polygon({mr, r, bottom}), Opaque(Darker(c, 0.35f)));
        // The sparkle sits on the brighter left crown facet.
        s.Fill(Polygon(StarPoints(f(-w * 0.35f, -w * 0.45f), 4, 6, 1.2f, 0)), Opaque(Hex(0xFFFFFF)), 0.9f);
    });
}

bool Ladybugs(const std::string& dir)
{
    return Strip(dir, "ladybugs", 4, 287, [](Sprite& s, int, Rng& rng) {
        float a = rng.Range(-kPi, kPi);
        Frame f{kMid, a};
        // Three legs per side go down first, so the shell drawn later covers their inner ends.
        for (float side : {-1.f, 1.f})
            for (int k = 0; k < 3; ++k)
                s.Fill(Capsule(f(side * 10, -8.f + 9.f * float(k)), f(side * 22, -12.f + 11.f * float(k)), 1.2f),
                       Opaque(Hex(0x2A2A2A)));
        // The head, centred 20 up with radius 9, is half covered by the shell; only its front
        // shows.
        s.Fill(Circle(f(0, -20), 9), Opaque(Hex(0x2A2A2A)));
        Solid(s, Circle(kMid, 20), Hex(0xD93A32), kMid, 20, 1.1f);
        s.Fill(Capsule(f(0, -20), f(0, 20), 0.9f), Opaque(Hex(0x2A2A2A)));
        const float spots[5][3] = {{-9, -8, 3.8f}, {9, -8, 3.8f}, {-11, 6, 3.2f}, {11, 6, 3.2f}, {0, 12, 2.8f}};
        for (const auto& sp : spots)
            s.Fill(Circle(f(sp[0], sp[1]), sp[2]), Opaque(Hex(0x2A2A2A)));
        // The two white eyes at y = -25 lie on the part of the head the shell leaves showing.
        s.Fill(Circle(f(-4, -25), 1.8f), Opaque(Hex(0xFFFFFF)));
        s.Fill(Circle(f(4, -25), 1.8f), Opaque(Hex(0xFFFFFF)));
        s.Fill(Oval(f(-9, -12), 3.5f, 2.f, a - 0.7f), Opaque(Hex(0xFFFFFF)), 0.55f);
    });
}

bool Feathers(const std::string& dir)
{
    return Strip(dir, "feathers", 6, 298, [](Sprite& s, int, Rng& rng) {
        float a = rng.Range(-0.9f, 0.9f);
        RGB c = Hsv(rng.Range(0.5f, 0.75f), rng.Range(0.3f, 0.6f), rng.Range(0.75f, 0.95f));
        Frame f{kMid, a};
        // The vane is built upright and then turned by a. The barbs and shaft use f with the same
        // angle, so all three stay aligned.
        Shape vane = Polygon(Turned(LeafPoints(kMid, 62, 20, 0), kMid, a));
        s.Fill(Grow(vane, 0.8f), Opaque(Darker(c, 0.4f)));
        s.Fill(vane, Lit(c, kMid, 22));
        for (int k = -6; k <= 6; ++k) {
            // The 13 barb rows are 4.2 pixels apart, from -25.2 to 25.2. Each row angles towards
            // the local top.
            float t = float(k) * 4.2f;
            for (float side : {-1.f, 1.f})
                s.Fill(Capsule(f(0, t), f(side * 9, t - 5), 0.4f), Opaque(Darker(c, 0.2f)), 0.7f);
        }
        // The shaft is drawn last over the barbs and runs past the vane's lower end to y = 36,
        // forming the quill.
        s.Fill(Capsule(f(0, 36), f(0, -30), 1.0f), Opaque(Lighter(c, 0.6f)));
    });
}

}  // namespace

bool DrawEffectStrips(const std::string& dir)
{
    bool ok = true;
    // All 27 strips are drawn in this fixed order, each with its own seed.
    for (auto draw : {Stars, Sparkles, AutumnLeaves, GreenLeaves, Petals, Blossoms, Daisies, Snowflakes, Bubbles, Hearts,
                      Grass, Raindrops, Butterflies, Footprints, PawPrints, Confetti, MusicNotes, Dots, Clouds, Moons,
                      Fish, Birds, Pebbles, Fireworks, Gems, Ladybugs, Feathers})
        ok = draw(dir) && ok;
    return ok;
}

}  // namespace assets
