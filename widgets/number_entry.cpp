/*
 * Holds a text field restricted to a whole number in [minimum_, maximum_]. Typing admits only
 * digits and control characters. Commit turns the text into value_ or restores the last good
 * value, notifying the parent only when the value changed.
 */
#include "widgets/number_entry.h"

#include <algorithm>
#include <cstdio>

#include "widgets/events.h"
#include "widgets/messages.h"

namespace widgets {
namespace {

std::string Digits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The length limit comes from the longer bound; for example, 0..255 gives 3 and -100..100 gives 4.
size_t LimitFor(int minimum, int maximum)
{
    return std::max(Digits(minimum).size(), Digits(maximum).size());
}

}  // namespace

// value_ is clamped with minimum_ and maximum_ already set, which relies on their declaration
// order.
NumberEntry::NumberEntry(const Rect& rect, int minimum, int maximum, int value, const char* hint)
    : Widget(rect), TextEntry(rect, "", LimitFor(minimum, maximum), hint), minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)), value_(std::clamp(value, minimum_, maximum_))
{
    SetText(Digits(value_).c_str());
}

bool NumberEntry::Parse(const std::string& text, int minimum, int maximum, int* value)
{
    // Nine digits at most keep v * 10 from overflowing int; no sign is accepted.
    if (text.empty() || text.size() > 9)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v < minimum || v > maximum)
        return false;
    *value = v;
    return true;
}

void NumberEntry::SetValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_);
    if (!Focused())
        SetText(Digits(value_).c_str());
}

void NumberEntry::Commit()
{
    int v;
    if (Parse(Text(), minimum_, maximum_, &v)) {
        bool changed = v != value_;
        value_ = v;
        SetText(Digits(v).c_str());
        if (changed && parent_)
            parent_->Notify(Id(), kEventNumber, v);
    } else {
        SetText(Digits(value_).c_str());
    }
    Invalidate();
}

int NumberEntry::TypeChar(int c)
{
    if (c == kKeyEnter) {
        Commit();
        Edit().SelectAll();
        return 1;
    }
    // letters, signs and blanks are not part of a number; they are swallowed, not typed
    if (c >= 32 && c != 127 && (c < '0' || c > '9'))
        return 1;
    return TextEntry::TypeChar(c);
}

void NumberEntry::FocusLost()
{
    TextEntry::FocusLost();
    Commit();
}

}  // namespace widgets
