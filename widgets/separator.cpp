/*
 * Loads three skin pieces when built and frees them when destroyed. A wide separator is drawn from
 * those pieces. An upright one is drawn as two one-pixel columns, with colours taken from the
 * middle piece.
 */
#include "widgets/separator.h"

#include "widgets/skin.h"

namespace widgets {

Separator::Separator(const Rect& rect) : Widget(rect)
{
    const char* names[3] = {"sepl.img", "sepm.img", "sepr.img"};
    for (int i = 0; i < 3; ++i)
        parts_[i] = LoadSkin(names[i]);
}

Separator::~Separator()
{
    for (Bitmap* b : parts_)
        DeletePic(b);
}

void Separator::Draw(Bitmap* screen, const Rect& clip)
{
    Rect a = AbsoluteRect();
    Rect inner = platform::Intersect(clip, a);
    if (inner.Empty())
        return;
    // Taller than wide: pixels (0,0) and (0,1) of the middle skin give the dark and light columns,
    // with fixed colours when that skin failed to load.
    if (a.Height() > a.Width()) {
        int32_t x = a.left + a.Width() / 2 - 1;
        Colour dark = parts_[1] ? PixelAt(parts_[1], 0, 0) : 0x9AA1AB, light = parts_[1] ? PixelAt(parts_[1], 0, 1) : 0xFFFFFF;
        FillBox(screen, inner, {x, a.top, x + 1, a.bottom}, dark);
        FillBox(screen, inner, {x + 1, a.top, x + 2, a.bottom}, light);
        return;
    }
    int32_t left = parts_[0] ? parts_[0]->width : 0, right = parts_[2] ? parts_[2]->width : 0;
    // Centred on the middle piece's height; a missing piece counts as height 0, so the line then
    // starts at the exact middle.
    int32_t y = a.top + (a.Height() - (parts_[1] ? parts_[1]->height : 0)) / 2;
    DrawPic(screen, inner, a.left, y, parts_[0]);
    TilePic(screen, inner, {a.left + left, y, a.right - right, y + (parts_[1] ? parts_[1]->height : 0)}, parts_[1]);
    DrawPic(screen, inner, a.right - right, y, parts_[2]);
}

}  // namespace widgets
