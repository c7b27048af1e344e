/*
 * Joins the layer transform to the painting engine by filling both hook tables, so the transform
 * tool's presses, drags and releases reach TransformPress, TransformMove and TransformRelease. For
 * the pointer it maps a window point into the document and hit-tests the transform, or keeps the
 * dragged handle's shape during a drag. The outline is drawn in XOR onto the screen bitmap,
 * clipped to the view, so drawing it again removes it.
 */
#include "app/transform_input.h"

#include "app/document_desk.h"
#include "app/document_view.h"
#include "app/document_window.h"
#include "document/layer_transform.h"
#include "document/view_mapping.h"
#include "paint/canvas_hooks.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"
#include "raster/lines.h"
#include "widgets/messages.h"

namespace app {
namespace {

// XOR with every colour bit set inverts each pixel it touches.
constexpr Colour kOutlineXor = 0xFFFFFF;

// The cursor of a drag code: the handles by their direction from the centre.
int CursorFor(int code)
{
    if (code == kTransformMove)
        return kTransformCursorMove;
    if (code >= kTransformTurnFirst)
        return kTransformCursorTurn;
    // Opposite handles share a shape: 0 and 4 size across, 2 and 6 up and down, 1 and 5 along one
    // diagonal, 3 and 7 along the other.
    switch (code) {
    case 0:
    case 4: return kTransformCursorSizeWE;
    case 2:
    case 6: return kTransformCursorSizeNS;
    case 1:
    case 5: return kTransformCursorSizeNESW;
    case 3:
    case 7: return kTransformCursorSizeNWSE;
    }
    return kTransformCursorNone;
}

int Press(Document* doc, uint32_t, int32_t x, int32_t y)
{
    TransformPress(doc, x, y);
    return 1;
}

int Move(Document* doc, uint32_t keys, int32_t x, int32_t y)
{
    // Shift is handed on as the move's constraint flag.
    TransformMove(doc, x, y, (keys & paint::kKeyShift) != 0);
    return 1;
}

int Release(Document* doc, uint32_t, int32_t, int32_t)
{
    TransformRelease(doc);
    return 1;
}

int EngineTool() { return paint::CurrentTool(); }
void SelectEngineTool(int tool) { paint::SelectTool(tool); }

}  // namespace

void InstallTransformInput()
{
    g_transformHooks.currentTool = EngineTool;
    g_transformHooks.selectTool = SelectEngineTool;
    paint::g_canvasHooks.transformPress = Press;
    paint::g_canvasHooks.transformMove = Move;
    paint::g_canvasHooks.transformRelease = Release;
}

int TransformCursorAt(intptr_t lParam)
{
    Document* doc = CurrentDocument();
    DocWindow* w = ActiveDocumentWindow();
    // Also none while another tool is current, even with a transform open.
    if (!doc || !doc->transformActive || !w || !w->Shown() || paint::CurrentTool() != kTransformTool)
        return kTransformCursorNone;
    // During a drag the shape follows the dragged handle even where the pointer has left it.
    if (doc->dragActive)
        return CursorFor(static_cast<int>(doc->dragHandle));
    // Beyond the picture too: a press there turns the layer (the canvas input takes it).
    const platform::Point p = widgets::PointFromParam(lParam);
    const ViewMapping m = w->Mapping();
    int32_t x = 0, y = 0;
    ScreenToDocument(m, p.x, p.y, &x, &y);
    int handle = 0;
    return CursorFor(TransformHitTest(doc, x, y, &handle));
}

void DrawTransformOutline(Bitmap* screen, const platform::Rect& clip)
{
    Document* doc = CurrentDocument();
    DocWindow* w = ActiveDocumentWindow();
    if (!screen || !doc || !doc->transformActive || !w || !w->Shown() || w->Minimised())
        return;
    const ViewMapping m = w->Mapping();
    const platform::Rect area = platform::Intersect(clip, ViewRect(m));
    if (area.Empty())
        return;
    const PicRect limit{area.left, area.top, area.right, area.bottom};
    platform::Point at[9];
    // Transform points 1..8 go to screen coordinates through the window's view.
    for (int i = 1; i <= 8; ++i) {
        const TransformPoint t = TransformPointAt(doc, i);
        int32_t sx = 0, sy = 0;
        DocumentToScreen(m, t.x, t.y, &sx, &sy);
        at[i] = {sx, sy};
    }
    // The four sides, each from a corner to the next; XOR end points would cancel where two sides
    // meet, so each side stops one pixel short of the next corner.
    const int corners[5] = {1, 3, 5, 7, 1};
    for (int i = 0; i < 4; ++i) {
        const platform::Point a = at[corners[i]], b = at[corners[i + 1]];
        // Each step points back from b toward a: for a side from (10,10) to (50,10), dx is -1 and
        // the side ends at (49,10), leaving (50,10) to the next side.
        const int32_t dx = b.x > a.x ? -1 : b.x < a.x ? 1 : 0, dy = b.y > a.y ? -1 : b.y < a.y ? 1 : 0;
        // A side collapsed to one point is skipped.
        if (a.x != b.x || a.y != b.y)
            ZeroLineXor(screen->bits, screen->height, screen->stride, a.x, a.y, b.x + dx, b.y + dy, kOutlineXor, &limit);
    }
    // Each square runs from at - half to at + half - 1, so it is 2 * half pixels wide.
    constexpr int32_t half = kTransformHandleSize / 2;
    for (int i = 1; i <= 8; ++i)
        ZeroRectXor(screen->bits, screen->height, screen->stride, at[i].x - half, at[i].y - half, at[i].x + half - 1,
                    at[i].y + half - 1, kOutlineXor, &limit);
}

}  // namespace app
