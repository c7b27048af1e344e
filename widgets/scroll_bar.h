// An upright scroll bar for lists: an arrow at each end, a track and a thumb as long as the part of
// the list that shows.  The arrows move by one, a press on the track by a page, the thumb follows a
// drag.  Every change is told to the container as kEventChanged with the new value.
#pragma once
#include "widgets/widget.h"

namespace widgets {

class ScrollBar : public virtual Widget {
public:
    // Values run from 0 to maximum; page is how many of them show at once.
    ScrollBar(const Rect& rect, int maximum, int page, int value);

    int Value() const { return value_; }
    int Maximum() const { return maximum_; }
    // Clamped to 0..maximum; the container hears of a change.
    void SetValue(int value);
    // A new range, keeping the value within it (without telling the container).
    void SetRange(int maximum, int page);

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

    // Main-window parts, for drawing and hit tests.
    Rect UpArrow();
    Rect DownArrow();
    Rect Track();
    Rect Thumb();

private:
    int ValueForThumbTop(int32_t top);

    int maximum_, page_, value_;
    enum class Part { None, Up, Down, Thumb, Track } pressed_ = Part::None;
    int32_t grab_ = 0;   // where in the thumb the drag took it
};

}  // namespace widgets
