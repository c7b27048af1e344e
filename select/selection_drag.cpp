#include "select/selection_drag.h"

#include <algorithm>
#include <cstdlib>

#include "document/selection.h"
#include "select/select_options.h"
#include "select/selection_edit.h"

void (*g_selectionDragChanged)(Document*, const Rect&) = [](Document*, const Rect&) {};

namespace {

// A lasso keeps at most this many corners; a longer drag keeps its outline from there on straight.
constexpr size_t kMaxPathPoints = 1 << 18;
// A polygon click this close (picture pixels) to its first corner closes it.
constexpr int32_t kCloseDistance = 3;

enum class Shape { kRectangle, kEllipse, kLasso, kMagic };

struct Drag {
    bool held = false;          // a button is down on the canvas for this drag
    bool moving = false;        // dragging the selection's outline
    bool polygonOpen = false;   // the lasso was clicked: a polygon waits for more corners
    Shape shape = Shape::kRectangle;
    int mode = kCombineReplace;
    int32_t startX = 0, startY = 0, endX = 0, endY = 0;
};

Drag drag;
SelectionDragOutline outline;

Shape ShapeOf(int32_t tool, int32_t legacyMode)
{
    switch (tool) {
    case kSelectEllipseTool: return Shape::kEllipse;
    case kSelectLassoTool: return Shape::kLasso;
    case kSelectMagicTool: return Shape::kMagic;
    case 24: return Shape::kEllipse;
    case 25: return legacyMode == 1 ? Shape::kEllipse : legacyMode == 3 ? Shape::kLasso : Shape::kRectangle;
    default: return Shape::kRectangle;
    }
}

int ModeOf(uint32_t keys)
{
    if (keys & kSelectKeyControl)
        return kCombineAdd;
    if (keys & kSelectKeyShift)
        return kCombineSubtract;
    return SelectionCombineMode();
}

Rect PathBounds(const std::vector<MaskPoint>& path)
{
    Rect r;
    for (const MaskPoint& p : path)
        r = Union(r, Rect{p.x, p.y, p.x + 1, p.y + 1});
    return r;
}

// Tells the screen what changed: the outline as it was and as it is now.
void Show(Document* doc, const Rect& before)
{
    const Rect after = outline.Bounds();
    const Rect area = Union(before, after);
    if (doc && !area.Empty())
        g_selectionDragChanged(doc, Inflate(area, 1));
}

void Clear()
{
    Document* doc = outline.doc;
    const Rect before = outline.Bounds();
    drag = Drag{};
    outline = SelectionDragOutline{};
    Show(doc, before);
}

void UpdateBox(Document* doc)
{
    const Rect before = outline.Bounds();
    outline.kind = SelectionDragOutline::kBox;
    outline.doc = doc;
    outline.ellipse = drag.shape == Shape::kEllipse;
    outline.box = Rect{std::min(drag.startX, drag.endX), std::min(drag.startY, drag.endY),
                       std::max(drag.startX, drag.endX) + 1, std::max(drag.startY, drag.endY) + 1};
    Show(doc, before);
}

void AddCorner(int32_t x, int32_t y)
{
    if (outline.path.size() >= kMaxPathPoints)
        return;
    if (!outline.path.empty() && outline.path.back().x == x && outline.path.back().y == y)
        return;
    outline.path.push_back(MaskPoint{x, y});
}

// Selects the polygon's corners (without the pointer's moving corner) and ends the drag.
int FinishPolygon(Document* doc)
{
    std::vector<MaskPoint> corners = std::move(outline.path);
    const int mode = drag.mode;
    Clear();
    return FinishSelectionDrag(doc, kShapePolygon, 0, 0, 0, 0, corners.data(), corners.size(), mode);
}

}  // namespace

Rect SelectionDragOutline::Bounds() const
{
    switch (kind) {
    case kBox: return box;
    case kPath: return PathBounds(path);
    case kMove: {
        const Rect r = SelectionBounds(doc);
        return HasSelection(doc) ? Union(r, Offset(r, dx, dy)) : Rect{};
    }
    default: return Rect{};
    }
}

const SelectionDragOutline& SelectionDragState() { return outline; }

bool IsSelectionToolId(int32_t tool)
{
    switch (tool) {
    case kSelectRectangleTool: case kSelectEllipseTool: case kSelectMagicTool: case kSelectLassoTool:
    case 13: case 23: case 24: case 25:
        return true;
    default:
        return false;
    }
}

const char* SelectionCursorAt(const Document* doc, int32_t tool, int32_t x, int32_t y)
{
    const Shape shape = ShapeOf(tool, 0);
    if (shape == Shape::kMagic || drag.polygonOpen || !HasSelection(doc) || !PointSelected(doc, x, y))
        return nullptr;
    return "selmove";
}

int SelectionPress(Document* doc, int32_t tool, uint32_t keys, int32_t x, int32_t y, int32_t mode)
{
    if (!doc || !IsSelectionToolId(tool))
        return 0;
    const Shape shape = ShapeOf(tool, mode);
    // An open polygon belongs to its document and the lasso; anything else drops it.
    if (drag.polygonOpen && (outline.doc != doc || shape != Shape::kLasso))
        Clear();
    if (shape == Shape::kMagic) {
        MagicSelect(doc, x, y, ModeOf(keys));
        return 1;
    }
    if (drag.polygonOpen) {
        // the edge being placed follows the pointer as a last corner until the release fixes it
        const Rect before = outline.Bounds();
        drag.held = true;
        drag.endX = x;
        drag.endY = y;
        outline.path.push_back(MaskPoint{x, y});
        Show(doc, before);
        return 1;
    }
    Clear();
    drag.held = true;
    drag.shape = shape;
    drag.startX = drag.endX = x;
    drag.startY = drag.endY = y;
    const bool keysHeld = (keys & (kSelectKeyControl | kSelectKeyShift)) != 0;
    if (!keysHeld && HasSelection(doc) && PointSelected(doc, x, y)) {
        drag.moving = true;
        outline.kind = SelectionDragOutline::kMove;
        outline.doc = doc;
        return 1;
    }
    drag.mode = ModeOf(keys);
    if (shape == Shape::kLasso) {
        outline.kind = SelectionDragOutline::kPath;
        outline.doc = doc;
        AddCorner(x, y);
        Show(doc, Rect{});
    } else {
        UpdateBox(doc);
    }
    return 1;
}

int SelectionMove(Document* doc, int32_t tool, uint32_t, int32_t x, int32_t y)
{
    if (!doc || !drag.held || outline.doc != doc || !IsSelectionToolId(tool))
        return 0;
    const Rect before = outline.Bounds();
    drag.endX = x;
    drag.endY = y;
    if (drag.moving) {
        outline.dx = x - drag.startX;
        outline.dy = y - drag.startY;
    } else if (drag.polygonOpen) {
        if (!outline.path.empty())
            outline.path.back() = MaskPoint{x, y};
    } else if (drag.shape == Shape::kLasso) {
        AddCorner(x, y);
    } else {
        UpdateBox(doc);
        return 1;
    }
    Show(doc, before);
    return 1;
}

int SelectionRelease(Document* doc, int32_t tool, uint32_t keys, int32_t x, int32_t y)
{
    if (!doc || !drag.held || outline.doc != doc || !IsSelectionToolId(tool))
        return 0;
    SelectionMove(doc, tool, keys, x, y);
    drag.held = false;
    if (drag.moving) {
        const int32_t dx = outline.dx, dy = outline.dy;
        Clear();
        MoveSelection(doc, dx, dy);
        return 1;
    }
    if (drag.polygonOpen) {
        // the moving corner becomes a fixed one, unless it lands on the last one (a second click there
        // closes the polygon) or on the first (which closes it too)
        outline.path.pop_back();
        const MaskPoint first = outline.path.front(), last = outline.path.back();
        const bool onLast = last.x == x && last.y == y;
        const bool onFirst = std::abs(x - first.x) <= kCloseDistance && std::abs(y - first.y) <= kCloseDistance;
        if (outline.path.size() >= 3 && (onLast || onFirst)) {
            FinishPolygon(doc);
            return 1;
        }
        AddCorner(x, y);
        Show(doc, outline.Bounds());
        return 1;
    }
    if (drag.shape == Shape::kLasso) {
        AddCorner(x, y);
        if (outline.path.size() == 1) {
            // a click, not a drag: the first corner of a polygon clicked corner by corner
            drag.polygonOpen = true;
            return 1;
        }
        std::vector<MaskPoint> path = std::move(outline.path);
        const int mode = drag.mode;
        Clear();
        FinishSelectionDrag(doc, kShapePolygon, 0, 0, 0, 0, path.data(), path.size(), mode);
        return 1;
    }
    const int shape = drag.shape == Shape::kEllipse ? kShapeEllipse : kShapeRectangle;
    const Drag done = drag;
    Clear();
    FinishSelectionDrag(doc, shape, done.startX, done.startY, x, y, nullptr, 0, done.mode);
    return 1;
}

int ClosePolygon(Document* doc)
{
    if (!drag.polygonOpen || outline.doc != doc || drag.held)
        return 0;
    FinishPolygon(doc);
    return 1;
}

int CancelSelectionDrag(Document* doc)
{
    if (outline.kind == SelectionDragOutline::kNone || (doc && outline.doc != doc))
        return 0;
    Clear();
    return 1;
}

void ForgetSelectionDrag(const Document* doc)
{
    if (outline.doc == doc) {
        drag = Drag{};
        outline = SelectionDragOutline{};
    }
}
