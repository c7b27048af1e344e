/*
 * Draws a bordered white field with a slate arrow well at its right end and the current text. It
 * fires its command on the press itself rather than on release, and it never takes the capture.
 */
#include "widgets/drop_button.h"

#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {

DropButton::DropButton(const Rect& rect, const char* text, int command, const char* hint)
    : Widget(rect), text_(text ? text : ""), command_(command), font_(platform::NewFont("Arial", 15, false))
{
    SetHint(hint);
}

DropButton::~DropButton() { platform::DeleteFont(font_); }

void DropButton::SetText(const char* text)
{
    const std::string now = text ? text : "";
    // Text equal to the current text is neither assigned nor repainted.
    if (now == text_)
        return;
    text_ = now;
    Invalidate();
}

// The list opens on the press, so that a drag down into it and a release there chooses at once.
int DropButton::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct())
        return 0;
    FireCommand(command_);
    return 1;
}

// A release over the field is taken so that it does not pass to what lies beneath, but it fires
// nothing.
int DropButton::LButtonUp(void*, uintptr_t, intptr_t lParam) { return Shown() && Under(lParam) ? 1 : 0; }

int DropButton::MouseMove(void*, uintptr_t, intptr_t lParam) { return Shown() && MayAct() && Under(lParam) ? 1 : 0; }

void DropButton::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    const Rect a = AbsoluteRect();
    if (platform::Intersect(clip, a).Empty())
        return;
    // The outer fill shows as a one-pixel frame around the inner box, and the inner box's top row
    // is shaded so the field looks sunken.
    FillBox(screen, clip, a, 0x8C95A3);
    const Rect in{a.left + 1, a.top + 1, a.right - 1, a.bottom - 1};
    FillBox(screen, clip, in, Enabled() ? 0xFFFFFF : 0xEEF0F2);
    ShadeBox(screen, clip, {in.left, in.top, in.right, in.top + 1}, 0x000000, 40);
    // the arrow's little well at the right end, in the title bars' slate
    const Rect well{in.right - 18, in.top, in.right, in.bottom};
    FillBox(screen, clip, well, Enabled() ? 0x34404E : 0xA0A6AE);
    // Each of the four one-pixel rows spans cx-3+i to cx+4-i and narrows by one pixel on each
    // side, drawing a downward triangle centred in the well.
    const int32_t cx = (well.left + well.right) / 2, cy = (well.top + well.bottom) / 2;
    for (int32_t i = 0; i < 4; ++i)
        FillBox(screen, clip, {cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i}, 0xFFFFFF);
    if (font_) {
        const int n = static_cast<int>(text_.size());
        // The text is clipped between the left border and the well, with 2 pixels spare, so long
        // text is cut off rather than drawn over the arrow; it starts 6 pixels in and is centred
        // vertically, raised by 1 pixel.
        platform::PaintText(screen, platform::Intersect(clip, {in.left + 2, in.top, well.left - 2, in.bottom}),
                           in.left + 6, in.top + (in.Height() - platform::TextHeight(font_)) / 2 - 1, text_.c_str(), n,
                           font_, Enabled() ? 0x1F2A3A : 0x8A9099);
    }
}

}  // namespace widgets
