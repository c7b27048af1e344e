/*
 * Connects the selection, clipboard and floating-paste engines to the document windows.
 * InstallSelectionDesk sets hooks, so a change of the floating paste or the selection drag redraws
 * the affected area of the document; ReleaseSelectionDesk replaces them with empty ones. One
 * FloatingPasteControl serves the document whose paste floats; when the paste ends, the control
 * moves to retired and is deleted at the next mouse or key entry. Commands and keys act on the
 * current document.
 */
#include "app/selection_desk.h"

#include <memory>
#include <vector>

#include "app/document_desk.h"
#include "app/document_view.h"
#include "app/document_window.h"
#include "app/floating_paste_control.h"
#include "app/selection_overlay.h"
#include "document/document_hooks.h"
#include "document/selection.h"
#include "paint/canvas_hooks.h"
#include "platform/picture_clipboard.h"
#include "select/canvas_adapters.h"
#include "select/clipboard_data.h"
#include "select/floating_paste.h"
#include "select/place_image.h"
#include "select/selection_drag.h"
#include "select/selection_edit.h"
#include "widgets/messages.h"

namespace app {
namespace {

constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;

// At most one control exists, for the document whose paste is floating.
std::unique_ptr<FloatingPasteControl> control;
// A control whose paste ended while one of its own calls ran: deleted at the next chance.
std::unique_ptr<FloatingPasteControl> retired;

// The area is clipped to the document's bounds; a null document or an area off the picture redraws
// nothing.
void Present(Document* doc, const Rect& area)
{
    const Rect r = Intersect(area, Rect{0, 0, doc ? doc->width : 0, doc ? doc->height : 0});
    if (doc && !r.Empty())
        g_documentHooks.presentRect(doc, r);
}

void FloatingChanged(Document* doc, const Rect& before, const Rect& after)
{
    // An empty after means the paste ended; the control is hidden and kept until Retire, since it
    // may be in one of its own calls.
    if (after.Empty()) {
        if (control) {
            control->SetShown(false);
            retired = std::move(control);
        }
        Present(doc, before);
        return;
    }
    if (!control || control->Doc() != doc)
        control = std::make_unique<FloatingPasteControl>(doc);
    else
        control->Relayout();
    // The union redraws both where the paste was and where it is now.
    Present(doc, Union(before, after));
}

void DragChanged(Document* doc, const Rect& area) { Present(doc, area); }

void Retire() { retired.reset(); }

}  // namespace

void InstallSelectionDesk()
{
    InstallSelectionHooks();
    InstallSelectCanvasHooks();
    paint::g_canvasHooks.stepMarchingAnts = StepMarchingAnts;
    g_floatingPasteChanged = FloatingChanged;
    g_selectionDragChanged = DragChanged;
}

void ReleaseSelectionDesk()
{
    // The paste is discarded while the hooks are still live, then both controls are freed.
    DiscardFloatingPaste();
    control.reset();
    retired.reset();
    // Empty hooks let later engine calls do nothing.
    g_floatingPasteChanged = [](Document*, const Rect&, const Rect&) {};
    g_selectionDragChanged = [](Document*, const Rect&) {};
}

namespace {

// Puts the selected pixels on the clipboard; *area receives where they came from.
int CopyOut(Document* doc, Rect* area)
{
    std::vector<uint8_t> own, dib;
    return PackSelectedPixels(doc, platform::SystemColour(kClipboardBackdropSysColour), &own, &dib, area) &&
                   platform::SetClipboardPictures(own, dib)
               ? 1
               : 0;
}

}  // namespace

int CopySelection(Document* doc)
{
    Rect area;
    return CopyOut(doc, &area);
}

int CutSelection(Document* doc)
{
    Rect area;
    // Pixels are cleared only when copying to the clipboard succeeded, from the area the copy
    // reports.
    return CopyOut(doc, &area) && ClearSelectedPixels(doc, area) ? 1 : 0;
}

int PasteClipboard(Document* doc)
{
    if (!doc)
        return 0;
    // Any floating paste is committed and the selection removed before the new paste.
    CommitFloatingPaste();
    SelectNone(doc);
    std::vector<uint8_t> block;
    bool own = false;
    if (!platform::GetClipboardPicture(&block, &own))
        return 0;
    Bitmap* picture = UnpackClipboardPicture(block, own);
    if (!picture)
        return 0;
    // The paste starts at the origin, and when that is out of view it moves a third of the way
    // into the visible part. Example: a visible area from 100 to 400 across gives x = 100 + 300/3
    // = 200.
    int32_t x = 0, y = 0;
    if (DocWindow* w = WindowOf(doc)) {
        const ViewMapping m = w->Mapping();
        const Rect visible = MakeRect(m.srcLeft, m.srcTop, m.srcWidth, m.srcHeight);
        if (x < visible.left || y < visible.top || x >= visible.right || y >= visible.bottom) {
            x = visible.left + visible.Width() / 3;
            y = visible.top + visible.Height() / 3;
        }
    }
    const int started = StartFloatingPaste(doc, picture, x, y);
    // The unpacked picture is deleted here whether the paste started or not.
    DeletePic(picture);
    return started;
}

// Each listed command returns 1 whatever its result; any other returns 0.
int SelectionCommand(int command, intptr_t)
{
    Document* doc = CurrentDocument();
    switch (command) {
    case kCmdCopy:
        CopySelection(doc);
        return 1;
    case kCmdCut:
        CutSelection(doc);
        return 1;
    case kCmdPaste:
        PasteClipboard(doc);
        return 1;
    case kCmdSelectAll:
        if (doc)
            SelectAll(doc);
        return 1;
    case kCmdSelectNone:
        if (doc)
            SelectNone(doc);
        return 1;
    }
    return 0;
}

void StepMarchingAnts(Document* doc)
{
    if (!HasSelection(doc))
        return;
    // Advancing the phase shifts the ants' pattern, and only the outline areas are redrawn.
    ++doc->selection->antsPhase;
    for (const Rect& r : SelectionOutlineAreas(doc))
        Present(doc, r);
}

void DrawDocumentOverlays(Bitmap* screen, const platform::Rect& clip, Document* doc, const ViewMapping& mapping,
                          int zoom)
{
    DrawSelectionOverlay(screen, clip, doc, mapping, zoom);
    // The control is laid out again at each draw, then drawn over the selection overlay.
    if (control && control->Doc() == doc) {
        control->Relayout();
        control->Draw(screen, clip);
    }
}

int FloatingPasteMouse(unsigned message, void* window, uintptr_t wParam, intptr_t lParam)
{
    // Entry points free a retired control first, when none of its calls can be running.
    Retire();
    if (!control || !control->Shown())
        return 0;
    FloatingPasteControl* c = control.get();
    switch (message) {
    case widgets::kMsgLButtonDown: return c->LButtonDown(window, wParam, lParam);
    case widgets::kMsgLButtonUp: return c->LButtonUp(window, wParam, lParam);
    case widgets::kMsgMouseMove: return c->MouseMove(window, wParam, lParam);
    }
    return 0;
}

int SelectionKey(int key)
{
    Retire();
    Document* doc = CurrentDocument();
    if (key == kVkReturn) {
        if (CurrentFloatingPaste()) {
            CommitFloatingPaste();
            return 1;
        }
        // Return without a floating paste closes the polygon being drawn.
        return ClosePolygon(doc);
    }
    if (key == kVkEscape) {
        if (CurrentFloatingPaste()) {
            DiscardFloatingPaste();
            return 1;
        }
        // Escape without a floating paste cancels a selection drag.
        return CancelSelectionDrag(doc);
    }
    return 0;
}

void CommitFloatingPasteOf(Document* doc)
{
    const FloatingPaste* f = CurrentFloatingPaste();
    // A null doc commits any paste; otherwise only that document's paste is committed.
    if (f && (!doc || f->doc == doc))
        CommitFloatingPaste();
}

}  // namespace app
