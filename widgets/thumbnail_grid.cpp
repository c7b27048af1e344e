/*
 * Lays places out row by row from the top left, with as many columns as fit the width and kGap
 * pixels between them, and finds a place by testing each cell rectangle in turn. A press records
 * the place under the mouse and takes the capture. The release chooses that place only if it lands
 * on the same one, then tells the container. Drawing frames each place, thicker and blue when
 * chosen, centres its picture and caption inside, and adds the tick at the chosen place's top
 * right.
 */
#include "widgets/thumbnail_grid.h"

#include <algorithm>

#include "widgets/events.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {
namespace {

constexpr int32_t kGap = 3;
constexpr Colour kRim = 0xC3CAD3, kLit = 0x2F6FB2, kEmpty = 0xFBFAF7;

}  // namespace

ThumbnailGrid::ThumbnailGrid(const Rect& rect, int32_t cell)
    : Widget(rect), cell_(cell), tick_(LoadSkin("tick.img")), font_(platform::NewFont("Arial", 12, false))
{
}

ThumbnailGrid::~ThumbnailGrid()
{
    for (Item& item : items_)
        DeletePic(item.picture);
    DeletePic(tick_);
    platform::DeleteFont(font_);
}

void ThumbnailGrid::Add(Bitmap* picture, const char* hint, const char* caption)
{
    items_.push_back({picture, hint ? hint : "", caption ? caption : ""});
    Invalidate();
}

// At least one column. A width of 100 with cell 30 gives (100 + 3) / 33 = 3 columns, since the
// last column needs no gap after it.
int ThumbnailGrid::Columns() const { return std::max(1, (rect_.Width() + kGap) / (cell_ + kGap)); }

int32_t ThumbnailGrid::NeededHeight() const
{
    const int rows = (Count() + Columns() - 1) / Columns();
    // No gap below the last row: 7 places in 3 columns make 3 rows, 3 × 33 − 3 = 96 pixels; with
    // no places, 0.
    return rows * (cell_ + kGap) - (rows ? kGap : 0);
}

Rect ThumbnailGrid::CellRect(int index)
{
    const Rect a = AbsoluteRect();
    const int32_t x = a.left + (index % Columns()) * (cell_ + kGap), y = a.top + (index / Columns()) * (cell_ + kGap);
    return {x, y, x + cell_, y + cell_};
}

int ThumbnailGrid::CellAt(Point p)
{
    for (int i = 0; i < Count(); ++i)
        if (CellRect(i).Contains(p))
            return i;
    return -1;
}

void ThumbnailGrid::SetSelected(int index)
{
    // Indices below -1 or past the end are ignored, -1 clears the choice, and choosing the current
    // place does nothing.
    if (index < -1 || index >= Count() || index == selected_)
        return;
    if (selected_ >= 0)
        Invalidate();
    selected_ = index;
    Invalidate();
}

int ThumbnailGrid::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct())
        return 0;
    const int cell = CellAt(PointFromParam(lParam));
    if (cell >= 0 && AcquireCapture())
        pressed_ = cell;
    // Returns 1 for any press over the grid, including one between places, where nothing is
    // recorded.
    return 1;
}

int ThumbnailGrid::LButtonUp(void*, uintptr_t, intptr_t lParam)
{
    if (!HoldsCapture())
        return 0;
    ReleaseCapture();
    const int cell = CellAt(PointFromParam(lParam));
    // Only a release on the place that was pressed chooses it; pressed_ stays -1 when the press
    // hit no place, so that never matches.
    if (cell >= 0 && cell == pressed_) {
        SetSelected(cell);
        if (parent_)
            parent_->Notify(Id(), kEventChanged, cell);
    }
    pressed_ = -1;
    return 1;
}

int ThumbnailGrid::MouseMove(void*, uintptr_t, intptr_t lParam) { return HoldsCapture() || (Shown() && Under(lParam)) ? 1 : 0; }

const char* ThumbnailGrid::HintAt(Point p)
{
    if (!Shown())
        return nullptr;
    const int cell = CellAt(p);
    return cell >= 0 && !items_[cell].hint.empty() ? items_[cell].hint.c_str() : nullptr;
}

void ThumbnailGrid::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown() || platform::Intersect(clip, AbsoluteRect()).Empty())
        return;
    for (int i = 0; i < Count(); ++i) {
        const Rect r = CellRect(i);
        if (platform::Intersect(clip, r).Empty())
            continue;
        const bool lit = i == selected_;
        FillBox(screen, clip, r, lit ? kLit : kRim);
        const Rect in{r.left + (lit ? 2 : 1), r.top + (lit ? 2 : 1), r.right - (lit ? 2 : 1), r.bottom - (lit ? 2 : 1)};
        FillBox(screen, clip, in, kEmpty);
        const Item& item = items_[i];
        if (item.picture) {
            const Rect inner = platform::Intersect(clip, in);
            DrawPic(screen, inner, r.left + (cell_ - item.picture->width) / 2, r.top + (cell_ - item.picture->height) / 2,
                    item.picture);
        }
        if (!item.caption.empty() && font_) {
            const int n = static_cast<int>(item.caption.size());
            platform::PaintText(screen, platform::Intersect(clip, in), r.left + (cell_ - platform::TextWidth(font_, item.caption.c_str(), n)) / 2,
                               r.top + (cell_ - platform::TextHeight(font_)) / 2, item.caption.c_str(), n, font_, 0x3A4250);
        }
        if (lit && tick_)
            DrawPic(screen, clip, r.right - tick_->width - 2, r.top + 2, tick_);
    }
}

}  // namespace widgets
