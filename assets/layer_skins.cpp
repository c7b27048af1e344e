// The layer box's skins: its body "res\tools\laybox.img" and, under "res\layer\", the buttons for a
// new layer, a duplicate, merging down, the effects and deleting (each at rest and pressed, the last
// two also greyed), the eye of a visible layer, the mark of a layer with effects and the band behind
// the current layer's row.  The buttons share the tool boxes' faces and ink-rimmed art; layers are
// drawn as sheets lying flat, the way a painter stacks them.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/layer_box_layout.h"
#include "assets/assets.h"
#include "assets/box_skins.h"
#include "assets/canvas.h"
#include "assets/icon_art.h"
#include "assets/shapes.h"

namespace assets {
namespace {

const RGB kPanel = Hex(0xE8ECF1);
const RGB kInk = Hex(0x1F2A3A);
const RGB kWhite = Hex(0xFFFFFF);
const RGB kBlue = Hex(0x2F6FB2);
const RGB kSky = Hex(0x8CC3EE);
const RGB kAmber = Hex(0xE8A33D);
const RGB kGreen = Hex(0x3C9A5F);
const RGB kMetalLight = Hex(0xF2F5F8);
const RGB kMetalDark = Hex(0x7F8B98);

// A layer: a sheet lying flat, seen from above and in front, its top corner at (cx, top).
Shape Sheet(float cx, float top, float halfWidth = 8.5f, float depth = 4.8f)
{
    return Polygon({{cx, top}, {cx + halfWidth, top + depth}, {cx, top + 2 * depth}, {cx - halfWidth, top + depth}});
}

void SheetPiece(ShapePainter& p, const Shape& s, float top, RGB light, RGB dark)
{
    IconPiece(p, s, Linear({0, top}, light, {0, top + 10}, dark));
}

// A round badge with a white glyph, in the lower right of an icon.
void Badge(ShapePainter& p, float cx, float cy, RGB colour, bool plus)
{
    IconPiece(p, Circle(cx, cy, 4.8f), Radial({cx - 1.5f, cy - 1.5f}, 6, Mix(colour, kWhite, 0.4f), Mix(colour, kInk, 0.2f)));
    p.Fill(Capsule({cx - 2.3f, cy}, {cx + 2.3f, cy}, 0.9f), kWhite);
    if (plus)
        p.Fill(Capsule({cx, cy - 2.3f}, {cx, cy + 2.3f}, 0.9f), kWhite);
}

void NewLayer(ShapePainter& p)
{
    SheetPiece(p, Sheet(10.5f, 10.0f), 10, Hex(0xDCE4EE), Hex(0xB9C5D3));
    SheetPiece(p, Sheet(10.5f, 5.0f), 5, kWhite, Hex(0xDCE6F2));
    Badge(p, 17.5f, 17.5f, kGreen, true);
}

void DuplicateLayer(ShapePainter& p)
{
    SheetPiece(p, Sheet(9.0f, 11.0f), 11, Mix(kSky, kWhite, 0.3f), Mix(kSky, kBlue, 0.4f));
    SheetPiece(p, Sheet(14.0f, 4.0f), 4, Mix(kSky, kWhite, 0.55f), kSky);
}

void MergeDown(ShapePainter& p)
{
    SheetPiece(p, Sheet(12.0f, 12.5f, 9.5f, 5.0f), 12.5f, Hex(0xDCE4EE), Hex(0xB9C5D3));
    // an arrow pressing the upper sheet down into the lower one
    Shape arrow = Union(Box(10.4f, 1.5f, 13.6f, 7.0f, 0.6f), Polygon({{7.2f, 6.5f}, {16.8f, 6.5f}, {12.0f, 11.8f}}));
    IconPiece(p, arrow, Linear({0, 1}, Hex(0xFFD27A), {0, 12}, Hex(0xE39A2E)));
}

// A sheet with a soft shadow under it and a spark above: the shadows and glows of a layer.
void Effects(ShapePainter& p)
{
    Shape shadow = Sheet(13.0f, 10.5f);
    p.Fill(Grow(shadow, 1.0f), kInk, 0.18f);
    p.Fill(shadow, kInk, 0.28f);
    SheetPiece(p, Sheet(10.5f, 7.5f), 7.5f, kWhite, Hex(0xDCE6F2));
    // a four-pointed spark
    const float cx = 17.5f, cy = 5.5f;
    Shape spark = Polygon({{cx, cy - 5}, {cx + 1.3f, cy - 1.3f}, {cx + 5, cy}, {cx + 1.3f, cy + 1.3f}, {cx, cy + 5},
                           {cx - 1.3f, cy + 1.3f}, {cx - 5, cy}, {cx - 1.3f, cy - 1.3f}});
    IconPiece(p, spark, Radial({cx - 1, cy - 1}, 5, Hex(0xFFF3B0), kAmber));
}

void Trash(ShapePainter& p)
{
    Shape body = Polygon({{6.0f, 7.5f}, {18.0f, 7.5f}, {16.6f, 21.0f}, {7.4f, 21.0f}});
    IconPiece(p, body, Linear({6, 0}, kMetalLight, {18, 0}, kMetalDark));
    for (float x : {9.6f, 12.0f, 14.4f})
        p.Fill(Capsule({x, 10.0f}, {x - (x - 12.0f) * 0.1f, 18.5f}, 0.55f), Mix(kMetalDark, kInk, 0.3f));
    IconPiece(p, Box(4.5f, 4.5f, 19.5f, 7.5f, 1.0f), Linear({0, 4}, kMetalLight, {0, 8}, kMetalDark));
    IconPiece(p, Box(9.5f, 2.5f, 14.5f, 4.8f, 0.8f), kMetalDark);
}

// A small picture shaped by a shape: drawn on the panel colour, and see-through outside it.
bool Shaped(const std::string& dir, const std::string& name, int w, int h, const Shape& outline,
            const std::function<void(ShapePainter&)>& art)
{
    Canvas c(w, h, kPanel);
    ShapePainter p(c, 0, 0, 1);
    art(p);
    std::vector<float> mask(size_t(w) * h, 0.f);
    p.ForEach(outline, 1, [&](int px, int py, float cover, float, float) {
        mask[size_t(py) * w + px] = cover >= 0.35f ? 1.f : 0.f;
    });
    Bitmap* b = c.ToBitmap(&mask);
    const bool ok = Save(b, dir, name);
    DeletePic(b);
    return ok;
}

bool Eye(const std::string& dir)
{
    // the lens of an open eye between two arcs
    const Shape lens = Intersect(Circle(10, 14, 12), Circle(10, -2, 12));
    return Shaped(dir, "res/layer/eye.img", 20, 12, Grow(lens, 0.6f), [&](ShapePainter& p) {
        p.Fill(Grow(lens, 0.6f), kInk);
        p.Fill(Grow(lens, -0.5f), Linear({0, 2}, kWhite, {0, 10}, Hex(0xDCE3EC)));
        p.Fill(Intersect(Circle(10, 6, 3.3f), Grow(lens, -0.5f)), Radial({9, 5}, 3.5f, Mix(kSky, kWhite, 0.2f), kBlue));
        p.Fill(Circle(10, 6, 1.5f), kInk);
        p.Fill(Circle(8.9f, 4.9f, 0.8f), kWhite);
    });
}

bool EffectMark(const std::string& dir)
{
    const Shape pill = Box(0.5f, 0.5f, 21.5f, 13.5f, 5.0f);
    return Shaped(dir, "res/layer/effect.img", 22, 14, pill, [&](ShapePainter& p) {
        p.Fill(pill, Mix(kAmber, kInk, 0.35f));
        p.Fill(Grow(pill, -1), Linear({0, 0}, Mix(kAmber, kWhite, 0.35f), {0, 14}, kAmber));
        // "fx" in strokes
        p.Fill(Capsule({8.6f, 3.2f}, {7.0f, 3.4f}, 0.75f), kInk);
        p.Fill(Capsule({7.0f, 3.4f}, {6.6f, 11.0f}, 0.75f), kInk);
        p.Fill(Capsule({5.0f, 6.4f}, {9.0f, 6.4f}, 0.7f), kInk);
        p.Fill(Capsule({10.8f, 6.0f}, {15.6f, 11.0f}, 0.75f), kInk);
        p.Fill(Capsule({15.6f, 6.0f}, {10.8f, 11.0f}, 0.75f), kInk);
    });
}

// The band behind the current layer's row: pale blue, lit from above, with a line at its foot; it
// repeats across the row.
bool CurrentRow(const std::string& dir)
{
    const int h = 48;
    Canvas c(8, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 8; ++x) {
            RGB band = Mix(Hex(0xE1ECF8), Hex(0xC7DAF0), y / float(h - 1));
            if (y == 0)
                band = Mix(band, kWhite, 0.6f);
            c.Set(x, y, band);
        }
    Bitmap* b = c.ToBitmap();
    const bool ok = Save(b, dir, "res/layer/inlayer.img");
    DeletePic(b);
    return ok;
}

// The body under the controls: the boxes' panel, a little warmer towards the foot, with an
// engraved line over the bar of buttons.
bool Body(const std::string& dir)
{
    const int w = app::kLayerBoxWidth, h = app::kLayerBoxHeight - app::kLayerBoxBodyTop;
    const int bar = app::kButtonBarTop - app::kLayerBoxBodyTop;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGB panel = Mix(kPanel, Mix(kPanel, kWhite, 0.35f), 1.f - y / float(h));
            if (y >= bar)
                panel = Mix(kPanel, Hex(0xD5DCE5), (y - bar) / float(h - bar));
            c.Set(x, y, panel);
        }
    for (int x = 6; x < w - 6; ++x) {
        const float edge = std::min(x - 6, w - 7 - x) < 10 ? std::min(x - 6, w - 7 - x) / 10.f : 1.f;
        c.Set(x, bar - 1, Mix(c.Get(x, bar - 1), Mix(kPanel, kInk, 0.35f), edge));
        c.Set(x, bar, Mix(c.Get(x, bar), kWhite, edge));
    }
    c.Noise(0.008f, 61);
    Bitmap* b = c.ToBitmap();
    const bool ok = Save(b, dir, "res/tools/laybox.img");
    DeletePic(b);
    return ok;
}

}  // namespace

bool DrawLayerSkins(const std::string& dir)
{
    const int size = app::kLayerButtonSize;
    bool ok = Body(dir);
    ok = DrawBoxButton(dir, NewLayer, "res/layer/add", size, 3, false) && ok;
    ok = DrawBoxButton(dir, DuplicateLayer, "res/layer/dup", size, 3, false) && ok;
    ok = DrawBoxButton(dir, MergeDown, "res/layer/merge", size, 3, true) && ok;
    ok = DrawBoxButton(dir, Effects, "res/layer/eftbtn", size, 3, true) && ok;
    ok = DrawBoxButton(dir, Trash, "res/layer/trash", size, 3, true) && ok;
    ok = Eye(dir) && ok;
    ok = EffectMark(dir) && ok;
    ok = CurrentRow(dir) && ok;
    return ok;
}

}  // namespace assets
