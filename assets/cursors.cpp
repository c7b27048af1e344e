// The tool cursors under cursor\, 32 × 32 with alpha.  Each is drawn as the tool itself in the
// program's colours, with a dark outline and a pale halo so it reads over any paint, and its hotspot
// where the tool touches the picture: the point of a pencil or brush, the centre of a lens, the tip
// of an arrow.  The drawing tools lie along the same diagonal, their tip at the lower left.
#include <cmath>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/cursor_file.h"
#include "assets/sprite.h"

namespace assets {
namespace {

constexpr int kSide = 32;
constexpr float kPi = 3.14159265f;

const RGBA kInk = Opaque(Hex(0x1F2A3A));
const RGBA kWhite = Opaque(Hex(0xFFFFFF));
const RGBA kWood = Opaque(Hex(0xE0AE72));
const RGBA kSteel = Opaque(Hex(0xB9C4CF));
const RGBA kBlue = Opaque(Hex(0x2F6FB2));
const RGBA kRed = Opaque(Hex(0xC8353A));
const RGBA kOrange = Opaque(Hex(0xE8A33D));
const RGBA kGreen = Opaque(Hex(0x3E9A5B));
const RGBA kYellow = Opaque(Hex(0xF2C230));

struct Part {
    Shape shape;
    Tint paint;
};

Tint Plain(RGBA c)
{
    return [c](float, float) { return c; };
}

// Light from the upper left across a part: lighter on one side of the frame's axis.
Tint Rounded(RGBA c, const Frame& f)
{
    return [c, f](float x, float y) {
        float ca = std::cos(f.angle), sa = std::sin(f.angle);
        float v = -(x - f.origin.x) * sa + (y - f.origin.y) * ca;  // across the axis
        float k = std::clamp(-v * 0.09f, -0.25f, 0.35f);
        RGB base{c.r, c.g, c.b};
        RGB lit = k > 0 ? Mix(base, Hex(0xFFFFFF), k) : Mix(base, Hex(0x000000), -k);
        return Opaque(lit, c.a);
    };
}

// The tool's outline in its frame: from u0 with half width w0 to u1 with half width w1.
Shape Quad(const Frame& f, float u0, float w0, float u1, float w1)
{
    return Polygon({f(u0, -w0), f(u1, -w1), f(u1, w1), f(u0, w0)});
}

// Halo, outline, then the parts, each edged with a fine line of ink against its neighbours.
void Render(Sprite& s, const std::vector<Part>& parts, float edge = 0.55f)
{
    Shape all = parts[0].shape;
    for (size_t i = 1; i < parts.size(); ++i)
        all = Union(all, parts[i].shape);
    s.Halo(Grow(all, 1.2f), kWhite, 1.6f, 0.85f);
    s.Fill(Grow(all, 1.2f), kInk);
    for (const Part& p : parts) {
        s.Fill(Grow(p.shape, edge), kInk);
        s.Fill(p.shape, p.paint);
    }
}

// The diagonal of every drawing tool: tip at the lower left, the handle towards the upper right.
const Frame kDiagonal{{1.5f, 30.5f}, -kPi / 4};

bool Save(const Sprite& s, int hx, int hy, const std::string& dir, const char* name)
{
    Bitmap* b = s.ToBitmap();
    bool ok = b && WriteCursorFile(b, hx, hy, dir + "/cursor/" + name + ".ncr");
    DeletePic(b);
    return ok;
}

bool Pencil(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Quad(f, 1.0f, 0.3f, 9, 3.6f), Plain(kWood)},
               {Quad(f, 0.8f, 0.2f, 3.8f, 1.3f), Plain(Opaque(Hex(0x3A3F47)))},
               {Quad(f, 9, 3.6f, 29, 3.6f), Rounded(kYellow, f)},
               {Quad(f, 29, 3.6f, 33, 3.6f), Rounded(kSteel, f)},
               {Union(Quad(f, 33, 3.6f, 36, 3.6f), Circle(f(36, 0), 3.6f)), Rounded(Opaque(Hex(0xF09AA7)), f)}});
    return Save(s, 1, 30, dir, "pencil");
}

// Charcoal: a dark, roughly broken stick.
bool Charcoal(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Polygon({f(0.8f, -0.5f), f(3, -3.4f), f(7, -4.0f), f(33, -3.6f), f(34.5f, -1), f(33.5f, 2),
                         f(34, 3.8f), f(6, 4.0f), f(2.4f, 2.6f), f(0.8f, 0.6f)}),
                 Rounded(Opaque(Hex(0x34373C)), f)}});
    // the sheen of the stick
    s.Fill(Capsule(f(8, -1.8f), f(30, -1.6f), 0.6f), Opaque(Hex(0x8A9099)), 0.8f);
    return Save(s, 1, 30, dir, "Carb");
}

// Chalk: a pale, square stick with a worn rounded end, dusting the paper.
bool Chalk(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Union(Quad(f, 3.5f, 4.2f, 30, 4.2f), Circle(f(4.5f, 0), 4.2f)), Rounded(Opaque(Hex(0xF5EBD8)), f)},
               {Quad(f, 14, 4.2f, 24, 4.2f), Rounded(Opaque(Hex(0x8CC3E8)), f)}});
    return Save(s, 1, 30, dir, "chalk");
}

// A round brush: paint-loaded bristles, a steel ferrule, a long wooden handle.
void RoundBrush(Sprite& s, RGBA paint, float belly)
{
    const Frame& f = kDiagonal;
    Tint bristles = [paint](float x, float y) {
        const Frame& d = kDiagonal;   // a constant: read, not captured
        float u = (x - d.origin.x) * std::cos(d.angle) + (y - d.origin.y) * std::sin(d.angle);
        RGB c = Mix(RGB{paint.r, paint.g, paint.b}, Hex(0x6B4A2E), std::clamp((u - 3.f) / 5.f, 0.f, 1.f));
        return Opaque(c);
    };
    Render(s, {{Polygon({f(0.6f, 0), f(3, -belly * 0.8f), f(6, -belly), f(9, -2.6f), f(9, 2.6f), f(6, belly),
                         f(3, belly * 0.8f)}),
                bristles},
               {Quad(f, 9, 2.6f, 14, 2.3f), Rounded(kSteel, f)},
               {Union(Quad(f, 14, 2.0f, 34, 1.4f), Circle(f(34, 0), 1.4f)), Rounded(Opaque(Hex(0xB5472F)), f)}});
}

bool Brush(const std::string& dir)
{
    Sprite s(kSide, kSide);
    RoundBrush(s, kBlue, 2.6f);
    return Save(s, 1, 30, dir, "cbrush");
}

// The watercolour brush: a full-bellied brush and a drop of water beside it.
bool WetBrush(const std::string& dir)
{
    Sprite s(kSide, kSide);
    RoundBrush(s, Opaque(Hex(0x4FA3D9)), 3.4f);
    Shape drop = Union(Circle({24.5f, 25.f}, 3.6f), Polygon({{24.5f, 16.5f}, {21.2f, 23.6f}, {27.8f, 23.6f}}));
    Render(s, {{drop, [](float x, float y) {
                    return Opaque(Mix(Hex(0xBFE3FA), Hex(0x2F8FD0), std::clamp((y - 17.f) / 10.f + (x - 22) * 0.03f, 0.f, 1.f)));
                }}});
    s.Fill(Circle({23.2f, 24.2f}, 1.0f), kWhite, 0.9f);
    return Save(s, 1, 30, dir, "brush");
}

// The oil brush: a flat, wide brush with a square end loaded with paint.
bool FlatBrush(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame f{{4.5f, 27.5f}, -kPi / 4};
    Tint bristles = [f](float x, float y) {
        float u = (x - f.origin.x) * std::cos(f.angle) + (y - f.origin.y) * std::sin(f.angle);
        return Opaque(Mix(Hex(0xE8A33D), Hex(0x6B4A2E), std::clamp((u - 2.f) / 6.f, 0.f, 1.f)));
    };
    Render(s, {{Quad(f, 0, 4.4f, 8, 4.0f), bristles},
               {Quad(f, 8, 4.0f, 13, 3.0f), Rounded(kSteel, f)},
               {Union(Quad(f, 13, 2.2f, 31, 1.5f), Circle(f(31, 0), 1.5f)), Rounded(Opaque(Hex(0x2E6B4F)), f)}});
    // bristle lines
    for (float v = -3.f; v <= 3.f; v += 1.5f)
        s.Fill(Capsule(f(1.2f, v), f(7, v * 0.95f), 0.25f), Opaque(Hex(0x5A3A1E)), 0.6f);
    return Save(s, 4, 27, dir, "pbrush");
}

bool Marker(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Polygon({f(0.6f, -0.4f), f(0.6f, 1.2f), f(4, 2.4f), f(4, -2.4f)}), Plain(kGreen)},
               {Quad(f, 4, 2.8f, 8, 4.2f), Rounded(Opaque(Hex(0x8E99A6)), f)},
               {Quad(f, 8, 4.6f, 27, 4.6f), Rounded(Opaque(Hex(0xF4F6F8)), f)},
               {Quad(f, 15, 4.6f, 21, 4.6f), Rounded(kGreen, f)},
               {Union(Quad(f, 27, 4.6f, 31, 4.6f), Circle(f(31, 0), 4.6f)), Rounded(kGreen, f)}});
    return Save(s, 1, 30, dir, "mike");
}

// The airbrush: a slim gun with its nozzle at the tip and the colour cup on top.
bool Airbrush(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Quad(f, 0.8f, 0.5f, 6, 1.8f), Rounded(kSteel, f)},
               {Union(Quad(f, 6, 3.0f, 27, 3.0f), Circle(f(27, 0), 3.0f)), Rounded(Opaque(Hex(0x59636E)), f)},
               {Union(Quad(f, 11, 0, 11, 0), Circle(f(14, -6.5f), 3.6f)), Rounded(kOrange, f)},
               {Quad(f, 13, -2.8f, 15, -3.5f), Plain(kSteel)},
               {Capsule(f(19, 3.2f), f(20, 6.5f), 1.1f), Plain(kSteel)}});
    // a breath of spray at the tip
    const Pt dots[] = {{5.5f, 28.5f}, {3.5f, 25.f}, {7.5f, 31.f}};
    for (Pt d : dots)
        s.Fill(Circle(d, 0.8f), kOrange, 0.9f);
    return Save(s, 1, 30, dir, "jet");
}

// The paint tube, squeezed, with a bead of paint at its nozzle.
bool PaintTube(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Quad(f, 2.0f, 1.5f, 5, 1.5f), Rounded(kSteel, f)},
               {Quad(f, 5, 2.0f, 8.5f, 4.8f), Rounded(Opaque(Hex(0xE9EDF1)), f)},
               {Polygon({f(8.5f, -4.8f), f(20, -5.6f), f(26, -4.4f), f(29, -5.8f), f(29, 5.8f), f(25, 5.0f),
                         f(18, 5.4f), f(8.5f, 4.8f)}),
                Rounded(Opaque(Hex(0xE9EDF1)), f)},
               {Quad(f, 12, 5.1f, 20, 5.4f), Rounded(kRed, f)},
               {Quad(f, 29, 6.0f, 32, 6.0f), Rounded(kSteel, f)}});
    s.Outlined(Circle(f(1.2f, 0), 1.8f), kRed, kInk, 0.6f);
    return Save(s, 1, 30, dir, "legend");
}

bool Eyedropper(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Tint glass = [](float x, float y) {
        const Frame& d = kDiagonal;   // a constant: read, not captured
        float u = (x - d.origin.x) * std::cos(d.angle) + (y - d.origin.y) * std::sin(d.angle);
        return u < 6 ? Opaque(Hex(0x2F6FB2)) : Opaque(Hex(0xDDEEF8));
    };
    Render(s, {{Quad(f, 0.8f, 0.6f, 14, 1.9f), glass},
               {Quad(f, 14, 3.0f, 17, 3.0f), Rounded(kSteel, f)},
               {Union(Quad(f, 17, 2.6f, 27, 3.2f), Circle(f(27, 0), 3.2f)), Rounded(Opaque(Hex(0x39404A)), f)}});
    return Save(s, 1, 30, dir, "absorb");
}

// The eraser: a two-coloured block whose working face is at the lower left.
bool Eraser(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame f{{5.5f, 26.5f}, -kPi / 4};
    Render(s, {{Quad(f, 0, 5.5f, 11, 5.5f), Rounded(Opaque(Hex(0xF09AA7)), f)},
               {Quad(f, 11, 5.5f, 24, 5.5f), Rounded(Opaque(Hex(0x5B8FD0)), f)}});
    return Save(s, 5, 26, dir, "rubber");
}

// The paint bucket, tipped to the left, pouring a stream whose drop marks the point it fills from.
bool Bucket(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame f{{25.f, 12.f}, kPi * 0.82f};  // from the bucket's bottom towards its mouth
    // the handle first, so the body covers its ends
    s.Fill(Grow(Subtract(Circle(f(6, 0), 9.5f), Circle(f(6, 0), 8.0f)), 1.0f), kInk);
    s.Fill(Subtract(Circle(f(6, 0), 9.3f), Circle(f(6, 0), 8.2f)), kSteel);
    Render(s, {{Polygon({f(0, -5.f), f(14, -7.5f), f(14, 7.5f), f(0, 5.f)}), Rounded(Opaque(Hex(0xD5DCE3)), f)},
               {Oval(f(14, 0), 2.2f, 7.5f, f.angle), Plain(kBlue)},
               {Union(Capsule(f(14.5f, -5.5f), {5.f, 24.5f}, 1.3f), Capsule({5.f, 24.5f}, {2.5f, 28.f}, 1.0f)),
                Plain(kBlue)},
               {Union(Circle({3.f, 28.5f}, 1.9f), Circle({7.f, 29.5f}, 1.2f)), Plain(kBlue)}});
    return Save(s, 2, 29, dir, "fill");
}

// The clone stamp: a rubber stamp seen from the side, printing at the middle of its face.
bool Stamp(const std::string& dir)
{
    Sprite s(kSide, kSide);
    Render(s, {{Circle({16, 6.5f}, 4.8f), Plain(kRed)},
               {Polygon({{13.5f, 10}, {18.5f, 10}, {19.5f, 19}, {12.5f, 19}}), Plain(kWood)},
               {Polygon({{5.5f, 19}, {26.5f, 19}, {26.5f, 25}, {5.5f, 25}}), Plain(Opaque(Hex(0x8B5A3C)))},
               {Polygon({{6.5f, 25}, {25.5f, 25}, {25.5f, 29}, {6.5f, 29}}), Plain(Opaque(Hex(0x39404A)))}});
    s.Fill(Circle({14.5f, 5.f}, 1.4f), kWhite, 0.7f);
    return Save(s, 16, 30, dir, "stamp");
}

// A drop of water, its point at the hotspot: the blur tool smears like a wet finger.
bool WaterDrop(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Shape drop = Union(Circle(f(18, 0), 8.5f), Polygon({f(1.0f, 0), f(15.5f, -8.1f), f(15.5f, 8.1f)}));
    Render(s, {{drop, [](float x, float y) {
                    float t = std::clamp((x - 8) / 20.f - (y - 8) / 30.f + 0.3f, 0.f, 1.f);
                    return Opaque(Mix(Hex(0x2F7FC4), Hex(0xBFE3FA), t));
                }}});
    s.Fill(Oval(f(20, -4), 3.5f, 1.5f, f.angle), kWhite, 0.85f);
    return Save(s, 1, 30, dir, "water");
}

// A cut crystal point for the sharpen tool.
bool Sharpen(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Frame& f = kDiagonal;
    Render(s, {{Polygon({f(1.0f, 0), f(20, -7), f(20, 0)}), Plain(Opaque(Hex(0xA8D4F2)))},
               {Polygon({f(1.0f, 0), f(20, 0), f(20, 7)}), Plain(Opaque(Hex(0x3F83C0)))},
               {Polygon({f(20, -7), f(27, -4), f(27, 4), f(20, 7)}), Plain(Opaque(Hex(0x6FAEE0)))}});
    return Save(s, 1, 30, dir, "sharp");
}

// A small sun for the highlighter (and the red-eye tool, which lightens too).
bool Light(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Pt c{16, 16};
    Shape rays = Circle(c, 0);
    for (int i = 0; i < 8; ++i) {
        float a = kPi * float(i) / 4.f;
        rays = Union(rays, Capsule({c.x + 8.5f * std::cos(a), c.y + 8.5f * std::sin(a)},
                                   {c.x + 12.5f * std::cos(a), c.y + 12.5f * std::sin(a)}, 1.3f));
    }
    Render(s, {{rays, Plain(kOrange)}, {Circle(c, 6.f), [c](float x, float y) {
                    float t = std::clamp((std::hypot(x - c.x + 2, y - c.y + 2)) / 8.f, 0.f, 1.f);
                    return Opaque(Mix(Hex(0xFFF4C2), Hex(0xF2C230), t));
                }}});
    s.Fill(Circle(c, 0.9f), kInk);
    return Save(s, 16, 16, dir, "light");
}

// A crescent moon for the darkener.
bool Dark(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Pt c{16, 16};
    Render(s, {{Subtract(Circle(c, 11.f), Circle({21.5f, 12.5f}, 9.f)), [](float x, float y) {
                    return Opaque(Mix(Hex(0x6C7A99), Hex(0x27324A), std::clamp((x + y - 14) / 26.f, 0.f, 1.f)));
                }}});
    s.Outlined(Circle(c, 1.4f), kWhite, kInk, 0.8f);
    return Save(s, 16, 16, dir, "dark");
}

// The I-beam of the text tool.
bool Typer(const std::string& dir)
{
    Sprite s(kSide, kSide);
    Shape beam = Union(Polygon({{15, 7}, {17, 7}, {17, 25}, {15, 25}}),
                       Union(Capsule({11.5f, 5.5f}, {20.5f, 5.5f}, 1.0f), Capsule({11.5f, 26.5f}, {20.5f, 26.5f}, 1.0f)));
    Render(s, {{beam, Plain(kInk)}});
    s.Fill(Capsule({14.5f, 16}, {17.5f, 16}, 0.6f), kInk);
    return Save(s, 16, 16, dir, "typer");
}

std::vector<Pt> ArrowPoints()
{
    return {{1.5f, 1.5f}, {1.5f, 20.5f}, {6.f, 16.f}, {9.5f, 23.5f}, {12.5f, 22.f}, {9.f, 14.5f}, {15.f, 14.5f}};
}

// The selection arrow, with a dashed marquee beside it.
bool Stand(const std::string& dir)
{
    Sprite s(kSide, kSide);
    for (int i = 0; i < 6; ++i) {
        float a = 17.f + float(i) * 2.5f;
        s.Fill(Capsule({a, 19.5f}, {a + 1.f, 19.5f}, 0.7f), i % 2 ? kWhite : kInk);
        s.Fill(Capsule({a, 29.5f}, {a + 1.f, 29.5f}, 0.7f), i % 2 ? kInk : kWhite);
        float b = 19.5f + float(i) * 1.8f;
        s.Fill(Capsule({30.f, b}, {30.f, b + 0.6f}, 0.7f), i % 2 ? kWhite : kInk);
    }
    Render(s, {{Polygon(ArrowPoints()), Plain(kWhite)}});
    return Save(s, 1, 1, dir, "stand");
}

// The arrow over a selection: it drags the selection, shown by the four-way mark.
bool SelectionMove(const std::string& dir)
{
    Sprite s(kSide, kSide);
    Render(s, {{Polygon(ArrowPoints()), Plain(kWhite)}});
    const Pt c{23, 23};
    Shape cross = Union(Capsule({c.x - 6, c.y}, {c.x + 6, c.y}, 0.9f), Capsule({c.x, c.y - 6}, {c.x, c.y + 6}, 0.9f));
    for (int i = 0; i < 4; ++i) {
        float a = kPi * float(i) / 2.f, ca = std::cos(a), sa = std::sin(a);
        cross = Union(cross, Polygon({{c.x + 8.5f * ca, c.y + 8.5f * sa},
                                      {c.x + 5.5f * ca - 2.8f * sa, c.y + 5.5f * sa + 2.8f * ca},
                                      {c.x + 5.5f * ca + 2.8f * sa, c.y + 5.5f * sa - 2.8f * ca}}));
    }
    Render(s, {{cross, Plain(kInk)}}, 0.f);
    return Save(s, 1, 1, dir, "selmove");
}

// The lasso: a loop of rope whose loose end draws the outline.
bool Lasso(const std::string& dir)
{
    Sprite s(kSide, kSide);
    Shape loop = Subtract(Oval({18, 11}, 12.f, 8.f, -0.2f), Oval({18, 11}, 9.6f, 5.8f, -0.2f));
    Shape tail = Union(Capsule({9.f, 17.f}, {5.f, 23.f}, 1.1f), Capsule({5.f, 23.f}, {1.5f, 30.f}, 1.1f));
    Render(s, {{Union(loop, tail), Plain(Opaque(Hex(0xD9A55B)))}});
    return Save(s, 1, 30, dir, "lasso");
}

// The open hand that moves the view.
bool Hand(const std::string& dir)
{
    Sprite s(kSide, kSide);
    Shape hand = Polygon({{8.5f, 14}, {23.5f, 14}, {23.5f, 22}, {20, 28.5f}, {11, 28.5f}, {8.5f, 24}});
    hand = Union(hand, Capsule({10.5f, 15}, {10.5f, 7.5f}, 1.9f));
    hand = Union(hand, Capsule({14.5f, 15}, {14.5f, 4.5f}, 1.9f));
    hand = Union(hand, Capsule({18.5f, 15}, {18.5f, 5.5f}, 1.9f));
    hand = Union(hand, Capsule({22.0f, 16}, {22.0f, 9.0f}, 1.8f));
    hand = Union(hand, Capsule({9.5f, 22}, {4.0f, 16.0f}, 2.0f));
    Render(s, {{hand, Plain(kWhite)}});
    for (float x : {12.5f, 16.5f, 20.3f})
        s.Fill(Capsule({x, 11.5f}, {x, 15.5f}, 0.35f), kInk, 0.8f);
    return Save(s, 16, 16, dir, "move");
}

// Moving a layer: a four-way arrow over a stacked sheet.
bool LayerMove(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Pt c{16, 16};
    Render(s, {{Polygon({{7, 9}, {21, 9}, {21, 20}, {7, 20}}), Plain(Opaque(Hex(0xB8CBE0)))},
               {Polygon({{11, 13}, {25, 13}, {25, 24}, {11, 24}}), Plain(Opaque(Hex(0xF4F6F8)))}});
    Shape cross = Union(Capsule({c.x - 11, c.y}, {c.x + 11, c.y}, 1.1f), Capsule({c.x, c.y - 11}, {c.x, c.y + 11}, 1.1f));
    for (int i = 0; i < 4; ++i) {
        float a = kPi * float(i) / 2.f, ca = std::cos(a), sa = std::sin(a);
        cross = Union(cross, Polygon({{c.x + 15.f * ca, c.y + 15.f * sa},
                                      {c.x + 10.f * ca - 4.f * sa, c.y + 10.f * sa + 4.f * ca},
                                      {c.x + 10.f * ca + 4.f * sa, c.y + 10.f * sa - 4.f * ca}}));
    }
    Render(s, {{cross, Plain(kInk)}}, 0.f);
    return Save(s, 16, 16, dir, "lmove");
}

// The magnifier; its hotspot is the middle of the lens.
bool Zoom(const std::string& dir, bool in)
{
    Sprite s(kSide, kSide);
    const Pt c{12, 12};
    Render(s, {{Capsule({18.5f, 18.5f}, {28.f, 28.f}, 2.6f), Plain(Opaque(Hex(0x39404A)))},
               {Subtract(Circle(c, 10.f), Circle(c, 7.6f)), Plain(kSteel)},
               {Circle(c, 7.6f), Plain(Opaque(Hex(0xEAF4FB)))}});
    s.Fill(Capsule({c.x - 4, c.y}, {c.x + 4, c.y}, 1.0f), kInk);
    if (in)
        s.Fill(Capsule({c.x, c.y - 4}, {c.x, c.y + 4}, 1.0f), kInk);
    return Save(s, 12, 12, dir, in ? "zoom+" : "zoom-");
}

// The picture stamp: a wand whose star prints the pictures.
bool MagicWand(const std::string& dir)
{
    Sprite s(kSide, kSide);
    const Pt c{8.5f, 8.5f};
    Render(s, {{Capsule({12, 12}, {29, 29}, 1.8f), Plain(Opaque(Hex(0x39404A)))},
               {Polygon(StarPoints(c, 5, 8.f, 3.6f, -0.2f)), [c](float x, float y) {
                    return Opaque(Mix(Hex(0xFFF4C2), Hex(0xF2B630), std::clamp(std::hypot(x - c.x, y - c.y) / 8.f, 0.f, 1.f)));
                }}});
    s.Fill(Capsule({26.5f, 26.5f}, {29, 29}, 1.8f), kWhite);
    for (Pt p : {Pt{20.5f, 5.f}, Pt{5.f, 20.5f}, Pt{19.f, 12.f}})
        s.Outlined(Polygon(StarPoints(p, 4, 2.6f, 0.8f, 0)), kYellow, kInk, 0.5f);
    return Save(s, 8, 8, dir, "magic");
}

}  // namespace

bool DrawCursors(const std::string& dir)
{
    bool ok = true;
    for (auto draw : {Pencil, Charcoal, Chalk, Brush, WetBrush, FlatBrush, Marker, Airbrush, PaintTube, Eyedropper,
                      Eraser, Bucket, Stamp, WaterDrop, Sharpen, Light, Dark, Typer, Stand, SelectionMove, Lasso,
                      Hand, LayerMove, MagicWand})
        ok = draw(dir) && ok;
    ok = Zoom(dir, true) && ok;
    ok = Zoom(dir, false) && ok;
    return ok;
}

}  // namespace assets
