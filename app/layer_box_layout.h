// Where everything lies in the layer box, and the arithmetic of its list: one row per layer from
// the top layer down, rows as high as the document's thumbnail slot allows, scrolled by whole rows
// when the layers do not fit, and the gap between rows where a dragged layer would drop.
//
// Every rectangle is relative to the box's top-left (its title bar included).  The skin generator
// draws laybox.img from the same numbers, so the picture and the controls always agree.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/geometry.h"

namespace app {

constexpr int32_t kLayerBoxWidth = 240;
constexpr int32_t kLayerBoxHeight = 408;
// The body below the title bar, which laybox.img covers.
constexpr int32_t kLayerBoxBodyTop = 20;

constexpr platform::Rect kModeButtonRect{8, 28, 232, 50};
constexpr platform::Rect kOpacityRect{8, 56, 232, 88};
// The sunken well that holds the rows.
constexpr platform::Rect kLayerListRect{6, 96, 234, 364};
constexpr int32_t kScrollBarWidth = 14;
// The bar of buttons at the foot: new, duplicate, merge down, effects, delete.
constexpr int32_t kButtonBarTop = 368;
constexpr int32_t kLayerButtonSize = 28;
constexpr platform::Rect kNewLayerButton{10, 374, 38, 402};
constexpr platform::Rect kDuplicateButton{42, 374, 70, 402};
constexpr platform::Rect kMergeButton{74, 374, 102, 402};
constexpr platform::Rect kEffectsButton{106, 374, 134, 402};
constexpr platform::Rect kDeleteButton{202, 374, 230, 402};

// Inside a row: the eye's column, then the thumbnail slot, then the name.
constexpr int32_t kEyeColumnWidth = 26;
constexpr int32_t kRowPadding = 8;       // above and below the slot together
constexpr int32_t kMinSlotHeight = 22;

// A row holds the slot with a little room around it.
inline int32_t LayerRowHeight(int32_t slotHeight) { return std::max(slotHeight, kMinSlotHeight) + kRowPadding; }

// The list's state: how many rows, how high each, how high the visible part, the first row shown.
struct LayerListView {
    int count = 0;
    int32_t rowHeight = LayerRowHeight(kMinSlotHeight);
    int32_t height = 0;
    int first = 0;
};

// Rows that fit whole into the visible part (at least 1).
int FullRows(const LayerListView& v);
// The largest first row: the last layer's row then ends at the bottom of the list.
int MaxFirstRow(const LayerListView& v);
// The view scrolled to first (kept within 0..MaxFirstRow).
LayerListView ScrolledTo(LayerListView v, int first);
// The view scrolled as little as possible to show the whole row of index.
LayerListView Showing(LayerListView v, int index);
// The top of row index relative to the list's top (negative or past the bottom when scrolled away).
int32_t RowTop(const LayerListView& v, int index);
// The row at y (relative to the list's top), or -1 below the last row or outside the list.
int RowAt(const LayerListView& v, int32_t y);
// The gap nearest to y: 0 above the first row, count below the last.  Outside the list the gap
// at the edge of what is shown.
int DropGap(const LayerListView& v, int32_t y);

// A dragged layer dropped into a gap, as the move-layer command takes it: from, to in the stack
// without the moved layer, and whether it goes above (after 1) or below (after 0) the layer at to.
struct LayerMove {
    int from = 0;
    int to = 0;
    int after = 1;
};
// False when the drop changes nothing (the gap right above or below the dragged row) or the
// numbers do not fit the stack.
bool MoveForGap(int from, int gap, int count, LayerMove* move);

}  // namespace app
