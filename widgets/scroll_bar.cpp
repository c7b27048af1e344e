/*
 * Provides a vertical scroll bar whose value runs from 0 to maximum_, with page_ as the visible
 * amount. Arrow squares as tall as the bar is wide sit at each end, with the track between them.
 * Thumb sizes and places the thumb from value_, and ValueForThumbTop maps a dragged thumb position
 * back to a value. A press takes the mouse capture: arrows step by 1, the track steps by a page,
 * and the thumb follows MouseMove until LButtonUp releases it. Every change of value goes through
 * SetValue, which tells the parent.
 */
#include "widgets/scroll_bar.h"

#include <algorithm>

#include "widgets/events.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {
namespace {

constexpr int32_t kMinThumb = 14;
constexpr Colour kTrack = 0xE6E0D2;
constexpr Colour kRim = 0x8C95A3;
constexpr Colour kChrome = 0x34404E;
constexpr Colour kChromeLit = 0x4A5B74;
constexpr Colour kThumb = 0xE8A33D;
constexpr Colour kThumbDark = 0xB07A2A;

// A small solid triangle pointing up or down, centred in r.
void Arrowhead(Bitmap* screen, const Rect& clip, const Rect& r, bool up, Colour colour)
{
    // Four rows of widths 1, 3, 5 and 7. For up, the narrowest row is at cy − 2 and the rows widen
    // downward; for down the order flips.
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = up ? cy - 2 + i : cy + 1 - i;
        FillBox(screen, clip, {cx - i, y, cx + i + 1, y + 1}, colour);
    }
}

}  // namespace

// maximum is at least 0 and page at least 1, so maximum_ + page_ is never zero when Thumb divides
// by it.
ScrollBar::ScrollBar(const Rect& rect, int maximum, int page, int value)
    : Widget(rect), maximum_(std::max(0, maximum)), page_(std::max(1, page)), value_(std::clamp(value, 0, maximum_))
{
}

void ScrollBar::SetRange(int maximum, int page)
{
    maximum_ = std::max(0, maximum);
    page_ = std::max(1, page);
    // The value is kept within the new range without a notification.
    value_ = std::clamp(value_, 0, maximum_);
    Invalidate();
}

void ScrollBar::SetValue(int value)
{
    value = std::clamp(value, 0, maximum_);
    // No change means no repaint and no notification.
    if (value == value_)
        return;
    value_ = value;
    Invalidate();
    if (parent_)
        parent_->Notify(Id(), kEventChanged, value_);
}

Rect ScrollBar::UpArrow()
{
    const Rect a = AbsoluteRect();
    return {a.left, a.top, a.right, a.top + a.Width()};
}

Rect ScrollBar::DownArrow()
{
    const Rect a = AbsoluteRect();
    return {a.left, a.bottom - a.Width(), a.right, a.bottom};
}

Rect ScrollBar::Track()
{
    const Rect a = AbsoluteRect();
    return {a.left, a.top + a.Width(), a.right, a.bottom - a.Width()};
}

Rect ScrollBar::Thumb()
{
    const Rect t = Track();
    // A bar shorter than its two arrows gives a span of 0 and so a thumb of length 0.
    const int32_t span = std::max(0, t.Height());
    const int total = maximum_ + page_;
    // For example, with track 200, maximum 300 and page 100, the length is 200 × 100 / 400 = 50,
    // kept at least 14 unless the track is shorter. The travel is 150, and a value of 150 puts the
    // thumb's top 75 pixels down.
    const int32_t length = std::clamp(static_cast<int32_t>(int64_t(span) * page_ / total), std::min(kMinThumb, span), span);
    const int32_t travel = span - length;
    const int32_t top = t.top + (maximum_ > 0 ? static_cast<int32_t>(int64_t(travel) * value_ / maximum_) : 0);
    return {t.left, top, t.right, top + length};
}

int ScrollBar::ValueForThumbTop(int32_t top)
{
    const Rect t = Track(), th = Thumb();
    const int32_t travel = t.Height() - th.Height();
    if (travel <= 0 || maximum_ <= 0)
        return 0;
    const int32_t along = std::clamp(top - t.top, 0, travel);
    // Inverse of Thumb, with rounding: a top 75 down gives (75 × 300 + 75) / 150 = 150. The 64-bit
    // products keep large ranges from overflowing.
    return static_cast<int>((int64_t(along) * maximum_ + travel / 2) / travel);
}

int ScrollBar::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    // The capture is taken before the part is looked at, so every accepted press ends in the
    // matching LButtonUp.
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct() || !AcquireCapture())
        return 0;
    const Point p = PointFromParam(lParam);
    if (UpArrow().Contains(p)) {
        pressed_ = Part::Up;
        SetValue(value_ - 1);
    } else if (DownArrow().Contains(p)) {
        pressed_ = Part::Down;
        SetValue(value_ + 1);
    } else if (Thumb().Contains(p)) {
        pressed_ = Part::Thumb;
        // The grab offset keeps the same point of the thumb under the pointer while it is dragged.
        grab_ = p.y - Thumb().top;
    } else {
        pressed_ = Part::Track;
        // A press in the track moves by page_ toward the press point.
        SetValue(value_ + (p.y < Thumb().top ? -page_ : page_));
    }
    Invalidate();
    return 1;
}

int ScrollBar::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    // While captured, every move is consumed; only a thumb drag changes the value, and a held
    // arrow does not repeat.
    if (HoldsCapture()) {
        if (pressed_ == Part::Thumb)
            SetValue(ValueForThumbTop(PointFromParam(lParam).y - grab_));
        return 1;
    }
    // Without capture, the bar claims moves over itself so nothing under it reacts.
    return Shown() && MayAct() && Under(lParam) ? 1 : 0;
}

int ScrollBar::LButtonUp(void*, uintptr_t, intptr_t)
{
    if (!HoldsCapture())
        return 0;
    ReleaseCapture();
    pressed_ = Part::None;
    Invalidate();
    return 1;
}

void ScrollBar::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    const Rect a = AbsoluteRect();
    if (platform::Intersect(clip, a).Empty())
        return;
    FillBox(screen, clip, a, kRim);
    const Rect t = Track();
    FillBox(screen, clip, {t.left + 1, t.top, t.right - 1, t.bottom}, kTrack);
    const Rect up = UpArrow(), down = DownArrow();
    FillBox(screen, clip, {up.left + 1, up.top + 1, up.right - 1, up.bottom - 1},
            pressed_ == Part::Up ? kThumb : kChrome);
    FillBox(screen, clip, {down.left + 1, down.top + 1, down.right - 1, down.bottom - 1},
            pressed_ == Part::Down ? kThumb : kChrome);
    FillBox(screen, clip, {up.left + 1, up.top + 1, up.right - 1, up.top + 2}, kChromeLit);
    FillBox(screen, clip, {down.left + 1, down.top + 1, down.right - 1, down.top + 2}, kChromeLit);
    Arrowhead(screen, clip, up, true, 0xFFFFFF);
    Arrowhead(screen, clip, down, false, 0xFFFFFF);
    if (maximum_ == 0)
        return;   // everything shows: no thumb to drag
    const Rect th = Thumb();
    FillBox(screen, clip, {th.left + 2, th.top + 1, th.right - 2, th.bottom - 1}, kThumbDark);
    FillBox(screen, clip, {th.left + 3, th.top + 2, th.right - 3, th.bottom - 2}, kThumb);
    const int32_t mid = (th.top + th.bottom) / 2;
    // Three grip lines, at mid − 3, mid and mid + 3.
    for (int32_t y = mid - 3; y <= mid + 3; y += 3)
        FillBox(screen, clip, {th.left + 4, y, th.right - 4, y + 1}, kThumbDark);
}

}  // namespace widgets
