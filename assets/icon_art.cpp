/*
 * Draws a set of named icons (drawing tools, their marks, picture commands, and shape, fill and
 * selection modes) as filled vector shapes through a ShapePainter, on a grid whose coordinates run
 * roughly from 0 to 24. Most tool icons follow one pattern. An Axis places the tool's parts along
 * a slanted line. Silhouette lays a shadow and an ink outline under the union of those parts. Part
 * then fills each piece slightly shrunk, so ink shows between the pieces. Paint order is stacking
 * order, so the mark a tool leaves is drawn before the tool. FindIconArt looks up an icon's
 * drawing function by its short name.
 */
#include "assets/icon_art.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace assets {
namespace {

// Turns degrees into radians for std::cos and std::sin, and gives the angle steps of the ray and
// gear icons.
constexpr float kPi = 3.14159265358979f;

// Shared palette. kInk is also the outline colour used by Silhouette, and the Mix target that
// darkens rims.
const RGB kInk = Hex(0x1F2A3A);
const RGB kWhite = Hex(0xFFFFFF);
const RGB kPaper = Hex(0xFBF9F4);
const RGB kBlue = Hex(0x2F6FB2);
const RGB kSky = Hex(0x8CC3EE);
const RGB kAmber = Hex(0xE8A33D);
const RGB kRed = Hex(0xC8353A);
const RGB kGreen = Hex(0x3C9A5F);
const RGB kTeal = Hex(0x1F9E96);
const RGB kWood = Hex(0xC98B4E);
const RGB kWoodDark = Hex(0x8A5528);
const RGB kLacquer = Hex(0xA33B30);
const RGB kMetalLight = Hex(0xF2F5F8);
const RGB kMetalDark = Hex(0x7F8B98);
const RGB kBristle = Hex(0xE9D3A6);
const RGB kSkin = Hex(0xF3C9A2);

// ---- building blocks ----

// A straight tool lying along a line: t runs from its working end towards its handle, s across it
// (negative s is the upper-left, lit side).
struct Axis {
    // tip is the point at t = 0, s = 0. u is a unit vector towards the handle, and n is u turned a
    // quarter turn. At returns tip + u·t + n·s. With Diagonal({3, 21}), u is about (0.707,
    // -0.707), so At(6, 0) is about (7.24, 16.76).
    Pt tip, u, n;
    Pt At(float t, float s) const { return {tip.x + u.x * t + n.x * s, tip.y + u.y * t + n.y * s}; }
};

Axis Along(Pt tip, float angle)
{
    // angle: the direction from the working end to the handle, degrees, counter-clockwise from
    // pointing right (screen y grows downwards)
    float a = angle * kPi / 180.f;
    // y is negated because screen y grows downwards, so a positive angle turns the direction up
    // the screen: 90 gives (0, -1), straight up.
    Pt u{std::cos(a), -std::sin(a)};
    // n = (-u.y, u.x). At 45 degrees n is about (0.707, 0.707), pointing down-right, which is why
    // negative s lands on the upper-left side.
    return {tip, u, {-u.y, u.x}};
}

// At 45 degrees the working end sits lower-left and the handle runs up-right, the pose most tool
// icons share.
Axis Diagonal(Pt tip) { return Along(tip, 45); }

// The quadrilateral between t0 and t1, half widths w0 and w1.
Shape Band(const Axis& a, float t0, float t1, float w0, float w1)
{
    // The corners go up one side and back down the other, so the polygon never crosses itself. A
    // half width near zero, as the pencil's 0.05, makes that end a point.
    return Polygon({a.At(t0, -w0), a.At(t1, -w1), a.At(t1, w1), a.At(t0, w0)});
}

// Lit across the tool: light on the upper-left side, dark on the lower-right.
Paint Across(const Axis& a, float t, float w, RGB light, RGB dark)
{
    // The gradient runs from s = -w to s = +w, so its colour changes across the tool, not along
    // it. t only places the two end points. w should match the part's half width for the full
    // range to show.
    return Linear(a.At(t, -w), light, a.At(t, w), dark);
}

// The shared metal pair, used for ferrules, bands and bodies meant to read as metal.
Paint Metal(const Axis& a, float t, float w) { return Across(a, t, w, kMetalLight, kMetalDark); }

}  // namespace

// A shape's outline and shadow: the parts are then laid inside it, so shared edges get one ink line.
void Silhouette(ShapePainter& p, const Shape& s)
{
    // The shadow goes first so everything after lies over it. The ink fill is the shape grown by
    // 0.5 and each Part shrinks by 0.5, so ink stays visible round the outside and wherever two
    // parts meet.
    p.Shadow(s, 0.8f, 1.1f, 1.8f, kInk, 0.2f);
    p.Fill(Grow(s, 0.5f), kInk);
}

// Draws only the inner fill. It relies on a Silhouette already drawn over a shape covering s;
// without one the piece has no outline.
void Part(ShapePainter& p, const Shape& s, const Paint& paint) { p.Fill(Grow(s, -0.5f), paint); }
void Part(ShapePainter& p, const Shape& s, RGB c) { Part(p, s, Flat(c)); }

// An outlined shape on its own.
void IconPiece(ShapePainter& p, const Shape& s, const Paint& paint)
{
    // For a piece that stands alone: outline and fill come from the same shape, so no other part
    // shares its edge.
    Silhouette(p, s);
    Part(p, s, paint);
}
void IconPiece(ShapePainter& p, const Shape& s, RGB c) { IconPiece(p, s, Flat(c)); }

namespace {

// Deterministic: the same (x, y) always gives the same value, so grain and spray droplets look the
// same every time. Unsigned products wrap modulo 2^32, and the low 16 bits divided by 65535 give a
// value from 0 to 1 inclusive.
float Hash(int x, int y)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// A mark with the grain of rough paper: dense where the grain catches, faint between.
void Grain(ShapePainter& p, const Shape& s, RGB c, int seed)
{
    // The callback gets pixel coordinates. Pixels whose hash falls below 0.55 get 0.9 and the rest
    // 0.3. The seed shifts the hash inputs: seed 1 reads Hash(px + 31, py + 17), so charcoal (seed
    // 1) and chalk (seed 2) show different grain.
    p.Fill(s, Flat(c), [seed](int px, int py) { return Hash(px + seed * 31, py + seed * 17) < 0.55f ? 0.9f : 0.3f; });
}

// A stroke of paint along a curve, with a lighter ridge, as a brush leaves it.
void PaintStroke(ShapePainter& p, Pt a, Pt b, Pt c, Pt d, float r0, float r1, RGB colour)
{
    Shape s = Curve(a, b, c, d, r0, r1);
    // The rim is the curve grown by 0.35, in the colour mixed towards ink by 0.45. The body fill
    // then covers everything but that rim.
    p.Fill(Grow(s, 0.35f), Mix(colour, kInk, 0.45f));
    // Both gradient ends have x = 0, so only y matters: lighter 3 units above the start point a
    // and darker 3 below.
    p.Fill(s, Linear({0, a.y - 3}, Mix(colour, kWhite, 0.25f), {0, a.y + 3}, Mix(colour, kInk, 0.12f)));
}

// A five-pointed star.
Shape Star(float cx, float cy, float outer, float inner, float turn = 0)
{
    std::vector<Pt> pts;
    // Ten points, 36 degrees apart, alternate between outer radius (even i) and inner radius (odd
    // i). The start angle of -90 points straight up on screen: with turn 0, i = 0 gives (cx, cy -
    // outer).
    for (int i = 0; i < 10; ++i) {
        float a = (turn - 90 + i * 36) * kPi / 180.f;
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(pts);
}

// A sheet of paper with its upper-right corner folded.
Shape Page(float left, float top, float right, float bottom, float fold)
{
    // Five corners, with the upper-right one cut from (right - fold, top) to (right, top + fold).
    // With fold 0 two corners coincide and the shape is a plain rectangle, as the printer's output
    // sheet uses.
    return Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
}

void PageIcon(ShapePainter& p, float left, float top, float right, float bottom)
{
    const float fold = 5;
    Shape page = Page(left, top, right, bottom, fold);
    IconPiece(p, page, Linear({left, top}, kWhite, {right, bottom}, Hex(0xE4E8EE)));
    // The flap is the triangle the fold cuts off. It is drawn over the page rather than through
    // Silhouette, so it gets its own ink edge 0.1 outside and a fill 0.55 inside.
    Shape corner = Polygon({{right - fold, top}, {right, top + fold}, {right - fold, top + fold}});
    p.Fill(Grow(corner, 0.1f), kInk);
    p.Fill(Grow(corner, -0.55f), Hex(0xC9D1DB));
}

// The magnifying glass of the zoom tool and commands; sign 1 adds a plus, -1 a minus, 0 nothing.
void Magnifier(ShapePainter& p, int sign)
{
    Shape handle = Capsule({15.2f, 15.2f}, {21.0f, 21.0f}, 2.1f);
    Shape ring = Circle(10, 10, 7.2f);
    Silhouette(p, Union(handle, ring));
    // Handle and ring share one Silhouette, so the outline runs round the whole glass without a
    // line where they join.
    Part(p, handle, Linear({14, 18}, Hex(0x4A5666), {18, 14}, Hex(0x1F2A3A)));
    Part(p, ring, Linear({4, 4}, kMetalLight, {16, 16}, kMetalDark));
    Shape lens = Circle(10, 10, 5.0f);
    // An ink rim 0.4 outside the glass, drawn over the metal ring, separates lens from ring.
    p.Fill(Grow(lens, 0.4f), kInk);
    p.Fill(lens, Radial({8, 8}, 7, Hex(0xEAF5FD), Hex(0xA6CDEB)));
    // The highlight is a crescent: the part of the lens outside a circle at (9.6, 9.6), kept only
    // where it lies inside a circle at (8.4, 8.4), so it sits at the upper left.
    p.Fill(Intersect(Circle(8.4f, 8.4f, 3.3f), Subtract(lens, Circle(9.6f, 9.6f, 3.2f))), kWhite, 0.8f);
    // Any nonzero sign draws the horizontal bar. Only a positive sign adds the vertical bar,
    // making a plus.
    if (sign != 0) {
        p.Fill(Box(6.6f, 9.1f, 13.4f, 10.9f, 0.5f), kInk);
        if (sign > 0)
            p.Fill(Box(9.1f, 6.6f, 10.9f, 13.4f, 0.5f), kInk);
    }
}

// ---- painting tools ----

void Pencil(ShapePainter& p)
{
    // Along t: the point runs 0 to 6, the body 6 to 17, the metal band 17 to 19.2, and the rubber
    // from 19.2. The ends meet, so the shared silhouette leaves one ink line between neighbours.
    Axis a = Diagonal({3.0f, 21.0f});
    const float w = 2.7f;
    Shape point = Band(a, 0, 6, 0.05f, w);
    Shape body = Band(a, 6, 17, w, w);
    Shape band = Band(a, 17, 19.2f, w, w);
    // A band from 19.2 to 23, cut by a capsule of radius w ending at t = 20.8. This rounds the
    // rubber's corners while the band still ends it at t = 23.
    Shape rubber = Intersect(Band(a, 19.2f, 23, w, w), Grow(Capsule(a.At(19.2f, 0), a.At(20.8f, 0), w), 0));
    Silhouette(p, Union(Union(point, body), Union(band, rubber)));
    Part(p, point, Across(a, 3, w, Hex(0xF6DDB8), Hex(0xC99A64)));
    // The graphite tip: a narrower triangle over the first 2.3 units of the wooden point.
    Part(p, Band(a, 0, 2.3f, 0.05f, 1.05f), Hex(0x3A3F47));
    Part(p, body, Across(a, 10, w, Hex(0xFFD85A), Hex(0xD9961A)));
    // A plain fill, not a Part, so this thin streak down the middle of the body stays translucent
    // over the body colour.
    p.Fill(Band(a, 6.4f, 16.6f, 0.35f, 0.35f), Hex(0xC98616), 0.6f);
    Part(p, band, Metal(a, 18, w));
    // A thin dark groove across the metal band.
    p.Fill(Band(a, 18.0f, 18.2f, w - 0.6f, w - 0.6f), kMetalDark, 0.8f);
    Part(p, rubber, Across(a, 20, w, Hex(0xF6A3B4), Hex(0xD45E78)));
}

void Charcoal(ShapePainter& p)
{
    // a grainy dark mark, then the stick lying over its start
    Grain(p, Curve({3.0f, 21.0f}, {8, 16.5f}, {14, 23.5f}, {21, 19.5f}, 1.6f, 2.6f), Hex(0x2A2D33), 1);
    // The stick starts on the mark's path, so it covers the mark's start. Its polygon bevels the
    // corners at both ends, where a Band would leave them square.
    Axis a = Diagonal({4.0f, 18.5f});
    Shape stick = Polygon({a.At(0.6f, -2.0f), a.At(2.0f, -2.4f), a.At(15.5f, -2.3f), a.At(16.4f, -1.0f),
                           a.At(16.0f, 2.3f), a.At(1.0f, 2.4f), a.At(-0.2f, 0.8f)});
    Silhouette(p, stick);
    Part(p, stick, Across(a, 8, 2.4f, Hex(0x6A6E76), Hex(0x1C1E22)));
    // A faint streak along the middle of the stick, at 0.45 opacity.
    p.Fill(Band(a, 3, 14, 0.5f, 0.3f), Hex(0x8D929B), 0.45f);
}

void Chalk(ShapePainter& p)
{
    // The same path as the charcoal mark, with seed 2 so the grain pattern differs.
    Grain(p, Curve({3.0f, 21.0f}, {8, 16.5f}, {14, 23.5f}, {21, 19.5f}, 1.6f, 2.6f), Hex(0xE06F8E), 2);
    Axis a = Diagonal({4.0f, 18.5f});
    // A square-ended band from t = 1.2, plus the first 1.5 units clipped by a circle of radius 2.9
    // centred at t = 2.6, which rounds the working end.
    Shape stick = Union(Band(a, 1.2f, 15.5f, 2.5f, 2.5f), Intersect(Band(a, 0, 1.5f, 2.5f, 2.5f), Circle(a.At(2.6f, 0).x, a.At(2.6f, 0).y, 2.9f)));
    Silhouette(p, stick);
    Part(p, stick, Across(a, 8, 2.5f, Hex(0xFFE3EA), Hex(0xE58AA2)));
    // The paper sleeve at the handle end, painted over the chalk colour.
    Part(p, Band(a, 12.5f, 15.5f, 2.5f, 2.5f), Across(a, 14, 2.5f, Hex(0xFBF4E4), Hex(0xC9BCA0)));
}

// The translucent line is drawn first and has no outline, so the marker lies over it.
void Marker(ShapePainter& p)
{
    // a broad translucent line, then the marker
    p.Fill(Box(2.0f, 18.6f, 16.0f, 23.0f, 1.0f), kTeal, 0.45f);
    Axis a = Diagonal({5.0f, 19.0f});
    const float w = 3.1f;
    Shape nib = Polygon({a.At(0, -0.6f), a.At(0.4f, -1.4f), a.At(2.4f, -1.5f), a.At(2.4f, 1.5f), a.At(0.2f, 1.2f)});
    Shape cone = Band(a, 2.2f, 5, 1.6f, 2.5f);
    Shape body = Band(a, 5, 18.5f, w, w);
    // Clipped by a capsule that ends at t = 18.8 with radius w, so the cap rounds off beyond the
    // body's square end at 18.5.
    Shape end = Intersect(Band(a, 18, 21, w, w), Capsule(a.At(17.5f, 0), a.At(18.8f, 0), w));
    Silhouette(p, Union(Union(nib, cone), Union(body, end)));
    Part(p, nib, Across(a, 1, 1.5f, Hex(0x5AD1C9), Hex(0x137069)));
    Part(p, cone, Metal(a, 3.5f, 2.5f));
    Part(p, body, Across(a, 11, w, kWhite, Hex(0xB9C2CC)));
    // A coloured label band painted over the body, matching the nib and end cap.
    Part(p, Band(a, 8.5f, 12.5f, w, w), Across(a, 10, w, Hex(0x52CFC6), Hex(0x0F6E68)));
    Part(p, end, Across(a, 19, w, Hex(0x52CFC6), Hex(0x0F6E68)));
}

// Draws a pointed round brush with its tip at the given point, on the standard diagonal. The hairs
// fade from the paint colour at t = 1.5 to bristle at t = 6, so the brush looks loaded.
void RoundBrush(ShapePainter& p, RGB paint, Pt tip)
{
    Axis a = Diagonal(tip);
    Shape hairs = Polygon({a.At(0, 0), a.At(1.6f, -1.3f), a.At(3.8f, -2.0f), a.At(6.6f, -1.6f), a.At(6.6f, 1.6f),
                           a.At(3.8f, 2.0f), a.At(1.6f, 1.3f)});
    Shape ferrule = Band(a, 6.2f, 9.8f, 1.7f, 1.6f);
    // The handle widens from 1.25 near the ferrule to 1.75 and ends in a rounded capsule.
    Shape handle = Union(Band(a, 9.6f, 19.5f, 1.25f, 1.75f), Capsule(a.At(19, 0), a.At(20.3f, 0), 1.75f));
    Silhouette(p, Union(Union(hairs, ferrule), handle));
    Part(p, hairs, Linear(a.At(1.5f, 0), paint, a.At(6, 0), kBristle));
    p.Fill(Band(a, 1.5f, 5.5f, 0.3f, 0.3f), kWhite, 0.35f);
    Part(p, ferrule, Metal(a, 8, 1.7f));
    Part(p, handle, Across(a, 14, 1.75f, Mix(kLacquer, kWhite, 0.3f), Mix(kLacquer, kInk, 0.3f)));
}

// The stroke comes first and the brush tip at (3.8, 17.8) sits on it, covering where the stroke
// begins.
void Brush(ShapePainter& p)
{
    PaintStroke(p, {2.5f, 20.5f}, {7, 16.5f}, {12, 23.5f}, {21, 18.0f}, 0.7f, 1.7f, kBlue);
    RoundBrush(p, kBlue, {3.8f, 17.8f});
}

void Watercolour(ShapePainter& p)
{
    // a wash with the darker rim watercolour leaves as it dries
    Shape wash = Union(Ellipse(8.5f, 17.5f, 7.0f, 4.6f, -8), Ellipse(15.5f, 19.5f, 6.0f, 3.2f, 10));
    // The two ellipses are unioned before the translucent fill. Their overlap is therefore painted
    // once and does not darken.
    p.Fill(wash, Hex(0x7FB8E6), 0.55f);
    // Edge gives a band along the outline; it is filled stronger than the wash to make the dried
    // rim.
    p.Fill(Edge(wash, 0.9f), Hex(0x3F86C6), 0.7f);
    // a drop falling from the brush
    Shape drop = Union(Circle(19.5f, 11.8f, 2.1f), Polygon({{19.5f, 7.3f}, {21.5f, 11.3f}, {17.5f, 11.3f}}));
    IconPiece(p, drop, Radial({18.8f, 11}, 3, Hex(0xD6ECFB), Hex(0x4C9BD8)));
    // The brush is drawn last so it lies over the wash and the drop.
    RoundBrush(p, Hex(0x4C9BD8), {6.0f, 15.0f});
}

void Airbrush(ShapePainter& p)
{
    // the spray: a soft mist with droplets thinning out away from the nozzle
    p.Fill(Circle(6.0f, 18.0f, 5.6f), Radial({7.5f, 16.5f}, 6.5f, kRed, Mix(kRed, kWhite, 0.6f)), 0.35f);
    // Thirty droplets placed by Hash, so the layout never changes. r from 0 to 1 sets distance d =
    // 1.2 + 8.5r from the nozzle tip (9, 14.5), and the angle varies by ±0.65 around the inline
    // value. Near droplets are larger and more opaque: r = 0 gives radius 0.9 and opacity 0.95,
    // and r = 1 gives 0.55 and 0.5.
    for (int i = 0; i < 30; ++i) {
        float r = Hash(i, 7), ang = (Hash(i, 11) - 0.5f) * 1.3f + 2.36f;  // towards the lower left
        float d = 1.2f + r * 8.5f;
        p.Fill(Circle(9.0f + d * std::cos(ang), 14.5f + d * std::sin(ang), 0.55f + 0.35f * (1 - r)), kRed, 0.95f - 0.45f * r);
    }
    Axis a = Diagonal({9.0f, 14.5f});
    Shape nozzle = Band(a, 0, 3.2f, 0.6f, 2.0f);
    Shape body = Union(Band(a, 3.0f, 14.0f, 2.2f, 2.2f), Capsule(a.At(13.5f, 0), a.At(14.5f, 0), 2.2f));
    // The paint cup stands on the lit side of the body at t = 6. It has its own axis at 135
    // degrees (up-left) and widens from 1.5 to 2.4.
    Shape cup = Band(Along(a.At(6.0f, -1.5f), 135), 0, 4.8f, 1.5f, 2.4f);
    // The trigger is a short capsule standing out from the lit side at t = 10, from s = -2 to s =
    // -4.
    Shape lever = Capsule(a.At(10.0f, -2.0f), a.At(10.0f, -4.0f), 0.85f);
    Silhouette(p, Union(Union(nozzle, body), Union(cup, lever)));
    Part(p, nozzle, Metal(a, 1.5f, 2.0f));
    Part(p, body, Metal(a, 8, 2.2f));
    Part(p, cup, Linear(a.At(6.0f, -1.5f), kRed, a.At(6.0f, -6.5f), Hex(0xF6B9BC)));
    Part(p, lever, Hex(0x3A4454));
}

void OilBrush(ShapePainter& p)
{
    // a streaky stroke: a flat brush leaves the marks of its hairs
    Shape stroke = Curve({2.5f, 20.0f}, {8, 16.5f}, {13, 22.5f}, {21.5f, 19.0f}, 2.4f, 2.4f);
    p.Fill(Grow(stroke, 0.35f), Mix(kAmber, kInk, 0.45f));
    p.Fill(stroke, Linear({0, 17}, Hex(0xF5C26B), {0, 23}, Hex(0xC97A1E)));
    // Three thin light streaks follow the mark's control points shifted by -1.2, 0 and 1.2 in y,
    // as the marks of separate hairs.
    for (float off : {-1.2f, 0.0f, 1.2f})
        p.Fill(Curve({2.5f, 20.0f + off}, {8, 16.5f + off}, {13, 22.5f + off}, {21.5f, 19.0f + off}, 0.22f, 0.22f),
               Hex(0xFFE2A8), 0.7f);
    Axis a = Diagonal({5.5f, 16.0f});
    const float w = 2.9f;
    // Flat hairs: a band of constant half width 2.9, unlike RoundBrush's tapered polygon.
    Shape hairs = Band(a, 0, 5.2f, w, w);
    Shape ferrule = Band(a, 5, 9, w, 2.2f);
    Shape handle = Union(Band(a, 8.8f, 17.5f, 1.3f, 1.7f), Capsule(a.At(17, 0), a.At(18, 0), 1.7f));
    Silhouette(p, Union(Union(hairs, ferrule), handle));
    Part(p, hairs, Linear(a.At(0.5f, 0), kAmber, a.At(4.5f, 0), kBristle));
    Part(p, ferrule, Metal(a, 7, w));
    Part(p, handle, Across(a, 13, 1.7f, Hex(0xE2B27E), kWoodDark));
}

void PaintTube(ShapePainter& p)
{
    // the worm of paint squeezed out
    Shape blob = Union(Union(Circle(4.5f, 19.8f, 2.3f), Circle(7.6f, 21.0f, 1.8f)), Capsule({4.5f, 19.8f}, {7.6f, 21.0f}, 1.6f));
    // The squeezed paint is two circles joined by a capsule; a small white dot on it reads as
    // gloss.
    IconPiece(p, blob, Radial({4, 19}, 4, Hex(0xF07A7E), kRed));
    p.Fill(Circle(3.9f, 19.0f, 0.7f), kWhite, 0.8f);
    Axis a = Diagonal({6.2f, 16.3f});
    Shape cap = Band(a, 0, 2.8f, 1.5f, 1.5f);
    Shape shoulder = Band(a, 2.6f, 5, 1.5f, 3.6f);
    Shape body = Band(a, 4.8f, 15.5f, 3.6f, 3.9f);
    // The crimp is wider than the body (4.3 against 3.9), so it reads as the flattened end of the
    // tube.
    Shape crimp = Band(a, 15.3f, 17.6f, 4.3f, 4.3f);
    Silhouette(p, Union(Union(cap, shoulder), Union(body, crimp)));
    Part(p, cap, Across(a, 1, 1.5f, Hex(0x59616C), Hex(0x1F2329)));
    Part(p, shoulder, Metal(a, 4, 3.6f));
    Part(p, body, Across(a, 10, 3.9f, kWhite, Hex(0xB7C0CA)));
    // The label band is painted over the white body.
    Part(p, Band(a, 7, 12.5f, 3.7f, 3.8f), Across(a, 10, 3.8f, Hex(0xF07A7E), Hex(0x9E2328)));
    Part(p, crimp, Metal(a, 16.5f, 4.3f));
    // Three thin grooves, 0.18 long, across the crimp.
    for (float t : {15.9f, 16.5f, 17.1f})
        p.Fill(Band(a, t, t + 0.18f, 3.9f, 3.9f), kMetalDark, 0.9f);
}

void Eraser(ShapePainter& p)
{
    // crumbs and a pale track where paint was lifted
    p.Fill(Capsule({3, 21.5f}, {12, 20.5f}, 1.5f), Hex(0xBFC7D1), 0.35f);
    for (Pt c : {Pt{5.2f, 22.4f}, Pt{8.6f, 22.9f}, Pt{3.6f, 19.0f}})
        IconPiece(p, Circle(c.x, c.y, 0.7f), Hex(0xF3A5B5));
    // Tilted only 35 degrees, so the block lies flatter than the diagonal tools.
    Axis a = Along({6.5f, 17.0f}, 35);
    Shape top = Band(a, 0, 15, 3.8f, 3.8f);
    // The side face is the top's s = +3.8 edge copied 2.4 units straight down in screen y. This
    // gives the block its thickness without a second axis.
    Shape side = Polygon({a.At(0, 3.8f), a.At(15, 3.8f), {a.At(15, 3.8f).x, a.At(15, 3.8f).y + 2.4f},
                          {a.At(0, 3.8f).x, a.At(0, 3.8f).y + 2.4f}});
    // The front face is the top's t = 0 end copied 2.4 down the same way.
    Shape front = Polygon({a.At(0, -3.8f), a.At(0, 3.8f), {a.At(0, 3.8f).x, a.At(0, 3.8f).y + 2.4f},
                           {a.At(0, -3.8f).x, a.At(0, -3.8f).y + 2.4f}});
    Silhouette(p, Union(Union(top, side), front));
    Part(p, front, Hex(0xC9566E));
    Part(p, side, Linear(a.At(0, 4), Hex(0xD8667E), a.At(15, 4), Hex(0x2F5E94)));
    // The top is split at t = 7.5 into two halves with their own gradients.
    Part(p, Band(a, 0, 7.5f, 3.8f, 3.8f), Linear(a.At(0, -3), Hex(0xFFC0CC), a.At(0, 3), Hex(0xEE8FA4)));
    Part(p, Band(a, 7.5f, 15, 3.8f, 3.8f), Linear(a.At(8, -3), Hex(0x79AEE6), a.At(8, 3), Hex(0x3C74B4)));
    // The blue half of the side is repainted flat over the side gradient, so the colour change on
    // the side lines up with the one on top at t = 7.5.
    Shape sideBlue = Polygon({a.At(7.5f, 3.8f), a.At(15, 3.8f), {a.At(15, 3.8f).x, a.At(15, 3.8f).y + 2.4f},
                              {a.At(7.5f, 3.8f).x, a.At(7.5f, 3.8f).y + 2.4f}});
    Part(p, sideBlue, Hex(0x2F5E94));
}

// The wide brush of the big brushes, its hairs loaded with paint.
void WideBrush(ShapePainter& p, RGB paint)
{
    // A fixed tip at (11, 12), so every big-brush icon puts its brush in the same place over
    // BigMark.
    Axis a = Diagonal({11.0f, 12.0f});
    const float w = 4.2f;
    // The hair end is slightly skewed (0.4 and 0.2 in from the half width) rather than a plain
    // band.
    Shape hairs = Polygon({a.At(0, -w + 0.4f), a.At(0.3f, w - 0.2f), a.At(4.2f, w), a.At(4.2f, -w)});
    Shape ferrule = Band(a, 4, 7.5f, w, w);
    Shape handle = Union(Band(a, 7.3f, 12.0f, 1.9f, 1.9f), Capsule(a.At(11.5f, 0), a.At(12.3f, 0), 2.2f));
    Silhouette(p, Union(Union(hairs, ferrule), handle));
    Part(p, hairs, Linear(a.At(0.2f, 0), paint, a.At(3.8f, 0), kBristle));
    Part(p, ferrule, Metal(a, 6, w));
    // A thin dark groove across the ferrule.
    p.Fill(Band(a, 5.6f, 5.9f, w - 0.6f, w - 0.6f), kMetalDark, 0.8f);
    Part(p, handle, Across(a, 10, 2.2f, Hex(0xE2B27E), kWoodDark));
}

// The broad band a big brush lays, under its brush.
Shape BigMark() { return Curve({3.0f, 17.5f}, {7.5f, 14.5f}, {12.0f, 21.0f}, {17.5f, 18.0f}, 3.1f, 3.1f); }

void BigPaint(ShapePainter& p)
{
    Shape m = BigMark();
    p.Fill(Grow(m, 0.35f), Mix(kAmber, kInk, 0.45f));
    p.Fill(m, Linear({0, 14}, Hex(0xF8C877), {0, 22}, Hex(0xD4821C)));
    WideBrush(p, kAmber);
}

void BigWet(ShapePainter& p)
{
    Shape m = BigMark();
    p.Fill(m, Hex(0x6FB0E3), 0.6f);
    p.Fill(Edge(m, 0.9f), Hex(0x2E78BC), 0.75f);
    // A translucent white sheen on the wet band.
    p.Fill(Ellipse(9.0f, 18.0f, 2.6f, 1.2f, -20), kWhite, 0.45f);
    IconPiece(p, Union(Circle(5.2f, 22.5f, 1.1f), Polygon({{5.2f, 20.2f}, {6.2f, 22.2f}, {4.2f, 22.2f}})), Hex(0x6FB0E3));
    WideBrush(p, Hex(0x4C9BD8));
}

void BigTransparent(ShapePainter& p)
{
    // two see-through bands crossing: where they meet, the colours mix
    Shape m = BigMark();
    Shape other = Curve({2.5f, 22.5f}, {6.0f, 20.0f}, {9.5f, 12.0f}, {13.5f, 10.0f}, 2.4f, 2.4f);
    // Red goes down first and blue over it, both at 0.45, so where the bands cross both colours
    // show.
    p.Fill(other, kRed, 0.45f);
    p.Fill(m, kBlue, 0.45f);
    p.Fill(Edge(m, 0.6f), kBlue, 0.5f);
    p.Fill(Edge(other, 0.6f), kRed, 0.5f);
    WideBrush(p, Hex(0x9C6FD0));
}

void BigThick(ShapePainter& p)
{
    // raised paint: ridges of light along a heavy band
    Shape m = BigMark();
    p.Fill(Grow(m, 0.35f), Mix(kGreen, kInk, 0.5f));
    p.Fill(m, Linear({0, 14}, Hex(0x7FCB93), {0, 22}, Hex(0x2F7C4A)));
    // Three light ridges that taper from 0.35 to 0.25 and follow the mark's path at shifted
    // heights.
    for (float off : {-1.6f, 0.2f, 1.8f})
        p.Fill(Curve({3.5f, 17.5f + off}, {7.5f, 14.5f + off}, {12.0f, 21.0f + off}, {17.0f, 18.0f + off}, 0.35f, 0.25f),
               Hex(0xD9F2DF), 0.8f);
    WideBrush(p, kGreen);
}

// ---- retouch tools ----

void Blur(ShapePainter& p)
{
    // The triangle's apex is at (12, 2). Its base at y = 13.2 runs from x 5.8 to 18.2, inside the
    // circle's width there (about 5.7 to 18.3), so the union has no notch.
    Shape drop = Union(Circle(12, 15.2f, 6.6f), Polygon({{12, 2.0f}, {18.2f, 13.2f}, {5.8f, 13.2f}}));
    IconPiece(p, drop, Radial({10, 12}, 9, Hex(0xEEF6FC), Hex(0x7FA9CF)));
    // The highlight is clipped to the drop so it cannot spill past the outline.
    p.Fill(Intersect(Ellipse(9.3f, 13.3f, 1.6f, 3.0f, 25), drop), kWhite, 0.85f);
}

void Sharpen(ShapePainter& p)
{
    Shape cone = Polygon({{12, 2.0f}, {19.5f, 20.5f}, {4.5f, 20.5f}});
    Silhouette(p, cone);
    // The cone is split at x = 12: a light gradient on the left half and a dark one on the right.
    Part(p, Polygon({{12, 2.0f}, {12, 20.5f}, {4.5f, 20.5f}}), Linear({5, 12}, Hex(0xF4F7FA), {12, 12}, Hex(0xC4CDD7)));
    Part(p, Polygon({{12, 2.0f}, {19.5f, 20.5f}, {12, 20.5f}}), Linear({12, 12}, Hex(0x9AA6B3), {19, 12}, Hex(0x5C6878)));
    // Along at 90 degrees points straight up from the base centre, so this band is a 0.5-wide line
    // from y 20.5 up to 2, clipped to the cone along its ridge.
    p.Fill(Intersect(cone, Band(Along({12, 20.5f}, 90), 0, 18.5f, 0.25f, 0.25f)), kInk, 0.6f);
}

void Highlighter(ShapePainter& p)
{
    // Eight rays 45 degrees apart, each a capsule from radius 6.9 to 10 around (12, 12). Each is
    // its own IconPiece and so gets its own outline.
    for (int i = 0; i < 8; ++i) {
        float ang = i * kPi / 4;
        Pt a{12 + 6.9f * std::cos(ang), 12 + 6.9f * std::sin(ang)}, b{12 + 10.0f * std::cos(ang), 12 + 10.0f * std::sin(ang)};
        IconPiece(p, Capsule(a, b, 1.05f), Hex(0xF6B93B));
    }
    IconPiece(p, Circle(12, 12, 5.3f), Radial({10.5f, 10.5f}, 7, Hex(0xFFF6C8), Hex(0xF2A81D)));
}

void Darkener(ShapePainter& p)
{
    // A crescent: the disc minus a disc of radius 7.2 centred up and to the right.
    Shape moon = Subtract(Circle(11.5f, 12.5f, 8.6f), Circle(16.0f, 9.0f, 7.2f));
    IconPiece(p, moon, Linear({4, 6}, Hex(0x6F7F99), {14, 20}, Hex(0x26324A)));
    IconPiece(p, Star(18.5f, 16.5f, 2.9f, 1.25f), Hex(0x3B4A66));
    IconPiece(p, Star(19.0f, 5.0f, 1.9f, 0.8f), Hex(0x3B4A66));
}

void Clone(ShapePainter& p)
{
    Shape knob = Circle(12, 5.2f, 3.4f);
    Shape neck = Box(10.3f, 7.5f, 13.7f, 12.4f);
    Shape block = Box(4.5f, 12.0f, 19.5f, 17.6f, 1.2f);
    Shape pad = Box(5.0f, 17.4f, 19.0f, 19.8f, 0.5f);
    // Knob, neck, block and pad share one silhouette. The block's rounded box overlaps the pad,
    // which is painted last and shows as the stamp's face.
    Silhouette(p, Union(Union(knob, neck), Union(block, pad)));
    Part(p, knob, Radial({11, 4}, 4.5f, Hex(0xE9BE8C), kWoodDark));
    Part(p, neck, Linear({10.3f, 0}, Hex(0xE2B27E), {13.7f, 0}, kWoodDark));
    Part(p, block, Linear({0, 12}, Hex(0xE2B27E), {0, 17.6f}, Hex(0xA86A33)));
    Part(p, pad, Hex(0xB72E36));
    // the print it leaves
    p.Fill(Box(5.5f, 21.2f, 18.5f, 22.6f, 0.6f), kRed, 0.55f);
}

void RedEye(ShapePainter& p)
{
    // The eye is the lens where two circles of radius 13, 19 apart vertically, overlap. It spans y
    // 8.5 to 15.5, and at y = 12 it spans x about 3.1 to 20.9.
    Shape eye = Intersect(Circle(12, 21.5f, 13.0f), Circle(12, 2.5f, 13.0f));
    IconPiece(p, eye, Linear({12, 6}, kWhite, {12, 18}, Hex(0xDDE3EA)));
    // The iris is clipped to the eye shrunk by 0.5, so it and its own ink rim stay inside the
    // eye's outline.
    Shape iris = Intersect(Circle(12, 12, 5.0f), Grow(eye, -0.5f));
    p.Fill(Grow(iris, 0.45f), kInk);
    p.Fill(iris, Radial({12, 12}, 5, Hex(0xF2555A), Hex(0x8E1B21)));
    p.Fill(Circle(12, 12, 2.1f), Hex(0x1A1214));
    p.Fill(Circle(10.5f, 10.3f, 1.1f), kWhite);
    // Five lashes, x from 5.5 to 18.5 in steps of 3.25. The middle one starts highest (y 6.6) and
    // the outer ones 1.8 lower. Each leans outwards by (i - 2) × 0.6.
    for (int i = 0; i < 5; ++i) {
        float x = 5.5f + i * 3.25f;
        float y = 6.6f + std::fabs(i - 2) * 0.9f;
        p.Fill(Capsule({x, y}, {x + (i - 2) * 0.6f, y - 2.6f}, 0.5f), kInk);
    }
}

void Stamp(ShapePainter& p)
{
    Shape wand = Capsule({3.5f, 20.5f}, {14.5f, 9.5f}, 1.25f);
    Silhouette(p, wand);
    Part(p, wand, Hex(0x262A31));
    // The last stretch of the wand is repainted white to make its tip.
    Part(p, Capsule({12.2f, 11.8f}, {14.5f, 9.5f}, 1.25f), kWhite);
    IconPiece(p, Star(17.5f, 6.5f, 5.4f, 2.3f, 8), Radial({16.5f, 5.5f}, 6, Hex(0xFFF3B0), Hex(0xF2A81D)));
    // Two sparkles, each a cross of two short capsules.
    for (Pt s : {Pt{8.5f, 6.5f}, Pt{20.5f, 14.5f}}) {
        p.Fill(Capsule({s.x - 1.6f, s.y}, {s.x + 1.6f, s.y}, 0.45f), kBlue);
        p.Fill(Capsule({s.x, s.y - 1.6f}, {s.x, s.y + 1.6f}, 0.45f), kBlue);
    }
}

void Text(ShapePainter& p)
{
    Shape t = Polygon({{4.0f, 3.0f}, {20.0f, 3.0f}, {20.0f, 8.2f}, {18.6f, 8.2f}, {17.6f, 5.6f}, {13.6f, 5.6f},
                       {13.6f, 18.4f}, {16.0f, 19.4f}, {16.0f, 21.0f}, {8.0f, 21.0f}, {8.0f, 19.4f}, {10.4f, 18.4f},
                       {10.4f, 5.6f}, {6.4f, 5.6f}, {5.4f, 8.2f}, {4.0f, 8.2f}});
    // Gets the shadow but no ink outline; the dark letter needs none.
    p.Shadow(t, 0.8f, 1.1f, 1.8f, kInk, 0.2f);
    p.Fill(t, Linear({0, 3}, Hex(0x3C4A60), {0, 21}, kInk));
}

// ---- fills, picking, selection, navigation ----

void Bucket(ShapePainter& p)
{
    // a pail tipped to the left, pouring its paint into a puddle
    Axis a = Along({15.0f, 18.0f}, 130);
    // At 130 degrees the axis runs up-left from the base at (15, 18), so the pail tips left and
    // its mouth sits at t = 10, about (8.6, 10.3).
    Shape pail = Band(a, 0, 10, 3.6f, 5.0f);
    Pt mouthAt = a.At(10, 0);
    Shape mouth = Ellipse(mouthAt.x, mouthAt.y, 5.0f, 1.7f, -40);
    Shape handle = Curve(a.At(7.5f, -4.6f), a.At(15.5f, -6.5f), a.At(15.5f, 6.5f), a.At(7.5f, 4.6f), 0.6f, 0.6f);
    // The handle is drawn before the pail so the pail covers its ends. It is not in the
    // silhouette, so it gets its own ink rim grown by 0.5.
    p.Fill(Grow(handle, 0.5f), kInk);
    p.Fill(handle, kMetalDark);
    Silhouette(p, Union(pail, mouth));
    Part(p, pail, Across(a, 5, 5, kMetalLight, kMetalDark));
    Part(p, mouth, Radial(mouthAt, 5, Hex(0x6FB0E3), Hex(0x245A95)));
    Pt lip = a.At(10.3f, -4.6f);
    // The pour leaves the rim at t = 10.3 on the lit side and curves down into a puddle ellipse,
    // all outlined as one piece.
    Shape pour = Union(Curve(lip, {lip.x - 2.0f, lip.y + 0.5f}, {5.0f, 15.0f}, {5.0f, 19.5f}, 1.5f, 1.1f),
                       Ellipse(6.0f, 20.8f, 4.8f, 1.8f));
    IconPiece(p, pour, Linear({0, 10}, Hex(0x6FB0E3), {0, 22}, kBlue));
    p.Fill(Ellipse(4.8f, 20.3f, 1.6f, 0.5f), kWhite, 0.6f);
}

void Eyedropper(ShapePainter& p)
{
    IconPiece(p, Union(Circle(3.8f, 21.2f, 1.5f), Polygon({{3.8f, 18.3f}, {5.2f, 20.8f}, {2.4f, 20.8f}})), kRed);
    Axis a = Diagonal({5.2f, 17.6f});
    Shape glass = Band(a, 0, 10, 0.55f, 1.35f);
    Shape collar = Band(a, 9.6f, 12.0f, 2.1f, 2.1f);
    Shape bulb = Union(Band(a, 11.8f, 16.0f, 2.0f, 2.5f), Circle(a.At(16.0f, 0).x, a.At(16.0f, 0).y, 2.5f));
    Silhouette(p, Union(Union(glass, collar), bulb));
    Part(p, glass, Across(a, 5, 1.35f, kWhite, Hex(0xC7D3DF)));
    // The red liquid inside the glass's first 5.5 units.
    Part(p, Band(a, 0, 5.5f, 0.5f, 1.0f), kRed);
    Part(p, collar, Metal(a, 11, 2.1f));
    Part(p, bulb, Across(a, 15, 2.5f, Hex(0x5C6776), Hex(0x1C222A)));
}

void MarchingAnts(ShapePainter& p, const Shape& outline)
{
    // The outline's edge band is 1.7 wide. A white band 0.25 wider goes under it so the gaps
    // between dashes show white.
    Shape edge = Edge(outline, 1.7f);
    p.Fill(Grow(edge, 0.25f), kWhite);
    // dashes: the edge cut by diagonal stripes
    Shape stripes = [](float x, float y) {
        // v runs from 0 to 5 along lines of constant x + y, and the returned value changes sign at
        // v = 0 and v = 2.5. This splits each 5-unit period into two equal stripes.
        float v = std::fmod(std::fabs(x + y), 5.0f);
        return std::fabs(v - 1.25f) - 1.25f;
    };
    p.Fill(Intersect(edge, stripes), kInk);
}

void Selection(ShapePainter& p)
{
    // A translucent fill, then the dashed outline over the same box.
    p.Fill(Box(3.5f, 4.5f, 20.5f, 19.5f), kSky, 0.28f);
    MarchingAnts(p, Box(3.5f, 4.5f, 20.5f, 19.5f));
}

// The four-way arrow of moving.
Shape MoveArrows(float cx, float cy, float r)
{
    // Two bars, each shortened 1.5 at both ends, with four triangular heads whose tips lie at
    // distance r. For centre (14.5, 15) and r = 7.8 the tips are at y 7.2 and 22.8 and at x 6.7
    // and 22.3.
    Shape s = Union(Box(cx - r + 1.5f, cy - 0.9f, cx + r - 1.5f, cy + 0.9f), Box(cx - 0.9f, cy - r + 1.5f, cx + 0.9f, cy + r - 1.5f));
    s = Union(s, Polygon({{cx, cy - r}, {cx + 2.6f, cy - r + 2.8f}, {cx - 2.6f, cy - r + 2.8f}}));
    s = Union(s, Polygon({{cx, cy + r}, {cx + 2.6f, cy + r - 2.8f}, {cx - 2.6f, cy + r - 2.8f}}));
    s = Union(s, Polygon({{cx - r, cy}, {cx - r + 2.8f, cy - 2.6f}, {cx - r + 2.8f, cy + 2.6f}}));
    s = Union(s, Polygon({{cx + r, cy}, {cx + r - 2.8f, cy - 2.6f}, {cx + r - 2.8f, cy + 2.6f}}));
    return s;
}

void MoveLayer(ShapePainter& p)
{
    // The back layer first, then the front layer overlapping its lower left.
    IconPiece(p, Box(7.5f, 2.5f, 21.0f, 14.0f, 1.0f), Linear({7, 2}, Hex(0xDCE6F1), {21, 14}, Hex(0xB4C4D6)));
    IconPiece(p, Box(3.0f, 7.0f, 16.5f, 18.5f, 1.0f), Linear({3, 7}, kWhite, {16, 18}, Hex(0xD5DEE8)));
    Shape arrows = MoveArrows(14.5f, 15.0f, 7.8f);
    // A white halo grown 0.9, then the arrows grown 0.2, which leaves a 0.7-wide white rim that
    // separates the arrows from the layers.
    p.Fill(Grow(arrows, 0.9f), kWhite);
    p.Fill(Grow(arrows, 0.2f), kBlue);
}

void Hand(ShapePainter& p)
{
    Shape palm = Box(6.8f, 10.5f, 18.4f, 21.5f, 3.8f);
    Shape fingers = Union(Union(Capsule({8.6f, 11}, {8.6f, 4.6f}, 1.4f), Capsule({11.6f, 11}, {11.6f, 2.8f}, 1.45f)),
                          Union(Capsule({14.6f, 11}, {14.6f, 3.6f}, 1.4f), Capsule({17.3f, 12}, {17.3f, 6.4f}, 1.3f)));
    Shape thumb = Capsule({8.2f, 16.2f}, {3.6f, 11.4f}, 1.55f);
    Shape hand = Union(Union(palm, fingers), thumb);
    Silhouette(p, hand);
    Part(p, hand, Linear({4, 3}, Hex(0xFBE0C6), {18, 21}, Hex(0xE0A77A)));
    // Three thin lines mark the gaps between the fingers.
    for (float x : {10.1f, 13.1f, 16.0f})
        p.Fill(Capsule({x, 7.5f}, {x, 11.5f}, 0.28f), Hex(0xB9784B), 0.8f);
}

void Zoom(ShapePainter& p) { Magnifier(p, 0); }

// ---- picture commands ----

void NewPicture(ShapePainter& p)
{
    PageIcon(p, 4.5f, 2.5f, 19.5f, 21.5f);
    // A star at the page's upper left, over the page.
    IconPiece(p, Star(7.0f, 6.0f, 4.6f, 2.0f), Radial({6.5f, 5.5f}, 5, Hex(0xFFF3B0), Hex(0xF2A81D)));
}

// The back of a folder, with a tab along its top left.
Shape FolderBack() { return Polygon({{2.5f, 5.0f}, {9.0f, 5.0f}, {11.0f, 7.2f}, {20.5f, 7.2f}, {20.5f, 19.5f}, {2.5f, 19.5f}}); }

void Open(ShapePainter& p)
{
    IconPiece(p, FolderBack(), Linear({0, 5}, Hex(0xE9A93E), {0, 19}, Hex(0xB9741B)));
    // The page is drawn between the back and the front so it sticks out of the open folder.
    PageIcon(p, 6.0f, 4.0f, 17.5f, 15.5f);
    Shape front = Polygon({{5.0f, 10.5f}, {22.5f, 10.5f}, {19.5f, 19.5f}, {2.5f, 19.5f}});
    IconPiece(p, front, Linear({0, 10}, Hex(0xFFD27A), {0, 19}, Hex(0xE39A2E)));
}

void Floppy(ShapePainter& p)
{
    Shape disk = Polygon({{3.0f, 3.0f}, {18.5f, 3.0f}, {21.0f, 5.5f}, {21.0f, 21.0f}, {3.0f, 21.0f}});
    IconPiece(p, disk, Linear({3, 3}, Hex(0x4F86C4), {21, 21}, Hex(0x234F83)));
    // The axis points straight up from (12, 9.5), so n is (1, 0) and Metal runs its gradient
    // across x from 7 (light) to 17 (dark), the shutter's full width.
    IconPiece(p, Box(7.0f, 3.0f, 17.0f, 9.5f, 0.4f), Metal(Along({12, 9.5f}, 90), 3, 5));
    // The slot in the metal shutter.
    p.Fill(Box(13.6f, 4.3f, 15.6f, 8.2f), Hex(0x3A4454));
    IconPiece(p, Box(5.5f, 12.5f, 18.5f, 21.0f, 0.8f), Linear({0, 12}, kWhite, {0, 21}, Hex(0xDCE2E9)));
    // Two grey lines on the label.
    for (float y : {15.0f, 17.5f})
        p.Fill(Box(7.5f, y, 16.5f, y + 0.7f), Hex(0x9AA7B6));
}

// Draws the same art as the floppy alone.
void Save(ShapePainter& p) { Floppy(p); }

void SaveAs(ShapePainter& p)
{
    Floppy(p);
    // A shorter pencil without band or rubber, lying over the floppy's lower right.
    Axis a = Diagonal({12.5f, 20.5f});
    const float w = 1.9f;
    Shape point = Band(a, 0, 3.5f, 0.05f, w);
    Shape body = Band(a, 3.5f, 11.5f, w, w);
    Silhouette(p, Union(point, body));
    Part(p, point, Across(a, 2, w, Hex(0xF6DDB8), Hex(0xC99A64)));
    Part(p, Band(a, 0, 1.4f, 0.05f, 0.75f), Hex(0x3A3F47));
    Part(p, body, Across(a, 7, w, Hex(0xFFD85A), Hex(0xD9961A)));
}

// A round badge in the lower-right corner with a glyph on it.
void CrossBadge(ShapePainter& p, float cx, float cy)
{
    // The disc's gradient is centred up-left of the badge centre; two white capsules crossing at
    // the centre make the X.
    IconPiece(p, Circle(cx, cy, 5.0f), Radial({cx - 1.5f, cy - 1.5f}, 6, Hex(0xF07A7E), Hex(0xA5232A)));
    p.Fill(Capsule({cx - 2.1f, cy - 2.1f}, {cx + 2.1f, cy + 2.1f}, 0.85f), kWhite);
    p.Fill(Capsule({cx + 2.1f, cy - 2.1f}, {cx - 2.1f, cy + 2.1f}, 0.85f), kWhite);
}

void ClosePicture(ShapePainter& p)
{
    PageIcon(p, 3.5f, 2.5f, 17.5f, 20.5f);
    CrossBadge(p, 16.5f, 16.5f);
}

// A curved arrow turning from right to left (undo); mirrored for redo.
void TurnArrow(ShapePainter& p, bool mirror)
{
    // Mirrors only x, about x = 12: the head tip at 2.8 moves to 21.2.
    auto X = [&](float x) { return mirror ? 24 - x : x; };
    Shape arc = Curve({X(20.0f), 19.0f}, {X(21.0f), 10.5f}, {X(14.5f), 7.0f}, {X(8.5f), 8.5f}, 1.9f, 1.9f);
    Shape head = Polygon({{X(2.8f), 9.6f}, {X(10.2f), 3.6f}, {X(10.6f), 14.8f}});
    Shape arrow = Union(arc, head);
    Silhouette(p, arrow);
    // The gradient runs straight down at x = 12, so mirroring leaves it unchanged.
    Part(p, arrow, Linear({12, 3}, Hex(0x6FA6DE), {12, 20}, Hex(0x245A95)));
}

void Undo(ShapePainter& p) { TurnArrow(p, false); }
void Redo(ShapePainter& p) { TurnArrow(p, true); }
void ZoomIn(ShapePainter& p) { Magnifier(p, 1); }
void ZoomOut(ShapePainter& p) { Magnifier(p, -1); }

// "1:1": drawn as shapes so that it stays crisp at button size.
void ActualSize(ShapePainter& p)
{
    IconPiece(p, Box(2.0f, 4.0f, 22.0f, 20.0f, 2.0f), Linear({0, 4}, kWhite, {0, 20}, Hex(0xDDE3EA)));
    // Draws one digit at x: a 2.2-wide stem from y 7.5 to 16.8, a slanted flag to its left, and a
    // base bar from x - 1.6 to x + 3.8.
    auto one = [&](float x) {
        Shape s = Union(Box(x, 7.5f, x + 2.2f, 16.8f), Polygon({{x, 7.5f}, {x + 2.2f, 7.5f}, {x - 1.8f, 10.4f}, {x - 1.8f, 9.0f}}));
        p.Fill(Union(s, Box(x - 1.6f, 15.4f, x + 3.8f, 16.8f)), kInk);
    };
    one(6.6f);
    one(16.0f);
    // The two colon dots sit between the digits, from x 11 to 13.
    p.Fill(Box(11.0f, 9.0f, 13.0f, 11.0f, 0.4f), kInk);
    p.Fill(Box(11.0f, 13.6f, 13.0f, 15.6f, 0.4f), kInk);
}

void Preferences(ShapePainter& p)
{
    Shape gear = Circle(12, 12, 6.6f);
    // Eight teeth at radius 7.5, 45 degrees apart, each a box rotated -i × 45 degrees so it lines
    // up with its ray.
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, TurnedBox(12 + 7.5f * std::cos(i * kPi / 4), 12 + 7.5f * std::sin(i * kPi / 4), 4.0f, 3.6f,
                                     -i * 45.f, 0.6f));
    // The hole is cut after the teeth are added so the union cannot fill it back in.
    gear = Subtract(gear, Circle(12, 12, 2.8f));
    IconPiece(p, gear, Linear({4, 4}, Hex(0xC9D2DC), {20, 20}, Hex(0x5E6B7B)));
    // A thin translucent white ring around the hole.
    p.Fill(Edge(Circle(12, 12, 4.6f), 0.6f), kWhite, 0.5f);
}

void Recent(ShapePainter& p)
{
    PageIcon(p, 2.5f, 2.0f, 15.5f, 18.0f);
    // Three grey text lines on the page, under the clock.
    for (float y : {8.0f, 10.5f, 13.0f})
        p.Fill(Box(5.0f, y, 12.0f, y + 0.9f), Hex(0x9AA7B6));
    Shape face = Circle(15.5f, 15.5f, 6.5f);
    IconPiece(p, face, Radial({14, 14}, 7, kWhite, Hex(0xD5DEE8)));
    // The minute hand points straight up; the hour hand points to the lower right.
    p.Fill(Capsule({15.5f, 15.5f}, {15.5f, 11.4f}, 0.75f), kInk);
    p.Fill(Capsule({15.5f, 15.5f}, {18.4f, 16.8f}, 0.75f), kInk);
    p.Fill(Circle(15.5f, 15.5f, 1.0f), kRed);
}

void Print(ShapePainter& p)
{
    // The input paper is drawn first, so the printer body covers its lower half.
    IconPiece(p, Box(6.5f, 2.5f, 17.5f, 10.0f, 0.4f), kWhite);
    Shape body = Box(2.5f, 8.5f, 21.5f, 17.5f, 2.0f);
    IconPiece(p, body, Linear({0, 8}, Hex(0xB9C4D0), {0, 17.5f}, Hex(0x66738A)));
    p.Fill(Circle(18.5f, 11.5f, 0.9f), kGreen);
    // fold 0 gives a plain rectangle for the output sheet.
    IconPiece(p, Page(6.5f, 14.0f, 17.5f, 22.0f, 0), kWhite);
    for (float y : {16.5f, 18.8f})
        p.Fill(Box(8.5f, y, 15.5f, y + 0.8f), Hex(0x9AA7B6));
    // An ink slot bar across the top of the output sheet.
    p.Fill(Box(5.0f, 13.2f, 19.0f, 14.2f), kInk);
}

void Exit(ShapePainter& p)
{
    // A ring 2.6 wide with a wedge from the centre (12, 13) removed at the top. That leaves the
    // gap the vertical bar rises through.
    Shape ring = Subtract(Edge(Circle(12, 13, 7.6f), 2.6f), Polygon({{12, 13}, {6.5f, 1.0f}, {17.5f, 1.0f}}));
    Shape bar = Capsule({12, 3.5f}, {12, 12.0f}, 1.4f);
    Silhouette(p, Union(ring, bar));
    Part(p, Union(ring, bar), Linear({12, 4}, Hex(0xF07A7E), {12, 21}, Hex(0xA5232A)));
}

// ---- shape modes of the brush tools ----

void ShapeFree(ShapePainter& p)
{
    // The shape-mode glyphs are plain ink fills with no shadow or outline.
    p.Fill(Curve({3.5f, 16.5f}, {7.0f, 2.0f}, {13.0f, 24.5f}, {20.5f, 7.0f}, 1.3f, 1.3f), kInk);
}
void ShapeLine(ShapePainter& p) { p.Fill(Capsule({4.0f, 19.5f}, {20.0f, 4.5f}, 1.3f), kInk); }
void ShapeRectangle(ShapePainter& p) { p.Fill(Edge(Box(4.0f, 6.0f, 20.0f, 18.0f), 2.4f), kInk); }
void ShapeEllipse(ShapePainter& p) { p.Fill(Edge(Ellipse(12, 12, 8.5f, 6.4f), 2.4f), kInk); }
void ShapeStar(ShapePainter& p) { p.Fill(Edge(Star(12, 12.8f, 9.4f, 4.0f), 2.0f), kInk); }
void ShapeTriangle(ShapePainter& p) { p.Fill(Edge(Polygon({{12, 3.8f}, {20.5f, 19.0f}, {3.5f, 19.0f}}), 2.2f), kInk); }

// ---- fill kinds ----

RGB Rainbow(float t)
{
    // Seven stops, the last repeating the first, so the colours close into a loop.
    static const uint32_t stops[] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x5E35B1, 0xE53935};
    // Wraps any t, negative included, into [0, 1) and scales by 6. For example t = -0.25 becomes
    // 0.75 and then 4.5, i = 4, halfway from stops[4] to stops[5].
    t = std::fmod(std::fmod(t, 1.f) + 1.f, 1.f) * 6;
    int i = int(t);
    // i runs from 0 to 5, so stops[i + 1] stays within the seven stops.
    return Mix(Hex(stops[i]), Hex(stops[i + 1]), t - float(i));
}

Shape Swatch() { return Box(3.0f, 3.0f, 21.0f, 21.0f, 2.0f); }

// Reuses the bucket art.
void FillPlain(ShapePainter& p) { Bucket(p); }
void FillLinear(ShapePainter& p) { IconPiece(p, Swatch(), Linear({3, 12}, kInk, {21, 12}, kWhite)); }
void FillRainbowLinear(ShapePainter& p)
{
    // x from 3 to 21 maps to t from 0 to 0.85, so the right edge stops short of wrapping back to
    // the first colour.
    IconPiece(p, Swatch(), [](float x, float) { return Rainbow((x - 3) / 18 * 0.85f); });
}
void FillRainbowRound(ShapePainter& p)
{
    // Rings by distance from the centre. A corner, about 12.7 away, reaches t of about 0.98,
    // nearly back to the first colour.
    IconPiece(p, Swatch(), [](float x, float y) { return Rainbow(std::hypot(x - 12, y - 12) / 11 * 0.85f); });
}

// ---- selection kinds ----

void SelectRect(ShapePainter& p) { Selection(p); }
void SelectEllipse(ShapePainter& p)
{
    Shape e = Ellipse(12, 12, 9.0f, 7.0f);
    p.Fill(e, kSky, 0.28f);
    MarchingAnts(p, e);
}
void SelectMagic(ShapePainter& p)
{
    // A blob of two overlapping shapes; its translucent fill and dashed outline come before the
    // wand so the wand lies over them.
    Shape blob = Union(Circle(14.5f, 9.5f, 5.5f), Ellipse(16.0f, 15.5f, 5.0f, 3.5f));
    p.Fill(blob, kSky, 0.28f);
    MarchingAnts(p, blob);
    Shape wand = Capsule({2.5f, 21.5f}, {10.0f, 14.0f}, 1.15f);
    Silhouette(p, wand);
    Part(p, wand, Hex(0x262A31));
    // The last stretch of the wand is repainted white to make its tip.
    Part(p, Capsule({8.4f, 15.6f}, {10.0f, 14.0f}, 1.15f), kWhite);
    IconPiece(p, Star(11.0f, 12.8f, 3.2f, 1.4f), Hex(0xF6C744));
}
void SelectLasso(ShapePainter& p)
{
    // Only the dashed loop, without the translucent fill the other selection kinds use, plus an
    // ink tail.
    Shape loop = Ellipse(13.0f, 9.5f, 8.5f, 5.8f, -10);
    MarchingAnts(p, loop);
    Shape tail = Curve({7.0f, 14.0f}, {5.0f, 17.0f}, {9.0f, 19.0f}, {5.5f, 22.5f}, 0.9f, 0.9f);
    p.Fill(tail, kInk);
}

// ---- the colour box ----

void SwapColours(ShapePainter& p)
{
    Shape arc = Curve({4.0f, 8.5f}, {13.0f, 2.5f}, {20.0f, 6.0f}, {19.5f, 15.5f}, 1.1f, 1.1f);
    // Arrow heads at both ends of one arc, filled with it in one ink pass.
    Shape heads = Union(Polygon({{1.2f, 8.8f}, {6.6f, 4.2f}, {6.8f, 12.8f}}), Polygon({{19.5f, 21.5f}, {15.0f, 14.5f}, {24.0f, 14.8f}}));
    p.Fill(Union(arc, heads), kInk);
}

void DefaultColours(ShapePainter& p)
{
    // The back square first; the dark square drawn after overlaps it in front at the upper left.
    IconPiece(p, Box(9.0f, 9.0f, 21.0f, 21.0f, 1.0f), kWhite);
    IconPiece(p, Box(3.0f, 3.0f, 15.0f, 15.0f, 1.0f), Hex(0x101214));
}

}  // namespace

IconArt FindIconArt(const std::string& name)
{
    // A function-local static, built once on the first call and then shared by every lookup. Keys
    // are exact and case-sensitive, and several differ from the function names (lighten maps to
    // Highlighter, bigclear to BigTransparent).
    static const std::map<std::string, IconArt> art = {
        {"pencil", Pencil},       {"charcoal", Charcoal},
        {"chalk", Chalk},         {"marker", Marker},
        {"brush", Brush},         {"airbrush", Airbrush},
        {"oilbrush", OilBrush},   {"tube", PaintTube},
        {"watercolour", Watercolour}, {"eraser", Eraser},
        {"bigpaint", BigPaint},   {"bigwet", BigWet},
        {"bigclear", BigTransparent}, {"bigthick", BigThick},
        {"blur", Blur},           {"sharpen", Sharpen},
        {"lighten", Highlighter}, {"darken", Darkener},
        {"clone", Clone},         {"redeye", RedEye},
        {"stamp", Stamp},         {"text", Text},
        {"bucket", Bucket},       {"dropper", Eyedropper},
        {"select", Selection},    {"movelayer", MoveLayer},
        {"hand", Hand},           {"zoom", Zoom},
        {"new", NewPicture},      {"open", Open},
        {"save", Save},           {"saveas", SaveAs},
        {"close", ClosePicture},  {"undo", Undo},
        {"redo", Redo},           {"zoomin", ZoomIn},
        {"zoomout", ZoomOut},     {"actual", ActualSize},
        {"prefs", Preferences},   {"recent", Recent},
        {"print", Print},         {"exit", Exit},
        {"shfree", ShapeFree},    {"shline", ShapeLine},
        {"shrect", ShapeRectangle}, {"shellipse", ShapeEllipse},
        {"shstar", ShapeStar},    {"shtri", ShapeTriangle},
        {"hfill", FillPlain},     {"lfill", FillLinear},
        {"rlfill", FillRainbowLinear}, {"rfill", FillRainbowRound},
        {"selrect", SelectRect},  {"selellipse", SelectEllipse},
        {"selmagic", SelectMagic}, {"sellasso", SelectLasso},
        {"swap", SwapColours},    {"defcolours", DefaultColours},
    };
    auto it = art.find(name);
    // An unknown name gives a null IconArt, so callers must check before drawing.
    return it == art.end() ? nullptr : it->second;
}

}  // namespace assets
