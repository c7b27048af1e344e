/*
 * Pure arithmetic on a copied LayerListView: how many whole rows fit, scrolling held to its range,
 * the row under a height, the drop gap nearest a height, and the move a drop into a gap makes.
 * Nothing here touches widgets, so drawing, clicks and drags in the list all share these numbers.
 */
#include "app/layer_box_layout.h"

namespace app {

int FullRows(const LayerListView& v) { return std::max(1, v.height / std::max(1, v.rowHeight)); }

int MaxFirstRow(const LayerListView& v) { return std::max(0, v.count - FullRows(v)); }

LayerListView ScrolledTo(LayerListView v, int first)
{
    v.first = std::clamp(first, 0, MaxFirstRow(v));
    return v;
}

LayerListView Showing(LayerListView v, int index)
{
    if (index < v.first)
        return ScrolledTo(v, index);
    if (index >= v.first + FullRows(v))
        return ScrolledTo(v, index - FullRows(v) + 1);
    return ScrolledTo(v, v.first);
}

int32_t RowTop(const LayerListView& v, int index) { return (index - v.first) * v.rowHeight; }

int RowAt(const LayerListView& v, int32_t y)
{
    if (y < 0 || y >= v.height || v.rowHeight <= 0)
        return -1;
    const int index = v.first + y / v.rowHeight;
    return index < v.count ? index : -1;
}

int DropGap(const LayerListView& v, int32_t y)
{
    if (v.rowHeight <= 0)
        return 0;
    const int32_t inside = std::clamp(y, 0, v.height);
    // Rounds to the nearest row boundary: with rows 30 high and first 0, y 44 gives (44+15)/30 =
    // 1, the gap below row 0, while y 46 gives 61/30 = 2.
    const int gap = v.first + (inside + v.rowHeight / 2) / v.rowHeight;
    return std::clamp(gap, 0, v.count);
}

bool MoveForGap(int from, int gap, int count, LayerMove* move)
{
    // Gaps from and from+1 lie right above and below the dragged row, so a drop there keeps the
    // order.
    if (count < 2 || from < 0 || from >= count || gap < 0 || gap > count || gap == from || gap == from + 1)
        return false;
    // the gap counted in the stack without the dragged layer
    const int reduced = gap > from ? gap - 1 : gap;
    const int remaining = count - 1;
    move->from = from;
    if (reduced < remaining) {
        move->to = reduced;    // above the layer now at that place
        move->after = 1;
    } else {
        move->to = remaining - 1;   // below the last one
        move->after = 0;
    }
    return true;
}

}  // namespace app
