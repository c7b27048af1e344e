#include "widgets/toggle_button.h"

#include "widgets/events.h"
#include "widgets/skin.h"
#include "widgets/text_fit.h"

namespace widgets {
namespace {

// The label's font, the pictures' width (also without a skin) and the gap between them.
constexpr const char* kFace = "Arial";
constexpr int kFontHeight = 15;
constexpr int32_t kPictureWidth = 14;
constexpr int32_t kGap = 6;

}  // namespace

ToggleButton::ToggleButton(const Rect& rect, const char* offSkin, const char* onSkin, const char* label, bool checked)
    : Widget(rect), off_(LoadSkin(offSkin)), on_(LoadSkin(onSkin)), label_(label ? label : ""),
      font_(platform::NewFont(kFace, kFontHeight, false)), checked_(checked)
{
}

int32_t ToggleButton::NeededWidth() const
{
    const int32_t picture = off_ ? off_->width : kPictureWidth;
    return picture + kGap + platform::TextWidth(font_, label_.c_str(), static_cast<int>(label_.size()));
}

int32_t ToggleButton::WidthFor(const char* label) { return kPictureWidth + kGap + MeasureText(kFace, kFontHeight, false, label); }

ToggleButton::~ToggleButton()
{
    DeletePic(off_);
    DeletePic(on_);
    platform::DeleteFont(font_);
}

void ToggleButton::SetChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    Invalidate();
}

int ToggleButton::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct() || !AcquireCapture())
        return 0;
    return 1;
}

int ToggleButton::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    return HoldsCapture() || (Shown() && MayAct() && Under(lParam)) ? 1 : 0;
}

int ToggleButton::LButtonUp(void*, uintptr_t, intptr_t lParam)
{
    if (!HoldsCapture())
        return 0;
    ReleaseCapture();
    if (Under(lParam))
        Clicked();
    return 1;
}

void ToggleButton::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    Rect area = AbsoluteRect();
    const Bitmap* pic = checked_ ? on_ : off_;
    int32_t picWidth = pic ? pic->width : kPictureWidth, picHeight = pic ? pic->height : kPictureWidth;
    DrawPic(screen, clip, area.left, area.top + (area.Height() - picHeight) / 2, pic);
    if (font_ && !label_.empty())
        platform::PaintText(screen, platform::Intersect(clip, area), area.left + picWidth + kGap,
                           area.top + (area.Height() - platform::TextHeight(font_)) / 2 - 1, label_.c_str(),
                           static_cast<int>(label_.size()), font_, Enabled() ? 0x202428 : 0x909090);
}

CheckBox::CheckBox(const Rect& rect, const char* label, bool checked)
    : Widget(rect), ToggleButton(rect, "chkbox.img", "chkboxd.img", label, checked)
{
}

void CheckBox::Clicked()
{
    SetChecked(!Checked());
    if (parent_)
        parent_->Notify(Id(), kEventChanged, Checked() ? 1 : 0);
}

RadioButton::RadioButton(const Rect& rect, const char* label, int group, bool checked)
    : Widget(rect), ToggleButton(rect, "radio.img", "radioc.img", label, checked), group_(group)
{
}

void RadioButton::Clicked()
{
    if (Checked())
        return;
    SetChecked(true);
    if (parent_) {
        parent_->Notify(Id(), kEventRadio, group_);
        parent_->Notify(Id(), kEventChanged, 1);
    }
}

}  // namespace widgets
