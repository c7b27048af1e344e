// The selection tools on the canvas: what a press, the moves and the release of each one do.
//
//   208 rectangle   drag from corner to corner;
//   211 ellipse     drag the bounding rectangle;
//   212 magic       click a colour: the area of like colour around it;
//   244 lasso       drag around the area: every point the pointer passes is a corner.  Clicked
//                   instead of dragged, it places straight-edged corners one after another (a
//                   polygon); a click on the first corner, a second click on the last, or Enter
//                   closes it, Escape drops it.
// A new shape replaces the selection, is added to it or is taken out of it: with Ctrl held it is
// added, with Shift taken out, otherwise the option panel's combine mode decides.  A press inside
// the selection with the rectangle, ellipse or lasso and no key held drags the selection's outline
// instead; the release puts it there.  While a drag runs, SelectionDragOutline describes what the
// screen shows of it.  Legacy selection ids from older tutorials (13, 23, 24, 25) take the rectangle,
// except 24 (the ellipse) and 25 with shape sub-mode 1 (ellipse) or 3 (lasso).
#pragma once
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "select/coverage_mask.h"

enum SelectionTool : int32_t {
    kSelectRectangleTool = 208,
    kSelectEllipseTool = 211,
    kSelectMagicTool = 212,
    kSelectLassoTool = 244,
};

// Key flags of the mouse message that the selection tools read.
enum : uint32_t { kSelectKeyShift = 0x0004, kSelectKeyControl = 0x0008 };

bool IsSelectionToolId(int32_t tool);

// The canvas handlers' three events (picture coordinates).  mode is the legacy sub-mode for tool 25
// (the engine's lasso mode is read from the key flags here).  1 when consumed.
int SelectionPress(Document* doc, int32_t tool, uint32_t keyFlags, int32_t x, int32_t y, int32_t mode);
int SelectionMove(Document* doc, int32_t tool, uint32_t keyFlags, int32_t x, int32_t y);
int SelectionRelease(Document* doc, int32_t tool, uint32_t keyFlags, int32_t x, int32_t y);
// The cursor name over (x, y) when no drag runs: "selmove" over the selection for the tools that can
// drag it, else null (the tool's own).
const char* SelectionCursorAt(const Document* doc, int32_t tool, int32_t x, int32_t y);
// Closes an open polygon (Enter) or drops it (Escape); 1 when there was one.
int ClosePolygon(Document* doc);
int CancelSelectionDrag(Document* doc);
// The document is closing: its drag ends without a word to the screen.
void ForgetSelectionDrag(const Document* doc);

// What a running drag looks like, for the screen: kind none, a box (rectangle or ellipse, with the
// ellipse flag), a path of corners (the lasso; a polygon being clicked adds the pointer as a last,
// moving corner while the button is down) or the selection being dragged by (dx, dy).
struct SelectionDragOutline {
    enum Kind { kNone, kBox, kPath, kMove } kind = kNone;
    Document* doc = nullptr;
    Rect box;                       // kBox: picture pixels, right and bottom exclusive
    bool ellipse = false;
    std::vector<MaskPoint> path;    // kPath: corners in order, open at the end
    int32_t dx = 0, dy = 0;         // kMove
    Rect Bounds() const;            // what the screen must redraw for it (picture pixels)
};
const SelectionDragOutline& SelectionDragState();
// Something outside shows the drag (the document window): told the picture rectangle to redraw
// whenever the drag changes.  Default: nothing.
extern void (*g_selectionDragChanged)(Document* doc, const Rect& area);
