/*
 * Implements the slider. Part rectangles are recomputed from AbsoluteRect on every call, and Thumb
 * and ValueAt map between values and positions along the groove. A press takes the mouse capture
 * until release; meanwhile, value changes go through SetValue, which redraws and sends
 * kEventChanged to the container. Horizontal sliders keep a label row on top for the label and the
 * optional value box; vertical ones have no label row and put the maximum at the top.
 */
#include "widgets/slider.h"

#include <algorithm>
#include <cstdio>

#include "widgets/events.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {
namespace {

constexpr int32_t kArrow = 14;     // arrow button size along the slider
constexpr int32_t kLabelRow = 18;  // the label line above a horizontal slider
constexpr int32_t kThumb = 11;     // the thumb's size along the groove

}  // namespace

// For 0..100 the range is 100 and the step 10; for 0..25 it is 2; for 0..10 the range is 10 and
// the step 1.
int SliderStep(int minimum, int maximum)
{
    int range = maximum - minimum;
    return range >= 11 ? range / 10 : 1;
}

// Swapped bounds are put in order before the value is clamped. The members are declared minimum_,
// maximum_, value_, so both bounds are set by the time value_ uses them. A null label becomes
// empty.
Slider::Slider(const Rect& rect, bool vertical, const char* label, int minimum, int maximum, int value)
    : Widget(rect), vertical_(vertical), label_(label ? label : ""), minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)), value_(std::clamp(value, minimum_, maximum_))
{
    thumb_ = LoadSkin(vertical ? "vslider.img" : "hslider.img");
    // Order matters: Draw takes index 0 or 1 for the lower arrow and 2 or 3 for the upper one,
    // depending on whether that arrow is pressed.
    const char* arrowNames[4] = {"leftu.img", "leftd.img", "rightu.img", "rightd.img"};
    for (int i = 0; i < 4; ++i)
        arrows_[i] = LoadSkin(arrowNames[i]);
    valueBox_ = LoadSkin("slider.img");
    font_ = platform::NewFont("Arial", 14, false);
}

Slider::~Slider()
{
    DeletePic(thumb_);
    for (Bitmap* b : arrows_)
        DeletePic(b);
    DeletePic(valueBox_);
    platform::DeleteFont(font_);
}

Rect Slider::LowerArrow()
{
    // Vertical: the bottom end, where the minimum lies; horizontal: the left end, below the label
    // row.
    Rect a = AbsoluteRect();
    if (vertical_)
        return {a.left, a.bottom - kArrow, a.right, a.bottom};
    return {a.left, a.top + kLabelRow, a.left + kArrow, a.bottom};
}

Rect Slider::UpperArrow()
{
    Rect a = AbsoluteRect();
    if (vertical_)
        return {a.left, a.top, a.right, a.top + kArrow};
    return {a.right - kArrow, a.top + kLabelRow, a.right, a.bottom};
}

Rect Slider::Groove()
{
    // The groove fills the space between the arrows, leaving a two-pixel gap at each end.
    Rect a = AbsoluteRect();
    if (vertical_)
        return {a.left, a.top + kArrow + 2, a.right, a.bottom - kArrow - 2};
    return {a.left + kArrow + 2, a.top + kLabelRow, a.right - kArrow - 2, a.bottom};
}

Rect Slider::Thumb()
{
    Rect g = Groove();
    // At least 1, so a slider whose minimum equals its maximum divides safely; its thumb then sits
    // at the groove's start.
    int range = std::max(1, maximum_ - minimum_);
    if (vertical_) {
        // the maximum is at the top
        int32_t travel = std::max(0, g.Height() - kThumb);
        // The 64-bit product keeps wide ranges from overflowing. With travel 89, range 0..10 and
        // value 10, y is g.top; with value 0, y is g.top + 89.
        int32_t y = g.top + static_cast<int32_t>(int64_t(maximum_ - value_) * travel / range);
        return {g.left, y, g.right, y + kThumb};
    }
    int32_t travel = std::max(0, g.Width() - kThumb);
    int32_t x = g.left + static_cast<int32_t>(int64_t(value_ - minimum_) * travel / range);
    return {x, g.top, x + kThumb, g.bottom};
}

// Inverse of Thumb. The pointer is taken as the thumb's centre, clamped to the travel, and rounded
// to the nearest value by adding half the travel. Horizontally, with travel 89 and range 0..100, a
// pointer 50 px into the groove gives along 45 and (4500 + 44) / 89 = 51. A range of 0 always
// returns minimum_.
int Slider::ValueAt(Point p)
{
    Rect g = Groove();
    int range = maximum_ - minimum_;
    if (vertical_) {
        int32_t travel = std::max(1, g.Height() - kThumb);
        int32_t along = std::clamp(p.y - g.top - kThumb / 2, 0, travel);
        return maximum_ - static_cast<int>((int64_t(along) * range + travel / 2) / travel);
    }
    int32_t travel = std::max(1, g.Width() - kThumb);
    int32_t along = std::clamp(p.x - g.left - kThumb / 2, 0, travel);
    return minimum_ + static_cast<int>((int64_t(along) * range + travel / 2) / travel);
}

void Slider::SetValue(int value)
{
    value = std::clamp(value, minimum_, maximum_);
    // Redraws and notifies only on a real change, so dragging over the same value sends nothing.
    if (value == value_)
        return;
    value_ = value;
    Invalidate();
    if (parent_)
        parent_->Notify(Id(), kEventChanged, value_);
}

// Same clamp and redraw as SetValue, but the container is not notified.
void Slider::ShowValue(int value)
{
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_)
        return;
    value_ = value;
    Invalidate();
}

void Slider::SetRange(int minimum, int maximum)
{
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    Invalidate();
    // SetValue clamps the old value into the new range, and notifies the container only if that
    // moved it.
    SetValue(value_);
}

int Slider::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    // A refused press returns 0 so it can go to another widget.
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct())
        return 0;
    Point p = PointFromParam(lParam);
    if (LowerArrow().Contains(p))
        dragging_ = Part::Lower;
    else if (UpperArrow().Contains(p))
        dragging_ = Part::Upper;
    else if (Groove().Contains(p))
        dragging_ = Part::Thumb;
    else
        return 1;  // the label: taken, nothing to do
    // Without the capture nothing stays pressed, and 0 lets the press go elsewhere.
    if (!AcquireCapture()) {
        dragging_ = Part::None;
        return 0;
    }
    // A press in the groove jumps straight to the pointer. An arrow moves by one Step, which
    // SetValue clamps at the ends.
    if (dragging_ == Part::Thumb)
        SetValue(ValueAt(p));
    else
        SetValue(value_ + (dragging_ == Part::Upper ? Step() : -Step()));
    // Needed even when the value did not move, so a pressed arrow shows its pressed image.
    Invalidate();
    return 1;
}

int Slider::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    // While captured, only a thumb drag changes the value; a held arrow changes nothing here.
    if (HoldsCapture()) {
        if (dragging_ == Part::Thumb)
            SetValue(ValueAt(PointFromParam(lParam)));
        return 1;
    }
    // Without the capture, a move is claimed only when it passes over a shown slider that may act.
    return Shown() && MayAct() && Under(lParam) ? 1 : 0;
}

int Slider::LButtonUp(void*, uintptr_t, intptr_t)
{
    if (!HoldsCapture())
        return 0;
    ReleaseCapture();
    dragging_ = Part::None;
    // Redraws so the arrow returns to its unpressed image.
    Invalidate();
    return 1;
}

void Slider::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    Rect a = AbsoluteRect();
    Rect inner = platform::Intersect(clip, a);
    if (inner.Empty())
        return;
    // The label and value are drawn only on horizontal sliders whose font loaded.
    if (!vertical_ && font_) {
        char number[16];
        int n = std::snprintf(number, sizeof number, "%d", value_);
        platform::PaintText(screen, inner, a.left + 2, a.top + 1, label_.c_str(), static_cast<int>(label_.size()),
                           font_, 0x202428);
        if (valueShown_) {
            // The box sits against the right edge, using a width of 34 when its skin is missing;
            // the number is centred in that width.
            int32_t boxLeft = a.right - (valueBox_ ? valueBox_->width : 34);
            DrawPic(screen, inner, boxLeft, a.top, valueBox_);
            int32_t boxWidth = valueBox_ ? valueBox_->width : 34;
            platform::PaintText(screen, inner, boxLeft + (boxWidth - platform::TextWidth(font_, number, n)) / 2,
                               a.top + 1, number, n, font_, 0x202428);
        }
    }
    // The groove: three one-pixel lines, grey, black and white.
    Rect g = Groove();
    if (vertical_) {
        // The three one-pixel lines sit around the groove's centre, starting one pixel before it.
        int32_t cx = (g.left + g.right) / 2 - 1;
        FillBox(screen, inner, {cx, g.top, cx + 1, g.bottom}, 0x808080);
        FillBox(screen, inner, {cx + 1, g.top, cx + 2, g.bottom}, 0x000000);
        FillBox(screen, inner, {cx + 2, g.top, cx + 3, g.bottom}, 0xFFFFFF);
    } else {
        int32_t cy = (g.top + g.bottom) / 2 - 1;
        FillBox(screen, inner, {g.left, cy, g.right, cy + 1}, 0x808080);
        FillBox(screen, inner, {g.left, cy + 1, g.right, cy + 2}, 0x000000);
        FillBox(screen, inner, {g.left, cy + 2, g.right, cy + 3}, 0xFFFFFF);
    }
    Rect lower = LowerArrow(), upper = UpperArrow();
    // Each arrow is centred vertically using the unpressed image's height; a null image draws
    // nothing.
    DrawPic(screen, inner, lower.left, lower.top + (lower.Height() - (arrows_[0] ? arrows_[0]->height : 0)) / 2,
            arrows_[dragging_ == Part::Lower ? 1 : 0]);
    DrawPic(screen, inner, upper.left, upper.top + (upper.Height() - (arrows_[2] ? arrows_[2]->height : 0)) / 2,
            arrows_[dragging_ == Part::Upper ? 3 : 2]);
    Rect t = Thumb();
    // The thumb image is centred in the Thumb rectangle, so an image wider or taller than that
    // rectangle overhangs it evenly.
    if (thumb_)
        DrawPic(screen, inner, t.left + (t.Width() - thumb_->width) / 2, t.top + (t.Height() - thumb_->height) / 2,
                thumb_);
}

}  // namespace widgets
