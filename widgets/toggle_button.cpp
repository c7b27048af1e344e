/*
 * Draws and runs check boxes and radio buttons through one base class. ToggleButton holds the two
 * state pictures, the label and its font, lays the label out beside the picture, and turns a press
 * released over the control into Clicked, which each kind implements. Lines decides the label's
 * layout, and both NeededWidth and Draw use it, so the width reported is the width drawn.
 */
#include "widgets/toggle_button.h"

#include <algorithm>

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

// Without a loaded off picture, the fixed kPictureWidth is used for layout.
int32_t ToggleButton::PictureWidth() const { return off_ ? off_->width : kPictureWidth; }

std::vector<std::string> ToggleButton::Lines() const
{
    auto width = [this](const std::string& s) { return platform::TextWidth(font_, s.c_str(), static_cast<int>(s.size())); };
    const int32_t room = rect_.Width() - PictureWidth() - kGap;
    const int32_t lineHeight = font_ ? platform::TextHeight(font_) : kFontHeight;
    // Lines the control's height holds, at least 1. With only one, the label stays whole on one
    // line even if it is too wide.
    const size_t most = static_cast<size_t>(std::max<int32_t>(1, rect_.Height() / std::max<int32_t>(1, lineHeight)));
    if (most == 1 || width(label_) <= room)
        return {label_};
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < label_.size()) {
        size_t end = label_.find(' ', at);
        if (end == std::string::npos)
            end = label_.size();
        const std::string word = label_.substr(at, end - at);
        std::string& line = lines.back();
        const std::string longer = line.empty() ? word : line + " " + word;
        // the last line the height allows takes the rest, which then shows cut
        if (line.empty() || width(longer) <= room || lines.size() == most)
            line = longer;
        else
            lines.push_back(word);
        at = end + 1;
    }
    return lines;
}

int32_t ToggleButton::NeededWidth() const
{
    int32_t widest = 0;
    for (const std::string& line : Lines())
        widest = std::max(widest, platform::TextWidth(font_, line.c_str(), static_cast<int>(line.size())));
    return PictureWidth() + kGap + widest;
}

// Uses kPictureWidth instead of a skin's width and measures the label on one line, so it equals
// NeededWidth only for a one-line label beside a picture that wide.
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
    // Without the capture the press is declined; LButtonUp acts only while the capture is held.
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
    // Releasing outside the control cancels the click, but the capture is still released.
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
    // With no label or no font, only the picture is drawn, centred vertically at the left.
    if (!font_ || label_.empty()) {
        DrawPic(screen, clip, area.left, area.top + (area.Height() - picHeight) / 2, pic);
        return;
    }
    // the lines as a block in the middle of the control, the picture beside the first
    const std::vector<std::string> lines = Lines();
    const int32_t lineHeight = platform::TextHeight(font_);
    const int32_t top = area.top + (area.Height() - lineHeight * static_cast<int32_t>(lines.size())) / 2;
    DrawPic(screen, clip, area.left, top + (lineHeight - picHeight) / 2, pic);
    for (size_t i = 0; i < lines.size(); ++i)
        platform::PaintText(screen, platform::Intersect(clip, area), area.left + picWidth + kGap,
                           top + static_cast<int32_t>(i) * lineHeight - 1, lines[i].c_str(),
                           static_cast<int>(lines[i].size()), font_, Enabled() ? 0x202428 : 0x909090);
}

CheckBox::CheckBox(const Rect& rect, const char* label, bool checked)
    : Widget(rect), ToggleButton(rect, "chkbox.img", "chkboxd.img", label, checked)
{
}

void CheckBox::Clicked()
{
    // Each completed click flips the box and reports the new state as 1 or 0.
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
    // A click on a checked radio button changes nothing and sends nothing. Otherwise it reports
    // kEventRadio with its group, then kEventChanged.
    if (Checked())
        return;
    SetChecked(true);
    if (parent_) {
        parent_->Notify(Id(), kEventRadio, group_);
        parent_->Notify(Id(), kEventChanged, 1);
    }
}

}  // namespace widgets
