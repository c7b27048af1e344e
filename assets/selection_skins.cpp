// The skins of the selection tools: the edit panel's cut, copy and paste buttons, the floating
// paste's bar (turn, mirror left-right and top-bottom, real size, size, drop) and the background of
// the effect browser.  The buttons share the tool boxes' faces; their icons follow the tool icons'
// look: flat, softly lit parts inside an ink rim, a faint shadow to the lower right.
#include <cmath>
#include <string>

#include "assets/assets.h"
#include "assets/box_skins.h"
#include "assets/canvas.h"
#include "assets/icon_art.h"
#include "assets/shapes.h"

namespace assets {
namespace {

const RGB kInk = Hex(0x1F2A3A);
const RGB kWhite = Hex(0xFFFFFF);
const RGB kPaperTop = Hex(0xFFFFFF);
const RGB kPaperBottom = Hex(0xE4E8EE);
const RGB kBlue = Hex(0x2F6FB2);
const RGB kSky = Hex(0x8CC3EE);
const RGB kAmber = Hex(0xE8A33D);
const RGB kRed = Hex(0xC8353A);
const RGB kMetalLight = Hex(0xF2F5F8);
const RGB kMetalDark = Hex(0x7F8B98);
const RGB kPanel = Hex(0xE8ECF1);

// A sheet of paper with lines of writing, its upper-right corner folded.
void Sheet(ShapePainter& p, float left, float top, float right, float bottom)
{
    const float fold = 4.5f;
    Shape page = Polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
    IconPiece(p, page, Linear({left, top}, kPaperTop, {right, bottom}, kPaperBottom));
    p.Fill(Polygon({{right - fold, top}, {right, top + fold}, {right - fold, top + fold}}), kInk);
    for (float y = top + 5.5f; y < bottom - 2.5f; y += 3.0f)
        p.Fill(Box(left + 2.5f, y, right - 3.0f, y + 1.0f, 0.5f), kSky);
}

void Cut(ShapePainter& p)
{
    // two blades crossing at the pivot, two rings for the fingers below
    const Paint steel = Linear({6, 2}, kMetalLight, {18, 14}, kMetalDark);
    IconPiece(p, TurnedBox(9.6f, 8.0f, 14.0f, 2.6f, 62, 1.2f), steel);
    IconPiece(p, TurnedBox(14.4f, 8.0f, 14.0f, 2.6f, -62, 1.2f), steel);
    p.Fill(Circle(12.0f, 11.6f, 1.1f), kInk);
    for (float cx : {7.2f, 16.8f}) {
        Shape ring = Subtract(Circle(cx, 18.0f, 3.9f), Circle(cx, 18.0f, 2.1f));
        IconPiece(p, ring, Linear({cx, 14}, Hex(0xEE6B72), {cx, 22}, Hex(0xB8343C)));
    }
}

void Copy(ShapePainter& p)
{
    Sheet(p, 3.0f, 2.5f, 15.0f, 17.0f);
    Sheet(p, 9.0f, 7.0f, 21.0f, 21.5f);
}

void Paste(ShapePainter& p)
{
    // a clipboard with its clip, and a sheet lying on it
    IconPiece(p, Box(4.0f, 4.5f, 20.0f, 22.0f, 2.0f), Linear({4, 4}, Hex(0xD9A066), {20, 22}, Hex(0x9A6230)));
    IconPiece(p, Box(8.5f, 2.5f, 15.5f, 6.5f, 1.5f), Linear({8, 2}, kMetalLight, {8, 7}, kMetalDark));
    Sheet(p, 7.0f, 8.5f, 17.5f, 20.0f);
}

// A small picture: a frame with a hill and a sun, at (left, top), w × h.
void Picture(ShapePainter& p, float left, float top, float w, float h)
{
    IconPiece(p, Box(left, top, left + w, top + h, 1.0f), Linear({left, top}, Hex(0xDCEEFB), {left, top + h}, kSky));
    p.Fill(Polygon({{left + 1, top + h - 1}, {left + w * 0.45f, top + h * 0.45f}, {left + w - 1, top + h - 1}}),
           Hex(0x3C9A5F));
    p.Fill(Circle(left + w * 0.74f, top + h * 0.3f, std::min(w, h) * 0.13f), kAmber);
}

void Turn(ShapePainter& p)
{
    Picture(p, 6.5f, 8.5f, 11.0f, 9.0f);
    // a quarter-circle arrow over the top right, clockwise
    Shape arc = Subtract(Subtract(Circle(12.0f, 13.0f, 10.6f), Circle(12.0f, 13.0f, 8.4f)),
                         Union(Box(0, 13.0f, 24, 24), Box(0, 0, 12.0f, 24)));
    Shape head = Polygon({{18.4f, 13.0f}, {25.0f, 13.0f}, {21.7f, 18.2f}});
    IconPiece(p, Union(arc, head), Linear({12, 2}, Hex(0x6FA6DE), {12, 18}, Hex(0x245A95)));
}

// Two arrows pointing apart along an axis, a dashed mirror line between them.
void Mirror(ShapePainter& p, bool leftRight)
{
    auto at = [leftRight](float along, float across) { return leftRight ? Pt{along, across} : Pt{across, along}; };
    const Paint blue = Linear(at(0, 6), Hex(0x6FA6DE), at(0, 18), Hex(0x245A95));
    const Paint amber = Linear(at(0, 6), Hex(0xF6C776), at(0, 18), Hex(0xB9731A));
    IconPiece(p, Polygon({at(10.5f, 5.0f), at(10.5f, 19.0f), at(2.0f, 19.0f)}), blue);
    IconPiece(p, Polygon({at(13.5f, 5.0f), at(13.5f, 19.0f), at(22.0f, 19.0f)}), amber);
    for (float t = 1.5f; t < 23.0f; t += 4.0f) {
        const Pt a = at(11.4f, t), b = at(12.6f, t + 2.2f);
        p.Fill(Box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 0.3f), kInk);
    }
}
void MirrorLeftRight(ShapePainter& p) { Mirror(p, true); }
void MirrorTopBottom(ShapePainter& p) { Mirror(p, false); }

void Size(ShapePainter& p)
{
    // a dashed frame with square handles, and a double arrow along its diagonal
    Shape frame = Box(4.0f, 4.0f, 20.0f, 20.0f);
    p.Fill(Edge(frame, 1.0f), kBlue, 0.8f);
    for (float x : {4.0f, 20.0f})
        for (float y : {4.0f, 20.0f})
            IconPiece(p, Box(x - 2.2f, y - 2.2f, x + 2.2f, y + 2.2f, 0.4f), Flat(kWhite));
    Shape shaft = Capsule({8.5f, 15.5f}, {15.5f, 8.5f}, 1.1f);
    Shape heads = Union(Polygon({{6.5f, 17.5f}, {6.5f, 11.5f}, {12.5f, 17.5f}}),
                        Polygon({{17.5f, 6.5f}, {11.5f, 6.5f}, {17.5f, 12.5f}}));
    IconPiece(p, Union(shaft, heads), Linear({6, 6}, Hex(0xF6C776), {18, 18}, Hex(0xB9731A)));
}

void Drop(ShapePainter& p)
{
    // a waste bin with its lid
    Shape bin = Polygon({{5.5f, 7.5f}, {18.5f, 7.5f}, {17.0f, 21.5f}, {7.0f, 21.5f}});
    IconPiece(p, bin, Linear({5, 8}, kMetalLight, {19, 21}, kMetalDark));
    for (float x : {9.5f, 12.0f, 14.5f})
        p.Fill(Box(x - 0.5f, 10.0f, x + 0.5f, 19.5f, 0.5f), kInk, 0.55f);
    IconPiece(p, Box(3.5f, 4.5f, 20.5f, 7.5f, 1.0f), Linear({4, 4}, Hex(0xE0525A), {4, 8}, kRed));
    IconPiece(p, Box(9.5f, 2.0f, 14.5f, 4.5f, 0.8f), Linear({9, 2}, Hex(0xE0525A), {9, 5}, kRed));
}

// The effect browser's background: a recessed strip of the panel colour with a soft inner shade.
bool BrowserBackground(const std::string& dir)
{
    const int w = 560, h = 60;
    Canvas c(w, h, kPanel);
    ShapePainter p(c, 0, 0, 1);
    Shape well = Box(1.5f, 1.5f, w - 1.5f, h - 1.5f, 6.0f);
    p.Fill(Grow(well, 0.5f), Mix(kPanel, kInk, 0.22f));
    p.Fill(well, Linear({0, 0}, Mix(kPanel, kInk, 0.06f), {0, float(h)}, Mix(kPanel, kWhite, 0.55f)));
    p.Fill(Intersect(well, Subtract(well, Move(well, 1.5f, 1.5f))), kInk, 0.12f);
    Bitmap* b = c.ToBitmap();
    // the program reads every picture of its own kind by content; this one keeps the name it is known by
    const bool ok = Save(b, dir, "res/tools/pastebk.pcx");
    DeletePic(b);
    return ok;
}

}  // namespace

bool DrawSelectionSkins(const std::string& dir)
{
    bool ok = true;
    // the edit panel: the option box's 30-pixel buttons
    ok = DrawBoxButton(dir, Cut, "cutsel", 30, 3, false) && ok;
    ok = DrawBoxButton(dir, Copy, "copysel", 30, 3, false) && ok;
    ok = DrawBoxButton(dir, Paste, "pstsel", 30, 3, false) && ok;
    // the floating paste's bar: 24-pixel buttons
    ok = DrawBoxButton(dir, Turn, "ps_rot", 24, 2, false) && ok;
    ok = DrawBoxButton(dir, MirrorLeftRight, "ps_hmir", 24, 2, false) && ok;
    ok = DrawBoxButton(dir, MirrorTopBottom, "ps_vmir", 24, 2, false) && ok;
    ok = DrawBoxButton(dir, FindIconArt("actual"), "ps_real", 24, 2, false) && ok;
    ok = DrawBoxButton(dir, Size, "ps_size", 24, 2, false) && ok;
    ok = DrawBoxButton(dir, Drop, "ps_del", 24, 2, false) && ok;
    ok = BrowserBackground(dir) && ok;
    return ok;
}

}  // namespace assets
