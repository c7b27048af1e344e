/*
 * ValueSlider joins a Slider (id 1) and a NumberField (id 2) in one Container and keeps them in
 * step through Notify. Slider changes are echoed into the field and passed to the parent as
 * kEventChanged under this control's own id. Typed text is clamped to the range and set on the
 * slider. Value and SetValue go straight to the slider.
 */
#include "widgets/value_slider.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "widgets/events.h"
#include "widgets/slider.h"
#include "widgets/text_entry.h"

namespace widgets {
namespace {

constexpr int kSliderId = 1;
constexpr int kFieldId = 2;
constexpr int32_t kFieldWidth = 46;
constexpr int32_t kFieldHeight = 22;

// The number field tells its row when it is left, so that a held value shows as it became.
class NumberField : public TextEntry {
public:
    // The field takes up to 6 characters, digits only.
    NumberField(const Rect& r, const char* text, const char* hint) : Widget(r), TextEntry(r, text, 6, hint)
    {
        SetDigitsOnly(true);
    }
    void FocusLost() override
    {
        TextEntry::FocusLost();
        // Leaving the field is reported as kEventEntered, so it rewrites the number just as Enter
        // does.
        if (parent_)
            parent_->Notify(Id(), kEventEntered, 0);
    }
};

std::string Number(int v) { return std::to_string(v); }

}  // namespace

ValueSlider::ValueSlider(const Rect& rect, const char* label, int minimum, int maximum, int value, const char* hint)
    : Widget(rect), Container(rect), minimum_(std::min(minimum, maximum)), maximum_(std::max(minimum, maximum))
{
    const int32_t w = rect.Width(), h = rect.Height();
    // The slider takes the width minus the field and an 8-pixel gap. For w 200, the slider spans 0
    // to 146 and the field 154 to 200, at the bottom.
    slider_ = new Slider({0, 0, w - kFieldWidth - 8, h}, false, label, minimum_, maximum_, value);
    slider_->ShowValueBox(false);
    slider_->SetId(kSliderId);
    slider_->SetHint(hint);
    AddChild(slider_);
    field_ = new NumberField({w - kFieldWidth, h - kFieldHeight, w, h}, Number(slider_->Value()).c_str(), hint);
    field_->SetId(kFieldId);
    AddChild(field_);
}

int ValueSlider::Value() const { return slider_->Value(); }

void ValueSlider::SetValue(int value) { slider_->SetValue(value); }

void ValueSlider::ShowNumber()
{
    // Text is written only when it differs, avoiding needless field changes.
    if (field_->Text() != Number(slider_->Value()))
        field_->SetText(Number(slider_->Value()).c_str());
}

int ValueSlider::Notify(int id, int event, int value)
{
    if (id == kSliderId && event == kEventChanged) {
        // the field follows the slider unless it is being typed into
        if (!field_->Focused())
            ShowNumber();
        return parent_ ? parent_->Notify(Id(), kEventChanged, value) : 0;
    }
    if (id == kFieldId && event == kEventChanged) {
        const std::string& t = field_->Text();
        // Empty text is ignored, so clearing the field to type leaves the slider alone. With
        // maximum 100, typing "250" puts the slider at 100 while the focused field still shows
        // 250.
        if (!t.empty())
            slider_->SetValue(static_cast<int>(std::clamp(std::strtol(t.c_str(), nullptr, 10), long{minimum_},
                                                          long{maximum_})));
        // The parent hears of the change only if the slider reports its own kEventChanged, which
        // the first branch forwards.
        return 1;
    }
    if (id == kFieldId && event == kEventEntered) {
        // Enter (or leaving the field) shows what the value became, and Enter goes on to the dialog
        ShowNumber();
        // Returns 0, leaving the event unconsumed.
        return 0;
    }
    return Container::Notify(id, event, value);
}

void ValueSlider::Draw(Bitmap* screen, const Rect& clip)
{
    if (Shown())
        DrawChildren(screen, clip);
}

}  // namespace widgets
