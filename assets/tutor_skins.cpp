// The skins of the tutorial box: Record, Pause/Continue, Stop, Open and the lesson library as tool-box
// buttons (at rest, pressed, greyed when the box's state does not allow them), the face of the
// library's captioned buttons, and the pointer that shows where a playing lesson paints.
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/box_skins.h"
#include "assets/canvas.h"
#include "assets/shapes.h"

namespace assets {
namespace {

const RGB kInk = Hex(0x1F2A3A);
const RGB kWhite = Hex(0xFFFFFF);
const RGB kPanel = Hex(0xE8ECF1);
const RGB kBlue = Hex(0x2F6FB2);

void Piece(ShapePainter& p, const Shape& s, const Paint& paint)
{
    p.Shadow(s, 0.8f, 1.1f, 1.8f, kInk, 0.2f);
    p.Inked(s, paint, kInk, 1.0f);
}

// A glowing red dot: recording.
void Record(ShapePainter& p)
{
    Shape dot = Circle(12.0f, 12.0f, 7.5f);
    Piece(p, dot, Radial({9.5f, 9.0f}, 9.0f, Hex(0xFF8A8A), Hex(0xB3202A)));
    p.Gloss(dot, 1.4f, 0.45f);
}

// Two bars and a small triangle: pause and carry on.
void PauseContinue(ShapePainter& p)
{
    const Paint blue = Linear({0, 5}, Hex(0x6FA6DE), {0, 19}, Hex(0x245A95));
    Piece(p, Box(4.0f, 5.0f, 7.6f, 19.0f, 1.0f), blue);
    Piece(p, Box(9.6f, 5.0f, 13.2f, 19.0f, 1.0f), blue);
    Piece(p, Polygon({{15.0f, 6.0f}, {21.5f, 12.0f}, {15.0f, 18.0f}}),
          Linear({15, 6}, Hex(0x8EE08A), {15, 18}, Hex(0x2F8F3A)));
}

void StopSquare(ShapePainter& p)
{
    Shape square = Box(5.5f, 5.5f, 18.5f, 18.5f, 1.6f);
    Piece(p, square, Linear({5, 5}, Hex(0x6A7584), {18, 18}, Hex(0x2A323E)));
    p.Gloss(square, 1.2f, 0.3f);
}

// An open folder with a lesson's film strip peeping out.
void OpenLesson(ShapePainter& p)
{
    Piece(p, Polygon({{3.0f, 6.0f}, {9.0f, 6.0f}, {11.0f, 8.0f}, {20.0f, 8.0f}, {20.0f, 19.0f}, {3.0f, 19.0f}}),
          Linear({3, 6}, Hex(0xF6C776), {3, 19}, Hex(0xC98A2A)));
    Piece(p, Box(6.0f, 4.0f, 18.0f, 12.0f, 0.6f), Flat(kWhite));
    for (float x = 7.5f; x < 17.0f; x += 2.6f)
        p.Fill(Box(x, 5.0f, x + 1.2f, 6.2f, 0.2f), kInk, 0.7f);
    Piece(p, Polygon({{1.5f, 11.0f}, {19.0f, 11.0f}, {22.5f, 11.0f}, {20.0f, 19.0f}, {3.0f, 19.0f}}),
          Linear({2, 11}, Hex(0xFBDC9A), {2, 19}, Hex(0xE0A23E)));
}

// Three lesson pictures fanned out: the lesson library.
void Lessons(ShapePainter& p)
{
    const RGB skies[3] = {Hex(0x8CC3EE), Hex(0xF6C776), Hex(0xA8DDA0)};
    const float angles[3] = {-14, 0, 12};
    const float xs[3] = {8.0f, 12.0f, 16.0f};
    for (int i = 0; i < 3; ++i) {
        Shape card = TurnedBox(xs[i], 12.5f, 11.5f, 14.0f, angles[i], 1.0f);
        Piece(p, card, Flat(kWhite));
        p.Fill(Intersect(TurnedBox(xs[i], 11.0f, 8.5f, 8.0f, angles[i]), card), skies[i]);
    }
    // a brush stroke across the front picture
    p.Fill(Capsule({12.5f, 15.5f}, {19.0f, 12.0f}, 1.2f), Hex(0xC8353A));
}

// The library's captioned buttons: a blue face with a light top, its caption drawn by the button.
bool CaptionFace(const std::string& dir, int w, const std::string& name)
{
    const int h = 24;
    bool ok = true;
    for (int state = 0; state < 3; ++state) {
        Canvas c(w, h, kPanel);
        ShapePainter p(c, 0, 0, 1);
        Shape outer = Box(0.5f, 0.5f, w - 0.5f, h - 0.5f, 5.0f);
        const RGB colour = state == 2 ? Hex(0xCDD3DB) : kBlue;
        RGB top = state == 1 ? Mix(colour, kInk, 0.3f) : Mix(colour, kWhite, 0.18f);
        RGB bottom = state == 1 ? Mix(colour, kInk, 0.15f) : Mix(colour, kInk, 0.2f);
        p.Fill(outer, Mix(bottom, kInk, 0.5f));
        p.Fill(Grow(outer, -1), Linear({0, 0}, top, {0, float(h)}, bottom));
        p.Fill(Intersect(Grow(outer, -1), Box(0, 0, float(w), 3.0f)), kWhite, state == 1 ? 0.08f : 0.22f);
        Bitmap* b = c.ToBitmap();
        const char* suffix = state == 0 ? "" : state == 1 ? "d" : "x";
        ok = Save(b, dir, "res/tools/" + name + suffix + ".img") && ok;
        DeletePic(b);
    }
    return ok;
}

// The lesson's pointer: an arrow in warm orange with an ink rim and a soft shadow, its tip at (1, 1);
// see-through around it.
bool LessonPointer(const std::string& dir)
{
    const int side = 32;
    Canvas c(side, side, kWhite);
    ShapePainter p(c, 0, 0, 1);
    Shape arrow = Polygon({{1.0f, 1.0f}, {1.0f, 22.0f}, {6.5f, 17.0f}, {10.5f, 26.0f}, {14.5f, 24.2f},
                           {10.6f, 15.4f}, {17.5f, 15.0f}});
    p.Shadow(arrow, 1.5f, 1.8f, 2.2f, kInk, 0.35f);
    p.Inked(arrow, Linear({1, 1}, Hex(0xFFC27A), {12, 24}, Hex(0xE0661C)), kInk, 1.2f);
    p.Gloss(arrow, 1.2f, 0.35f);
    // what the arrow and its shadow cover stays, the rest is cut out
    std::vector<float> mask(static_cast<size_t>(side * side), 0.f);
    p.ForEach(Grow(Move(arrow, 1.0f, 1.2f), 1.2f), 0.5f, [&](int px, int py, float cover, float, float) {
        if (px >= 0 && py >= 0 && px < side && py < side && cover >= 0.35f)
            mask[static_cast<size_t>(py * side + px)] = 1.f;
    });
    p.ForEach(arrow, 0.5f, [&](int px, int py, float cover, float, float) {
        if (px >= 0 && py >= 0 && px < side && py < side && cover >= 0.2f)
            mask[static_cast<size_t>(py * side + px)] = 1.f;
    });
    Bitmap* b = c.ToBitmap(&mask);
    const bool ok = Save(b, dir, "res/tools/tutptr.img");
    DeletePic(b);
    return ok;
}

}  // namespace

bool DrawTutorSkins(const std::string& dir)
{
    bool ok = DrawBoxButton(dir, Record, "rec", 32, 3, true);
    ok = DrawBoxButton(dir, PauseContinue, "play", 32, 3, true) && ok;
    ok = DrawBoxButton(dir, StopSquare, "stop", 32, 3, true) && ok;
    ok = DrawBoxButton(dir, OpenLesson, "file", 32, 3, true) && ok;
    ok = DrawBoxButton(dir, Lessons, "lessons", 32, 3, true) && ok;
    ok = CaptionFace(dir, 74, "tutbtn") && ok;
    // wider, for the longer captions of the library's practice row
    ok = CaptionFace(dir, 132, "tutbtnw") && ok;
    ok = LessonPointer(dir) && ok;
    return ok;
}

}  // namespace assets
