#include "select/canvas_adapters.h"

#include "document/document.h"
#include "paint/canvas_hooks.h"
#include "paint/stroke.h"
#include "paint/tool_state.h"
#include "select/floating_paste.h"
#include "select/flood_fill.h"
#include "select/gradient.h"
#include "select/select_options.h"
#include "select/selection_drag.h"

namespace {

// The fills tell the stroke what they changed, so that its undo record keeps that much of the layer
// and not all of it (a bucket on a large picture would otherwise hold two copies of the whole layer).
int Fill(Document* doc, int32_t, int32_t x, int32_t y)
{
    Rect changed;
    if (!doc || !FloodFill(doc, doc->current, x, y, paint::ForegroundColour(), Tolerance(), &changed))
        return 0;
    paint::AddToStroke(changed);
    return 1;
}

int Gradient(Document* doc, int32_t tool, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Rect changed;
    if (!doc || !PaintGradient(doc, doc->current, GradientKindOfTool(tool), x0, y0, x1, y1, paint::ForegroundColour(),
                               paint::BackgroundColour(), &changed))
        return 0;
    paint::AddToStroke(changed);
    return 1;
}

const char* Cursor(Document* doc, int32_t tool, int32_t x, int32_t y) { return SelectionCursorAt(doc, tool, x, y); }

void CommitFloating(Document* doc)
{
    const FloatingPaste* f = CurrentFloatingPaste();
    if (f && f->doc == doc)
        CommitFloatingPaste();
}

}  // namespace

void InstallSelectCanvasHooks()
{
    paint::g_canvasHooks.floodFill = Fill;
    paint::g_canvasHooks.gradient = Gradient;
    paint::g_canvasHooks.selectionPress = SelectionPress;
    paint::g_canvasHooks.selectionMove = SelectionMove;
    paint::g_canvasHooks.selectionRelease = SelectionRelease;
    paint::g_canvasHooks.selectionCursor = Cursor;
    paint::g_canvasHooks.commitFloating = CommitFloating;
}
