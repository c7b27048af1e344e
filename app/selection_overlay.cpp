/*
 * Draws the selection tools' marks over a document window's canvas and works out which picture
 * areas the marching ants must redraw. CanvasAxes converts between screen and picture pixels with
 * the same rounding the canvas is drawn with. DrawSelectionOverlay clips to the visible view, then
 * hands a coverage test (the selection mask, a dragged box or a dragged ellipse) to
 * DrawRegionOutline, or draws a dragged path with DrawDashedLine. Every mark takes its dash colour
 * from its screen position plus the selection's ants phase, so stepping the phase makes the dashes
 * march. SelectionOutlineAreas keeps its result in static state until the document or the
 * selection generation changes.
 */
#include "app/selection_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/document_view.h"
#include "document/selection.h"
#include "select/selection_drag.h"
#include "select/selection_edit.h"

namespace app {
namespace {

// Side of the square tiles that SelectionOutlineAreas tests for outline pixels; a tile counts
// whole even when only one of its pixels lies on the outline.
constexpr int32_t kTile = 64;

// The dash a screen pixel of an outline takes: black and white in diagonal bands of four.
inline Colour AntColour(int32_t sx, int32_t sy, uint32_t phase)
{
    // Pixels whose sx + sy + phase fall in the same block of four share a colour: sums 4 to 7 give
    // black and 8 to 11 white. Raising phase by one shifts every band one pixel along the
    // diagonal.
    return ((static_cast<uint32_t>(sx + sy) + phase) / 4) % 2 ? 0x000000 : 0xFFFFFF;
}

inline void PutPixel(Bitmap* screen, int32_t x, int32_t y, Colour c)
{
    // Writes the colour's low, middle and high bytes into the pixel's first three bytes, so the
    // screen needs at least 24 bits per pixel, which DrawSelectionOverlay checks before drawing.
    uint8_t* p = PicPixel(screen, x, y);
    p[0] = static_cast<uint8_t>(c);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c >> 16);
}

// Draws the outline of a region of picture pixels (inside(x, y) says which) wherever it shows in
// area (screen pixels).
template <class Inside>
void DrawRegionOutline(Bitmap* screen, const platform::Rect& area, const CanvasAxes& axes, uint32_t phase,
                       const Inside& inside)
{
    if (area.Empty())
        return;
    // Holds the picture columns of the screen columns from one left of area to one right of it,
    // worked out once for all rows. Index i stands for screen column area.left - 1 + i, so i - 1
    // and i + 1 are its horizontal neighbours.
    std::vector<int32_t> xs(static_cast<size_t>(area.Width()) + 2);
    for (int32_t i = 0; i < area.Width() + 2; ++i)
        xs[static_cast<size_t>(i)] = axes.PictureX(area.left - 1 + i);
    for (int32_t sy = area.top; sy < area.bottom; ++sy) {
        const int32_t y = axes.PictureY(sy), up = axes.PictureY(sy - 1), down = axes.PictureY(sy + 1);
        for (int32_t i = 1; i <= area.Width(); ++i) {
            const int32_t x = xs[static_cast<size_t>(i)];
            if (!inside(x, y))
                continue;
            // A selected pixel is interior when all four of its screen neighbours show selected
            // picture pixels. When zoomed in, several screen pixels show one picture pixel, so
            // only those at its border with an unselected pixel are drawn.
            if (inside(xs[static_cast<size_t>(i) - 1], y) && inside(xs[static_cast<size_t>(i) + 1], y) &&
                inside(x, up) && inside(x, down))
                continue;
            const int32_t sx = area.left - 1 + i;
            PutPixel(screen, sx, sy, AntColour(sx, sy, phase));
        }
    }
}

// A dashed line between two screen points, clipped to area.
void DrawDashedLine(Bitmap* screen, const platform::Rect& area, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                    uint32_t phase)
{
    // Bresenham's line in all octants: dy is kept negative, so err = dx + dy weighs a step in x
    // against a step in y, and each step moves x, y or both.
    const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int32_t stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    // long lines far off the screen are walked only as far as they can matter
    for (int64_t guard = 0; guard < 200000; ++guard) {
        // Pixels outside area are stepped over but not drawn, so a line entering the view from off
        // screen keeps its exact course.
        if (area.Contains({x0, y0}))
            PutPixel(screen, x0, y0, AntColour(x0, y0, phase));
        if (x0 == x1 && y0 == y1)
            break;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += stepY;
        }
    }
}

// Coverage of the selection by rows, without a call per pixel.
struct SelectionInside {
    const Selection* s;
    int32_t width, height;   // canvas
    int32_t dx, dy;          // the outline drawn moved by this much
    bool operator()(int32_t x, int32_t y) const
    {
        x -= dx;
        y -= dy;
        // The offsets are taken in 64 bits so that a far-off point minus the selection's origin
        // cannot overflow before the range checks.
        const int64_t i = int64_t{x} - s->x, j = int64_t{y} - s->y;
        // Points off the canvas count as unselected even inside the mask's box, so the outline is
        // also drawn along the canvas border.
        if (x < 0 || y < 0 || x >= width || y >= height || i < 0 || j < 0 || i >= s->w || j >= s->h)
            return false;
        // The mask is row-major with w bytes per row; any non-zero byte means selected.
        return s->mask[j * s->w + i] != 0;
    }
};

// The inside of the ellipse that a drag of this box selects (antialiasing aside).
struct EllipseInside {
    Rect box;
    bool operator()(int32_t x, int32_t y) const
    {
        if (x < box.left || y < box.top || x >= box.right || y >= box.bottom)
            return false;
        const int32_t w = box.Width(), h = box.Height();
        if (w <= 2 || h <= 2)
            return true;
        // Maps pixel centres to -1..1 across the box. With w = 5, columns left, left + 2 and left
        // + 4 give -1, 0 and 1, so the end pixels touch the ellipse. Boxes up to 2 wide or high
        // are taken whole, which also keeps w - 1 and h - 1 from being zero.
        const double nx = double(2 * (x - box.left) + 1 - w) / (w - 1), ny = double(2 * (y - box.top) + 1 - h) / (h - 1);
        return nx * nx + ny * ny <= 1.0;
    }
};

}  // namespace

CanvasAxes::CanvasAxes(const ViewMapping& m, int zoom) : mapping(m), factor(ZoomFactor(zoom)) {}

int32_t CanvasAxes::PictureX(int32_t sx) const
{
    // Divides the screen pixel's centre (the + 0.5) by the zoom factor and rounds down: at factor
    // 2, screen offset 3 gives 3.5 / 2 = 1.75, which is picture offset 1.
    return mapping.srcLeft + static_cast<int32_t>(std::floor((sx - mapping.viewLeft + 0.5) / factor));
}
int32_t CanvasAxes::PictureY(int32_t sy) const
{
    return mapping.srcTop + static_cast<int32_t>(std::floor((sy - mapping.viewTop + 0.5) / factor));
}
int32_t CanvasAxes::ScreenX(int32_t x) const
{
    // Inverse of PictureX: the first screen column whose centre maps to x or beyond. At factor 2,
    // picture offset 1 gives ceil(1.5) = 2, and PictureX of offset 2 is 1 again.
    return mapping.viewLeft + static_cast<int32_t>(std::ceil((x - mapping.srcLeft) * factor - 0.5));
}
int32_t CanvasAxes::ScreenY(int32_t y) const
{
    return mapping.viewTop + static_cast<int32_t>(std::ceil((y - mapping.srcTop) * factor - 0.5));
}
platform::Rect CanvasAxes::ScreenRect(const Rect& r) const
{
    // Right and bottom stay exclusive, since ScreenX(right) is the first column that shows right
    // or beyond.
    return {ScreenX(r.left), ScreenY(r.top), ScreenX(r.right), ScreenY(r.bottom)};
}

void DrawSelectionOverlay(Bitmap* screen, const platform::Rect& clip, const Document* doc, const ViewMapping& mapping,
                          int zoom)
{
    if (!screen || !doc || screen->bitsPerPixel < 24)
        return;
    const CanvasAxes axes(mapping, zoom);
    // Nothing is drawn outside the clip, the view's own rectangle or the bitmap, which also keeps
    // PutPixel inside the screen.
    const platform::Rect visible =
        platform::Intersect(platform::Intersect(clip, ViewRect(mapping)), {0, 0, screen->width, screen->height});
    if (visible.Empty())
        return;
    const SelectionDragOutline& drag = SelectionDragState();
    const bool dragHere = drag.doc == doc && drag.kind != SelectionDragOutline::kNone;
    if (HasSelection(doc)) {
        const Selection* s = doc->selection;
        // While the selection is being moved, its ants follow the drag offset before anything
        // changes in the document.
        const int32_t dx = dragHere && drag.kind == SelectionDragOutline::kMove ? drag.dx : 0;
        const int32_t dy = dragHere && drag.kind == SelectionDragOutline::kMove ? drag.dy : 0;
        const Rect shown = Offset(MakeRect(s->x, s->y, s->w, s->h), dx, dy);
        // Walking only the screen rectangle of the shown selection's box keeps the cost to the
        // selection's size rather than the view's; DrawRegionOutline still looks one pixel beyond
        // it for neighbours.
        const platform::Rect area = platform::Intersect(visible, axes.ScreenRect(shown));
        DrawRegionOutline(screen, area, axes, s->antsPhase, SelectionInside{s, doc->width, doc->height, dx, dy});
    }
    if (!dragHere)
        return;
    // A drag with no selection yet draws with phase 0, so its dashes stand still.
    const uint32_t phase = doc->selection ? doc->selection->antsPhase : 0;
    if (drag.kind == SelectionDragOutline::kBox) {
        const platform::Rect area = platform::Intersect(visible, axes.ScreenRect(drag.box));
        if (drag.ellipse)
            DrawRegionOutline(screen, area, axes, phase, EllipseInside{drag.box});
        else
            DrawRegionOutline(screen, area, axes, phase, [&](int32_t x, int32_t y) {
                return x >= drag.box.left && y >= drag.box.top && x < drag.box.right && y < drag.box.bottom;
            });
    } else if (drag.kind == SelectionDragOutline::kPath) {
        // corners are picture points: the line runs through the middle of their screen pixels
        auto centre = [&](const MaskPoint& p) {
            // factor / 2 truncates to 0 below 1 : 1, so the point's own screen pixel is then used.
            return platform::Point{axes.ScreenX(p.x) + static_cast<int32_t>(axes.factor / 2),
                                   axes.ScreenY(p.y) + static_cast<int32_t>(axes.factor / 2)};
        };
        // The i + 1 < size test draws nothing for a path of zero or one point, without unsigned
        // wrap-around.
        for (size_t i = 0; i + 1 < drag.path.size(); ++i) {
            const platform::Point a = centre(drag.path[i]), b = centre(drag.path[i + 1]);
            // Lines are clipped to the whole visible area rather than to a box, since a path can
            // run anywhere on the canvas.
            DrawDashedLine(screen, visible, a.x, a.y, b.x, b.y, phase);
        }
    }
}

std::vector<Rect> SelectionOutlineAreas(const Document* doc)
{
    // worked out once per selection: the ants ask ten times a second
    static const Document* cachedDoc = nullptr;
    static uint32_t cachedGeneration = 0;
    static std::vector<Rect> areas;
    // Returns a copy of the cached areas. The cache has a single slot, so alternating between
    // documents works the areas out again each time.
    if (doc == cachedDoc && SelectionGeneration() == cachedGeneration)
        return areas;
    cachedDoc = doc;
    cachedGeneration = SelectionGeneration();
    areas.clear();
    if (!HasSelection(doc))
        return areas;
    const Selection* s = doc->selection;
    const SelectionInside inside{s, doc->width, doc->height, 0, 0};
    // Tiles are counted from the selection's corner and rounded up: a width of 200 gives 4 tiles,
    // the last only 8 pixels wide after the intersection below.
    const int32_t tilesX = (s->w + kTile - 1) / kTile, tilesY = (s->h + kTile - 1) / kTile;
    for (int32_t ty = 0; ty < tilesY; ++ty) {
        Rect run;
        for (int32_t tx = 0; tx < tilesX; ++tx) {
            const Rect tile = Intersect(MakeRect(s->x + tx * kTile, s->y + ty * kTile, kTile, kTile),
                                        MakeRect(s->x, s->y, s->w, s->h));
            bool edge = false;
            // The scan stops at the first outline pixel: the inner break leaves the row, and !edge
            // ends the rows.
            for (int32_t y = tile.top; y < tile.bottom && !edge; ++y)
                for (int32_t x = tile.left; x < tile.right; ++x)
                    if (inside(x, y) &&
                        (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1))) {
                        edge = true;
                        break;
                    }
            if (edge) {
                // Adjoining edge tiles of a row are joined into one rectangle. A tile with no
                // outline ends the run, and the row's last run is pushed after the loop.
                run = Union(run, tile);
            } else if (!run.Empty()) {
                areas.push_back(run);
                run = Rect{};
            }
        }
        if (!run.Empty())
            areas.push_back(run);
    }
    return areas;
}

}  // namespace app
