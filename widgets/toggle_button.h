// Check boxes and radio buttons: a skin picture for each state with a text beside it.  Clicking
// anywhere on the control (picture or text) toggles it when the button is released over it.
#pragma once
#include <string>
#include <vector>

#include "platform/text.h"
#include "widgets/widget.h"

namespace widgets {

class ToggleButton : public virtual Widget {
public:
    ToggleButton(const Rect& rect, const char* offSkin, const char* onSkin, const char* label, bool checked);
    ~ToggleButton() override;

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    const std::string& Label() const { return label_; }
    // The width that shows the picture and the whole label beside it.  A control tall enough for
    // more than one line wraps a label too long for its width at its blanks; the width it needs is
    // then that of its widest line.
    int32_t NeededWidth() const;
    // The same for a control not made yet, to lay a dialog out.
    static int32_t WidthFor(const char* label);

protected:
    // What a completed click does.
    virtual void Clicked() = 0;

private:
    int32_t PictureWidth() const;
    // The label in the lines the control shows it in.
    std::vector<std::string> Lines() const;

    Bitmap* off_ = nullptr;
    Bitmap* on_ = nullptr;
    std::string label_;
    platform::Font* font_ = nullptr;
    bool checked_;
};

class CheckBox : public ToggleButton {
public:
    CheckBox(const Rect& rect, const char* label, bool checked);

protected:
    void Clicked() override;
};

// Radio buttons of one group inside one container exclude each other.
class RadioButton : public ToggleButton {
public:
    RadioButton(const Rect& rect, const char* label, int group, bool checked);
    int Group() const { return group_; }

protected:
    void Clicked() override;

private:
    int group_;
};

}  // namespace widgets
