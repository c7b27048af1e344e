/*
 * Implements a push button drawn from up to three skin pictures. A press takes the capture and
 * marks the button pressed, and moves while it is captured track whether the pointer is still over
 * it. The release fires the command only when it happens over the button. The latched flag is
 * drawn the same as pressed, but the mouse never changes it.
 */
#include "widgets/image_button.h"

#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {

ImageButton::ImageButton(const Rect& rect, const char* up, const char* down, const char* disabled,
                         const char* caption, int command, const char* hint)
    : Widget(rect), caption_(caption ? caption : ""), command_(command)
{
    SetHint(hint);
    const char* names[3] = {up, down, disabled};
    for (int i = 0; i < 3; ++i)
        states_[i] = names[i] ? LoadSkin(names[i]) : nullptr;
    // A button without a caption gets no font, and Draw then skips the text.
    if (!caption_.empty())
        font_ = platform::NewFont("Arial", 15, true);
}

ImageButton::~ImageButton()
{
    for (Bitmap* b : states_)
        DeletePic(b);
    platform::DeleteFont(font_);
}

int ImageButton::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    // Failing to take the capture refuses the press, so the button never looks pressed without
    // holding the capture.
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct() || !AcquireCapture())
        return 0;
    pressed_ = true;
    Invalidate();
    return 1;
}

int ImageButton::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    if (HoldsCapture()) {
        bool inside = Under(lParam);
        // Repaints only when the pointer crosses the edge, so the button looks up while dragged
        // off it and pressed again when dragged back.
        if (inside != pressed_) {
            pressed_ = inside;
            Invalidate();
        }
        // While the capture is held, every move is consumed, wherever the pointer is.
        return 1;
    }
    return Shown() && MayAct() && Under(lParam) ? 1 : 0;
}

int ImageButton::LButtonUp(void*, uintptr_t, intptr_t lParam)
{
    if (!HoldsCapture())
        return 0;
    ReleaseCapture();
    // Read before pressed_ is cleared and the button repainted; the command fires last, after the
    // button is drawn up again.
    bool fire = Under(lParam);
    pressed_ = false;
    Invalidate();
    if (fire)
        FireCommand(command_);
    return 1;
}

void ImageButton::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    Rect area = AbsoluteRect();
    // Disabled wins over pressed and latched, so a disabled latched button shows its disabled
    // picture.
    int state = !Enabled() ? 2 : pressed_ || latched_ ? 1 : 0;
    // a missing disabled or pressed picture falls back to the up picture
    const Bitmap* pic = states_[state] ? states_[state] : states_[0];
    DrawPic(screen, clip, area.left, area.top, pic);
    if (font_) {
        int n = static_cast<int>(caption_.size());
        int32_t x = area.left + (area.Width() - platform::TextWidth(font_, caption_.c_str(), n)) / 2;
        // A pressed caption moves one pixel right and one down, as if pushed in; a latched caption
        // does not move.
        int32_t y = area.top + (area.Height() - platform::TextHeight(font_)) / 2 - 1 + (pressed_ ? 1 : 0);
        Colour colour = Enabled() ? 0xFFFFFF : 0xB0B0B0;
        platform::PaintText(screen, platform::Intersect(clip, area), x + (pressed_ ? 1 : 0), y, caption_.c_str(), n,
                           font_, colour);
    }
}

void ImageButton::SetCaptionFont(int height, bool bold)
{
    platform::DeleteFont(font_);
    // A button without a caption gets no font, whatever size is asked for.
    font_ = caption_.empty() ? nullptr : platform::NewFont("Arial", height, bold);
    Invalidate();
}

void ImageButton::SetLatched(bool latched)
{
    if (latched == latched_)
        return;
    latched_ = latched;
    Invalidate();
}

int32_t ImageButton::CaptionWidth() const
{
    return font_ ? platform::TextWidth(font_, caption_.c_str(), static_cast<int>(caption_.size())) : 0;
}

}  // namespace widgets
