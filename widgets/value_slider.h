// A value with a slider and a number field beside it: dragging the slider writes the number, typing
// a number moves the slider.  A typed number beyond the range is held to it (the field shows the
// value it became when Enter is pressed or the field is left).  Changes reach the container as
// kEventChanged with the control's id and the new value.
#pragma once
#include "widgets/container.h"

namespace widgets {

class Slider;
class TextEntry;

class ValueSlider : public Container {
public:
    ValueSlider(const Rect& rect, const char* label, int minimum, int maximum, int value, const char* hint = nullptr);

    int Value() const;
    // Sets the value (held to the range) and tells the container when it changed.
    void SetValue(int value);
    TextEntry* Field() { return field_; }
    Slider* Bar() { return slider_; }

    int Notify(int id, int event, int value) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

private:
    void ShowNumber();

    Slider* slider_;
    TextEntry* field_;
    int minimum_, maximum_;
};

}  // namespace widgets
