// A text field for a whole number in a range (a colour channel, a size).  Only digits can be typed;
// Enter or leaving the field takes the number, and text that is not a number of the range is
// refused: the field shows the number it had before.  A taken number is told to the container as
// kEventNumber with the number as the value (the typing itself, as in every text field, as
// kEventChanged).
#pragma once
#include "widgets/text_entry.h"

namespace widgets {

class NumberEntry : public TextEntry {
public:
    NumberEntry(const Rect& rect, int minimum, int maximum, int value, const char* hint = nullptr);

    int Value() const { return value_; }
    // Shows a number from elsewhere (clamped); not while the user is typing in the field.
    void SetValue(int value);
    // Parses text as a number of [minimum, maximum]; false for anything else.
    static bool Parse(const std::string& text, int minimum, int maximum, int* value);

    int TypeChar(int character) override;
    void FocusLost() override;

private:
    // Takes the typed number, or puts the last one back.
    void Commit();

    int minimum_, maximum_, value_;
};

}  // namespace widgets
