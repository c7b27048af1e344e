/*
 * Turns the document window's pointer, key and timer events into tool actions on the current
 * document. A press converts the window point to picture coordinates, may begin a stroke, marks
 * the drag active and hands the point to the current tool's branch. Moves either feed the tool's
 * segment routine, draw a rubber band, or only set the hover cursor while no drag runs. A release
 * paints pending shapes and gradients and ends the stroke through Finish. Drag state lives in
 * g_ptr, g_input and g_dab. Alt, Space and the stylus eraser swap tools temporarily and restore
 * the saved one afterwards.
 */
#include "paint/canvas_input.h"

#include <algorithm>
#include <cmath>

#include "document/compose.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/selection.h"
#include "document/thumbnail.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "paint/bristles.h"
#include "paint/canvas_hooks.h"
#include "paint/routines.h"
#include "paint/shapes.h"
#include "paint/stroke.h"
#include "paint/tablet.h"
#include "paint/tool_state.h"
#include "paint/tool_table.h"

namespace paint {
namespace {

// Virtual-key codes passed to keyHeld and compared in CanvasKeyDown and CanvasKeyUp.
constexpr int kKeyAlt = 18;
constexpr int kKeySpace = 32;
// A shape released farther than this from its anchor uses the last move point instead.
constexpr int64_t kShapeReach = 3000;

// One instance, g_ptr, persists across events; ResetCanvasInput replaces it with these defaults.
struct PointerState {
    bool busy = false;
    // the mouse-event latch: the move that Windows sends right after a press, at the press point
    bool latch = false;
    // Window coordinates of the press, compared with the raw x and y of the next move.
    int32_t latchX = 0, latchY = 0;
    bool timerMove = false;        // the move being handled comes from timer 101
    bool timerFed = false;         // timer 101 has fed this stroke (cleared at the release)
    bool inPacket = false;         // the tablet is feeding a packet through the move handler
    // the last event, for the paint repeat timer
    ViewMapping lastView{};
    uint32_t lastKeys = 0;
    int32_t lastX = 0, lastY = 0;
    bool haveLast = false;
    // move-layer drag: total offset
    int32_t layerDX = 0, layerDY = 0;
    bool strokeBegun = false;      // BeginStroke ran for the press (EndStroke is due)
    bool soundOn = false;
};
PointerState g_ptr;

// Many branches skip side effects such as the latch, clone-source recording and temporary keys
// while a tutorial plays back.
bool Playing() { return g_tutorialHooks.playing(); }

bool IsHand(int32_t t) { return t == kToolHand || t == kToolHandAlt || t == 29; }
bool IsGradient(int32_t t) { return t == kToolGradient || t == kToolRainbowRound || t == kToolRainbowGradient; }
bool IsLegacyGradient(int32_t t) { return t == 22 || t == 36 || t == 37; }
bool IsFill(int32_t t) { return t == kToolBucket || t == kToolBucketAlt || t == 9 || t == 21; }
bool IsAnySelection(int32_t t) { return IsSelectionTool(t) || t == 23 || t == 24 || t == 25; }
// Legacy ids that paint go through PaintLegacySegment instead of the media segment routines.
bool IsLegacyPainting(int32_t t) { return IsLegacyTool(t) && IsPaintingTool(t); }
bool IsZoom(int32_t t) { return t == kToolZoomIn || t == kToolZoomOut; }

// Brush family and retouch tools whose press only notes the point (and the shape's anchor).
bool NotesPressPoint(int32_t t)
{
    // These tools paint nothing at the press; the first move paints from prevX, prevY through the
    // tool's segment routine.
    return (t >= 201 && t <= 205) || t == 214 || t == 216 || t == 218 || t == 219 || (t >= 221 && t <= 223) ||
           t == 243;
}

// Tools whose shape outline is painted at the release.
bool PaintsShapes(int32_t t) { return PaintsMediaSegments(t) || PaintsBristles(t); }

// Points are stored relative to the view's top-left corner in window coordinates, not as picture
// points.
void RecordPointer(uint32_t message, const ViewMapping& view, int32_t x, int32_t y)
{
    // Nor the layer transform's drags: the transform has no record of its own, and its drags played
    // back with the tool that was current before it would paint strokes that never were.
    if (!IsSelectionTool(g_input.tool) && g_input.tool != kToolTransform)
        g_tutorialHooks.pointerEvent(message, x - view.viewLeft, y - view.viewTop);
}

// The point is clamped to the picture, so (-5, 10) reads column 0 of row 10. Bytes 0, 1 and 2 of
// the pixel become the low, middle and high bytes of the colour. Returns 0 when there is no
// composite.
Colour CompositeColour(const Document* doc, int32_t x, int32_t y)
{
    if (!doc->composite)
        return 0;
    x = std::clamp(x, 0, doc->composite->width - 1);
    y = std::clamp(y, 0, doc->composite->height - 1);
    const uint8_t* p = PicPixel(doc->composite, x, y);
    return static_cast<Colour>(p[0] | (p[1] << 8) | (p[2] << 16));
}

// The anchor doubles as the last move point, so a release with no move in between falls back to
// the anchor.
void StartShape(int32_t x, int32_t y)
{
    EraseRubberBand();
    g_input.anchorX = g_input.lastMoveX = x;
    g_input.anchorY = g_input.lastMoveY = y;
}

// kNoPoint in anchorX tells the move and release handlers that no shape or gradient is pending.
void ResetPoints()
{
    g_input.prevX = g_input.prevY = kNoPoint;
    g_input.anchorX = g_input.anchorY = kNoPoint;
    g_input.lastMoveX = g_input.lastMoveY = kNoPoint;
}

// EndStroke runs at most once per BeginStroke; later calls do nothing, so a release may call this
// after a fill already finished the stroke.
void Finish(Document* doc)
{
    if (g_ptr.strokeBegun) {
        EndStroke(doc);
        g_ptr.strokeBegun = false;
    }
}

// The topmost visible layer with paint at a picture point, or null.
Layer* LayerUnder(const Document* doc, int32_t x, int32_t y)
{
    // Walks from the top layer downward and skips hidden layers and layers without pixels; a pixel
    // counts as paint when its alpha byte is nonzero.
    for (Layer* l = doc->top; l; l = l->below) {
        if (!LayerVisible(l) || !l->pixels)
            continue;
        const int32_t lx = x - l->props.x, ly = y - l->props.y;
        if (lx >= 0 && ly >= 0 && lx < l->pixels->width && ly < l->pixels->height && PicPixel(l->pixels, lx, ly)[3])
            return l;
    }
    return nullptr;
}

// The position is clamped to the int16 range of props. With x at 32760 and dx 20, the layer stops
// at 32767 and layerDX grows by 7. The old and new bounds are refreshed together, so both the
// uncovered area and the new area redraw.
void MoveLayerBy(Document* doc, int32_t dx, int32_t dy)
{
    Layer* l = doc->current;
    if (!l || (dx == 0 && dy == 0))
        return;
    const Rect before = LayerBoundsWithEffects(l);
    const int32_t nx = std::clamp<int32_t>(l->props.x + dx, INT16_MIN, INT16_MAX);
    const int32_t ny = std::clamp<int32_t>(l->props.y + dy, INT16_MIN, INT16_MAX);
    g_ptr.layerDX += nx - l->props.x;
    g_ptr.layerDY += ny - l->props.y;
    l->props.x = static_cast<int16_t>(nx);
    l->props.y = static_cast<int16_t>(ny);
    const Rect area = Union(before, LayerBoundsWithEffects(l));
    RefreshDocumentRect(doc, &area);
}

// Records one undo entry for the whole drag, and only when the drag moved the layer; the totals
// are always cleared for the next drag.
void FinishLayerDrag(Document* doc)
{
    if (g_ptr.layerDX || g_ptr.layerDY) {
        PushLayerOffsetUndo(doc, doc->currentIndex, g_ptr.layerDX, g_ptr.layerDY);
        g_tutorialHooks.layerOffset(g_ptr.layerDX, g_ptr.layerDY);
        MarkModified(doc);
        if (doc->current)
            MakeLayerThumbnail(doc, doc->current);
        g_canvasHooks.layerMoved(doc);
    }
    g_ptr.layerDX = g_ptr.layerDY = 0;
}

// The last move point is kept for a release that lands beyond kShapeReach.
void ShowShape(Document* doc, int32_t x, int32_t y)
{
    ShowRubberBand(doc, BuildOutline(g_input.shapeMode, g_input.anchorX, g_input.anchorY, x, y));
    g_input.lastMoveX = x;
    g_input.lastMoveY = y;
}

void ShowGradientLine(Document* doc, int32_t x, int32_t y)
{
    ShowRubberBand(doc, BuildOutline(kShapeLine, g_input.anchorX, g_input.anchorY, x, y));
}

// The squares are taken in 64 bits so large coordinates cannot overflow. An anchor at (0, 0) and a
// release at (2000, 2300) give 9,290,000, above 3000 squared, so the point counts as far.
bool FarFromAnchor(int32_t x, int32_t y)
{
    const int64_t dx = int64_t{x} - g_input.anchorX, dy = int64_t{y} - g_input.anchorY;
    return dx * dx + dy * dy > kShapeReach * kShapeReach;
}

// Without a selection no point is excluded; with one, a gradient may start only inside it.
bool AnchorExcluded(const Document* doc, int32_t x, int32_t y)
{
    return HasSelection(doc) && !PointSelected(doc, x, y);
}

// A negative slot means no tool is saved. The slot is cleared before SelectTool, so a second call
// finds it empty. Restoring also ends any stroke begun under the temporary tool and clears the
// drag.
void RestoreTemporary(int32_t* slot)
{
    if (*slot < 0)
        return;
    const int32_t tool = *slot;
    *slot = -1;
    SelectTool(tool);
    g_canvasHooks.setCursor(ToolCursor(tool));
    // the brush comes back at its own size, and a stroke that ran under the temporary tool is over
    SetSliderSize(g_dab.sliderSize);
    if (Document* doc = CurrentDocument()) {
        Finish(doc);
        doc->dragActive = 0;
    }
}

void StopSound()
{
    if (g_ptr.soundOn) {
        g_canvasHooks.soundStop();
        g_ptr.soundOn = false;
    }
}

// Catches a released Alt or Space on each move, even when no key-up reached CanvasKeyUp. The hand
// stays while the right button is held.
void CheckTemporaryKeys(uint32_t keys)
{
    if (Playing())
        return;
    if (g_input.altSaved >= 0 && !g_canvasHooks.keyHeld(kKeyAlt))
        RestoreTemporary(&g_input.altSaved);
    if (g_input.spaceSaved >= 0 && !g_canvasHooks.keyHeld(kKeySpace) && !(keys & kKeyRButton))
        RestoreTemporary(&g_input.spaceSaved);
}

// The cursor a tool shows over a picture point while no stroke runs.
void HoverCursor(Document* doc, int32_t tool, uint32_t keys, int32_t px, int32_t py)
{
    if (IsSelectionTool(tool)) {
        const char* own = g_canvasHooks.selectionCursor(doc, tool, px, py);
        if (!own)
            own = HasSelection(doc) && PointSelected(doc, px, py) ? "selmove" : tool == kToolLasso ? "lasso" : "stand";
        g_canvasHooks.setCursor(own);
        return;
    }
    if ((tool == kToolEyedropper || tool == kToolHand) && (keys & kKeyRButton))
        return;
    g_canvasHooks.setCursor(ToolCursor(tool));
}

}  // namespace

// When the view is zoomed, window offsets scale by source over view size, computed in 64 bits.
// With viewLeft 10, srcLeft 50 and 100 source pixels shown 200 wide, x = 110 gives 100 * 100 / 200
// + 50 = 100. Equal sizes or a zero view width use a plain offset.
void WindowToPicture(const ViewMapping& v, int32_t x, int32_t y, int32_t* px, int32_t* py)
{
    if (v.srcWidth != v.viewWidth && v.viewWidth != 0)
        *px = static_cast<int32_t>((int64_t{x} - v.viewLeft) * v.srcWidth / v.viewWidth + v.srcLeft);
    else
        *px = x + (v.srcLeft - v.viewLeft);
    if (v.srcHeight != v.viewHeight && v.viewHeight != 0)
        *py = static_cast<int32_t>((int64_t{y} - v.viewTop) * v.srcHeight / v.viewHeight + v.srcTop);
    else
        *py = y + (v.srcTop - v.viewTop);
}

// The visible source rectangle is half-open; during playback every point counts.
bool OnCanvas(const ViewMapping& v, int32_t px, int32_t py)
{
    if (Playing())
        return true;
    return px >= v.srcLeft && px < v.srcLeft + v.srcWidth && py >= v.srcTop && py < v.srcTop + v.srcHeight;
}

// Where a press or a hover counts: on the visible picture, or anywhere for the layer transform, which
// turns a layer by a drag from outside its outline; a layer that fills the canvas has its outside only
// beyond the picture.
namespace {
bool TakesPoint(const ViewMapping& v, int32_t tool, int32_t px, int32_t py)
{
    return tool == kToolTransform || OnCanvas(v, px, py);
}

// The ants rest while a press drags over the selection; the release, or a press that ends without a
// drag, sets them going again.
void ResumeAnts(const Document* doc)
{
    if (HasSelection(doc))
        g_canvasHooks.startTimer(kMarchingAntsTimer, kMarchingAntsMillis);
}
}  // namespace

// While busy, presses are swallowed with 1 and releases end the drag without any tool work.
void SetCanvasBusy(bool busy) { g_ptr.busy = busy; }

bool StrokeInProgress()
{
    const Document* doc = CurrentDocument();
    return doc && doc->dragActive;
}

void ResetCanvasInput()
{
    g_ptr = PointerState{};
    EraseRubberBand();
}

// Returns 0 when the press is not for the canvas and 1 when consumed. The last event is stored
// before any painting, so timer 101 can replay it.
int CanvasPress(const ViewMapping& view, uint32_t keys, int32_t x, int32_t y)
{
    Document* doc = CurrentDocument();
    if (!doc || !doc->composite)
        return 0;
    if (g_ptr.busy)
        return 1;
    const bool ctrl = (keys & kKeyControl) != 0, shift = (keys & kKeyShift) != 0;
    int32_t px = 0, py = 0;
    WindowToPicture(view, x, y, &px, &py);
    if (!TakesPoint(view, g_input.tool, px, py))
        return 0;
    // The ants stop for the drag; each early return below that ends the drag restarts them through
    // ResumeAnts.
    if (HasSelection(doc))
        g_canvasHooks.stopTimer(kMarchingAntsTimer);
    const bool playing = Playing();
    // The latch swallows the echo move that follows a press; playback sends none.
    if (!playing) {
        g_ptr.latch = true;
        g_ptr.latchX = x;
        g_ptr.latchY = y;
    }
    const int32_t tool = g_input.tool;
    // A clone press needs a source first, so the prompt shows and no drag starts.
    if (tool == kToolClone && !ctrl && g_input.cloneX == kNoCloneSource) {
        g_canvasHooks.messageBox("Please define the clone point with [CTRL] pressed.", "Prompt", kIconQuestion);
        ResumeAnts(doc);
        return 1;
    }
    g_ptr.lastView = view;
    g_ptr.lastKeys = keys;
    g_ptr.lastX = x;
    g_ptr.lastY = y;
    g_ptr.haveLast = true;

    // BeginStroke is skipped once timer 101 has fed a stroke; only the release clears timerFed.
    const bool strokes = BeginsStroke(tool) || (tool == kToolClone && !ctrl);
    if (strokes && !g_ptr.timerFed) {
        BeginStroke(doc);
        g_ptr.strokeBegun = true;
    }
    // With auto pick on, the layer under the pointer becomes current before the drag, and the drag
    // totals start from zero.
    if (tool == kToolMoveLayer) {
        if (g_toolSettings.autoLayerPick) {
            Layer* under = LayerUnder(doc, px, py);
            if (under && under != doc->current)
                SelectLayerCommand(doc, IndexOfLayer(doc, under));
        }
        g_ptr.layerDX = g_ptr.layerDY = 0;
    }
    RecordPointer(kPointerDown, view, x, y);
    // The feedback refresh is sent only for a fresh drag, and never for the text tool.
    if (tool != kToolText && !doc->dragActive)
        g_canvasHooks.pointerFeedback(kFeedbackRefresh, x, y, g_dab.pressure);
    doc->dragActive = 1;
    g_dab.dabReady = 1;
    // A Ctrl press of the clone tool only picks the source, so it gets no sound.
    if (IsPaintingTool(tool) && !(tool == kToolClone && ctrl)) {
        g_canvasHooks.soundStart(tool);
        g_ptr.soundOn = true;
    }

    const bool shaped = g_input.shapeMode != kShapeFree;
    if (NotesPressPoint(tool)) {
        g_input.prevX = px;
        g_input.prevY = py;
        if (shaped)
            StartShape(px, py);
    } else if (PaintsBristles(tool)) {
        g_input.prevX = px;
        g_input.prevY = py;
        if (shaped)
            StartShape(px, py);
        else
            LoadBristles(doc, px, py);
    } else if (tool == kToolClone) {
        if (ctrl) {
            if (!playing) {
                g_input.cloneX = px;
                g_input.cloneY = py;
                g_input.cloneLayer = doc->current;
                g_input.cloneOffsetX = g_input.cloneOffsetY = kNoCloneSource;
                g_tutorialHooks.sourcePoint(px, py);
                g_tutorialHooks.sourceLayer(doc->currentIndex);
            }
            // choosing the source paints nothing
            doc->dragActive = 0;
            ResumeAnts(doc);
            return 1;
        }
        // The offset is fixed at the first painting press after a source is chosen and kept for
        // later strokes. Source (100, 100) and press (300, 150) give (200, 50).
        if (g_input.cloneOffsetX == kNoCloneSource) {
            g_input.cloneOffsetX = px - g_input.cloneX;
            g_input.cloneOffsetY = py - g_input.cloneY;
        }
        g_input.prevX = px;
        g_input.prevY = py;
        if (shaped)
            StartShape(px, py);
        else
            PaintSegment(doc, px, py, px, py);
    } else if (tool == kToolStamp || tool == 13) {
        g_input.prevX = px;
        g_input.prevY = py;
        if (shaped)
            StartShape(px, py);
        else
            PaintSegment(doc, px, py, px, py);
    } else if (IsFill(tool)) {
        // A fill with no stroke rectangle adds the whole layer, so the undo covers it; the stroke
        // ends at the press itself.
        if (g_canvasHooks.floodFill(doc, tool, px, py)) {
            if (g_dab.strokeRect.Empty())
                AddToStroke(LayerBounds(doc->current));
            Finish(doc);
        }
    } else if (tool == kToolEyedropper || tool == 11) {
        SetForegroundColour(CompositeColour(doc, px, py));
    } else if (tool == kToolText || tool == 14) {
        g_canvasHooks.endTextEntry(doc);
        g_canvasHooks.startTextEntry(doc, px, py);
    } else if (IsGradient(tool) || IsLegacyGradient(tool)) {
        // The anchor is set only inside any selection; the pointer stays confined to the view
        // until the release.
        if (!AnchorExcluded(doc, px, py)) {
            EraseRubberBand();
            g_input.anchorX = g_input.prevX = px;
            g_input.anchorY = g_input.prevY = py;
            g_canvasHooks.confineCursor(1);
        }
    } else if (IsAnySelection(tool)) {
        // The lasso's mode is 1 with Ctrl, 2 with Shift and 0 otherwise; other selection tools
        // always get 0.
        const int32_t mode = tool == kToolLasso ? (ctrl ? 1 : shift ? 2 : 0) : 0;
        g_canvasHooks.selectionPress(doc, tool, keys, px, py, mode);
    } else if (IsHand(tool)) {
        g_canvasHooks.scrollView(doc, kScrollBegin, x, y);
    } else if (IsZoom(tool) || tool == kToolMoveLayer) {
        g_input.prevX = px;
        g_input.prevY = py;
    } else if (tool == kToolTransform) {
        g_canvasHooks.transformPress(doc, keys, px, py);
    } else if (IsLegacyPainting(tool)) {
        g_input.prevX = px;
        g_input.prevY = py;
        PaintLegacySegment(doc, px, py, px, py);
    } else {
        // a tool that does nothing on the canvas
        Finish(doc);
        doc->dragActive = 0;
        ResumeAnts(doc);
        return 0;
    }
    return 1;
}

int CanvasMove(const ViewMapping& view, uint32_t keys, int32_t x, int32_t y)
{
    Document* doc = CurrentDocument();
    // Only the first move after a press is checked; it is dropped when it sits exactly at the
    // press point, unless timer 101 or a tablet packet sent it.
    if (g_ptr.latch) {
        g_ptr.latch = false;
        if (x == g_ptr.latchX && y == g_ptr.latchY && !g_ptr.timerMove && !g_ptr.inPacket)
            return 1;
    }
    if (!doc)
        return 0;
    CheckTemporaryKeys(keys);
    int32_t px = 0, py = 0;
    WindowToPicture(view, x, y, &px, &py);
    const bool stroke = doc->dragActive != 0;
    // During a drag with the left button held, points off the picture still reach the tool, so a
    // stroke can run past the edge.
    if (!TakesPoint(view, g_input.tool, px, py) && !(stroke && (keys & kKeyLButton)))
        return 0;
    const int32_t tool = g_input.tool;
    if (!stroke) {
        HoverCursor(doc, tool, keys, px, py);
        if (TabletOpen())
            TabletHover();
        g_canvasHooks.pointerFeedback(kFeedbackMove, x, y, g_dab.pressure);
        return 1;
    }
    g_ptr.lastView = view;
    g_ptr.lastKeys = keys;
    g_ptr.lastX = x;
    g_ptr.lastY = y;
    // inPacket keeps a move sent from inside TabletPacketStep from entering this block again. When
    // the packet is consumed, the mouse point itself is not painted.
    if (!g_ptr.inPacket && !g_ptr.timerMove && TabletOpen() && !Playing()) {
        g_ptr.inPacket = true;
        const bool consumed = TabletPacketStep(view, keys);
        g_ptr.inPacket = false;
        if (consumed)
            return 1;
    }
    RecordPointer(kPointerMove, view, x, y);
    if (g_ptr.soundOn)
        g_canvasHooks.soundMove(x, g_dab.pressure);

    // Free strokes paint from the previous point to this one and then advance. A shape only
    // redraws its rubber band, once the press has set an anchor.
    const bool free = g_input.shapeMode == kShapeFree;
    if (PaintsMediaSegments(tool) || PaintsBristles(tool)) {
        if (free) {
            SegmentRoutineForTool(tool)(doc, g_input.prevX, g_input.prevY, px, py);
            g_input.prevX = px;
            g_input.prevY = py;
        } else if (g_input.anchorX != kNoPoint) {
            ShowShape(doc, px, py);
        }
    } else if (tool == kToolEyedropper || tool == 11) {
        if (keys & kKeyRButton)
            SetBackgroundColour(CompositeColour(doc, px, py));
        else
            SetForegroundColour(CompositeColour(doc, px, py));
    } else if (IsGradient(tool) || IsLegacyGradient(tool)) {
        if (g_input.anchorX != kNoPoint) {
            ShowGradientLine(doc, px, py);
            g_input.prevX = px;
            g_input.prevY = py;
        }
    } else if (tool == kToolMoveLayer) {
        // The delta from the previous picture point moves the layer, so the totals follow the
        // pointer step by step.
        MoveLayerBy(doc, px - g_input.prevX, py - g_input.prevY);
        g_input.prevX = px;
        g_input.prevY = py;
    } else if (IsHand(tool)) {
        g_canvasHooks.scrollView(doc, kScrollMove, x, y);
    } else if (IsAnySelection(tool)) {
        g_canvasHooks.selectionMove(doc, tool, keys, px, py);
    } else if (tool == kToolTransform) {
        g_canvasHooks.transformMove(doc, keys, px, py);
    } else if (IsLegacyPainting(tool)) {
        PaintLegacySegment(doc, g_input.prevX, g_input.prevY, px, py);
        g_input.prevX = px;
        g_input.prevY = py;
    }
    g_canvasHooks.pointerFeedback(kFeedbackMove, x, y, g_dab.pressure);
    return 1;
}

// Returns 0 when no drag is active. The drag is cleared before anything else, so a nested or
// repeated release does nothing.
int CanvasRelease(const ViewMapping& view, uint32_t keys, int32_t x, int32_t y)
{
    Document* doc = CurrentDocument();
    if (!doc || !doc->dragActive)
        return 0;
    doc->dragActive = 0;
    ResumeAnts(doc);
    if (g_ptr.busy)
        return 1;
    int32_t px = 0, py = 0;
    WindowToPicture(view, x, y, &px, &py);
    RecordPointer(kPointerUp, view, x, y);
    g_canvasHooks.confineCursor(0);
    g_canvasHooks.pointerFeedback(kFeedbackHide, x, y, g_dab.pressure);
    // Clearing timerFed lets the next press begin a stroke again.
    g_ptr.timerFed = false;
    g_ptr.latch = false;
    StopSound();

    const int32_t tool = g_input.tool;
    if (PaintsShapes(tool)) {
        if (g_input.shapeMode != kShapeFree && g_input.anchorX != kNoPoint) {
            // A release beyond kShapeReach from the anchor uses the last rubber-band point
            // instead.
            if (FarFromAnchor(px, py)) {
                px = g_input.lastMoveX;
                py = g_input.lastMoveY;
            }
            EraseRubberBand();
            const Outline outline = BuildOutline(g_input.shapeMode, g_input.anchorX, g_input.anchorY, px, py);
            // Bristles start at the anchor with no carry, as a free stroke would at its press.
            if (PaintsBristles(tool))
                LoadBristles(doc, g_input.anchorX, g_input.anchorY);
            g_dab.dabReady = 1;
            PaintOutline(doc, outline);
        }
        ResetPoints();
        Finish(doc);
    } else if (IsGradient(tool) || IsLegacyGradient(tool)) {
        if (g_input.anchorX != kNoPoint && !AnchorExcluded(doc, g_input.anchorX, g_input.anchorY)) {
            EraseRubberBand();
            // Only a painted gradient ends the stroke; if no stroke rectangle was set, the whole
            // layer is added first, as with fills.
            if (g_canvasHooks.gradient(doc, tool, g_input.anchorX, g_input.anchorY, px, py)) {
                if (g_dab.strokeRect.Empty())
                    AddToStroke(LayerBounds(doc->current));
                Finish(doc);
            }
        }
        ResetPoints();
    } else if (tool == kToolEyedropper || tool == 11) {
        SetForegroundColour(CompositeColour(doc, px, py));
    } else if (tool == kToolMoveLayer) {
        MoveLayerBy(doc, px - g_input.prevX, py - g_input.prevY);
        FinishLayerDrag(doc);
        ResetPoints();
    } else if (IsHand(tool)) {
        // A last move to the release point comes before the end, so the view settles where the
        // pointer stopped.
        g_canvasHooks.scrollView(doc, kScrollMove, x, y);
        g_canvasHooks.scrollView(doc, kScrollEnd, x, y);
    } else if (IsZoom(tool)) {
        g_canvasHooks.zoomAt(doc, tool == kToolZoomIn ? 1 : -1, px, py);
    } else if (IsAnySelection(tool)) {
        g_canvasHooks.selectionRelease(doc, tool, keys, px, py);
    } else if (tool == kToolTransform) {
        g_canvasHooks.transformRelease(doc, keys, px, py);
    } else if (IsLegacyPainting(tool)) {
        // the last piece of the path belongs to the stroke's undo record too
        PaintLegacySegment(doc, g_input.prevX, g_input.prevY, px, py);
        ResetPoints();
    }
    // The branches above may already have finished the stroke; this call then does nothing.
    Finish(doc);
    return 1;
}

// Only the eyedropper takes the right button, and only on the visible picture; the picked colour
// goes to the background.
int CanvasRightPress(const ViewMapping& view, uint32_t, int32_t x, int32_t y)
{
    Document* doc = CurrentDocument();
    if (!doc || !doc->composite || g_input.tool != kToolEyedropper)
        return 0;
    int32_t px = 0, py = 0;
    WindowToPicture(view, x, y, &px, &py);
    if (!OnCanvas(view, px, py))
        return 0;
    SetBackgroundColour(CompositeColour(doc, px, py));
    return 1;
}

// Picks again at the release point, so the colour under the final pointer position wins.
int CanvasRightRelease(const ViewMapping& view, uint32_t keys, int32_t x, int32_t y)
{
    return CanvasRightPress(view, keys, x, y);
}

// Alt swaps to zoom out from zoom in, else to the eyedropper; Space swaps to the hand. Neither
// swaps during a stroke, during playback or twice in a row. Space never swaps while the text tool
// is current. A repeated key-down while a swap holds still returns true.
bool CanvasKeyDown(int key)
{
    if (Playing())
        return false;
    if (key == kKeyAlt) {
        if (StrokeInProgress() || g_input.altSaved >= 0)
            return g_input.altSaved >= 0;
        g_input.altSaved = g_input.tool;
        const bool zoom = g_input.tool == kToolZoomIn;
        SelectTool(zoom ? kToolZoomOut : kToolEyedropper);
        g_canvasHooks.setCursor(zoom ? "zoom-" : "absorb");
        return true;
    }
    if (key == kKeySpace) {
        if (StrokeInProgress() || g_input.spaceSaved >= 0 || g_input.tool == kToolText)
            return g_input.spaceSaved >= 0;
        g_input.spaceSaved = g_input.tool;
        SelectTool(kToolHand);
        g_canvasHooks.setCursor("move");
        return true;
    }
    return false;
}

// Returns true only when the key had a tool saved and that tool was restored.
bool CanvasKeyUp(int key)
{
    if (key == kKeyAlt && g_input.altSaved >= 0) {
        RestoreTemporary(&g_input.altSaved);
        return true;
    }
    if (key == kKeySpace && g_input.spaceSaved >= 0) {
        RestoreTemporary(&g_input.spaceSaved);
        return true;
    }
    return false;
}

// A call that matches the current state does nothing. Switching on saves the tool and its pressure
// switches and applies the eraser's size and opacity switches with colour off. Switching off
// restores all three. Playback records both the switch and the resulting flags.
void SwitchStylusEraser(bool on)
{
    if (on == (g_input.eraserSaved >= 0))
        return;
    if (on) {
        g_input.eraserSaved = g_input.tool;
        g_input.eraserSavedSwitches = PressureSwitches{g_dab.sizeFlag, g_dab.opacityFlag, g_dab.colourFlag};
        const PressureSwitches eraser = EffectiveSwitches(kToolStylusEraser, 0);
        g_dab.sizeFlag = eraser.size;
        g_dab.opacityFlag = eraser.opacity;
        g_dab.colourFlag = 0;
        SelectTool(kToolStylusEraser);
        g_canvasHooks.setCursor(ToolCursor(kToolStylusEraser));
    } else {
        const int32_t tool = g_input.eraserSaved;
        g_input.eraserSaved = -1;
        g_dab.sizeFlag = g_input.eraserSavedSwitches.size;
        g_dab.opacityFlag = g_input.eraserSavedSwitches.opacity;
        g_dab.colourFlag = g_input.eraserSavedSwitches.colour;
        SelectTool(tool);
        g_canvasHooks.setCursor(ToolCursor(tool));
    }
    g_tutorialHooks.stylusEraser(on ? 1 : 0);
    g_tutorialHooks.stylusSwitches(g_dab.sizeFlag, g_dab.opacityFlag, g_dab.colourFlag);
}

bool CanvasTimer(unsigned id)
{
    // The repeat timer serves only the airbrush and the paint tube and stops itself for any other
    // tool.
    if (id == kPaintRepeatTimer) {
        if (g_input.tool != kToolAirbrush && g_input.tool != kToolPaintTube) {
            g_canvasHooks.stopTimer(kPaintRepeatTimer);
            return true;
        }
        // The replayed move adds the left-button bit so CanvasMove treats it as part of the drag.
        // timerMove lets it pass the latch and skip the tablet packet.
        if (!Playing() && StrokeInProgress() && g_ptr.haveLast) {
            g_ptr.timerMove = g_ptr.timerFed = true;
            CanvasMove(g_ptr.lastView, g_ptr.lastKeys | kKeyLButton, g_ptr.lastX, g_ptr.lastY);
            g_ptr.timerMove = false;
        }
        return true;
    }
    // The ants tick only while the current document has a selection; otherwise the timer stops
    // itself.
    if (id == kMarchingAntsTimer) {
        Document* doc = CurrentDocument();
        if (doc && HasSelection(doc))
            g_canvasHooks.stepMarchingAnts(doc);
        else
            g_canvasHooks.stopTimer(kMarchingAntsTimer);
        return true;
    }
    return false;
}

}  // namespace paint
