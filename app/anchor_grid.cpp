/*
 * A clickable 3 × 3 grid widget. A left press inside it makes the cell under the pointer the
 * chosen one, redraws the grid and passes the cell number to the parent with kEventChanged. Draw
 * paints all nine cells and shows the chosen one in kChosen.
 */
#include "app/anchor_grid.h"

#include "raster/block_ops.h"
#include "widgets/events.h"
#include "widgets/messages.h"

namespace app {
namespace {

constexpr Colour kEdge = 0x6B7785, kChosen = 0x2F5FA8, kCell = 0xE4E8EE;

void DrawCell(Bitmap* screen, const widgets::Rect& r, const widgets::Rect& clip, Colour fill)
{
    // A one-pixel rim in kEdge is drawn first, then the inside in the fill colour, both clipped; a
    // cell wholly outside the clip draws nothing.
    const widgets::Rect edge = platform::Intersect(clip, r);
    if (edge.Empty())
        return;
    BlockSet(screen, edge.left, edge.top, edge.Width(), edge.Height(), kEdge);
    const widgets::Rect body = platform::Intersect(clip, widgets::Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    if (!body.Empty())
        BlockSet(screen, body.left, body.top, body.Width(), body.Height(), fill);
}

}  // namespace

AnchorGrid::AnchorGrid(const widgets::Rect& rect, int cell) : Widget(rect), cell_(cell) {}

int AnchorGrid::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    if (!Shown() || !Under(lParam))
        return 0;
    const widgets::Rect r = AbsoluteRect();
    const widgets::Point p = widgets::PointFromParam(lParam);
    // Worked: on a grid 90 pixels wide, a press 45 pixels in gives 45 * 3 / 90 = 1, the middle
    // column; offsets from 0 to width − 1 always give 0..2.
    const int column = (p.x - r.left) * 3 / r.Width(), row = (p.y - r.top) * 3 / r.Height();
    cell_ = row * 3 + column;
    Invalidate();
    if (Parent())
        Parent()->Notify(Id(), widgets::kEventChanged, cell_);
    return 1;
}

void AnchorGrid::Draw(Bitmap* screen, const widgets::Rect& clip)
{
    if (!Shown())
        return;
    const widgets::Rect r = AbsoluteRect();
    const int32_t cw = r.Width() / 3, ch = r.Height() / 3;
    for (int i = 0; i < 9; ++i) {
        // Each cell is a third of the grid rounded down, inset by one pixel on every side so a gap
        // shows between neighbours.
        const int32_t x = r.left + (i % 3) * cw, y = r.top + (i / 3) * ch;
        DrawCell(screen, widgets::Rect{x + 1, y + 1, x + cw - 1, y + ch - 1}, clip, i == cell_ ? kChosen : kCell);
    }
}

}  // namespace app
