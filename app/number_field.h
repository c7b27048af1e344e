// Small controls of the picture dialogs: a text field for a whole number, and the 3 × 3 anchor grid of
// the canvas size.
#pragma once
#include <cstdint>

#include "widgets/text_entry.h"
#include "widgets/widget.h"

namespace app {

// The program's text field, taking digits only (at most five: sizes up to the largest picture).
// Changes reach the container as kEventChanged, as from every text field.
class NumberField : public widgets::TextEntry {
public:
    NumberField(const widgets::Rect& rect, int32_t value, int32_t max);
    int TypeChar(int character) override;
    // The number shown, limited to 1..max; 0 while the field is empty.
    int32_t Value() const;
    // Shows a number without telling the container.
    void SetValue(int32_t value);

private:
    int32_t max_;
};

// Nine cells; the chosen one is where the old picture stays.  Reports kEventChanged with the cell
// (0..8, row by row from the top left).
class AnchorGrid : public virtual widgets::Widget {
public:
    AnchorGrid(const widgets::Rect& rect, int cell);
    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const widgets::Rect& clip) override;
    int Cell() const { return cell_; }

private:
    int cell_;
};

}  // namespace app
