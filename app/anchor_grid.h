// The 3 × 3 anchor grid of the Canvas Size dialog.
#pragma once
#include <cstdint>

#include "widgets/widget.h"

namespace app {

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
