/*
 * Draws a document window and routes its presses and frame changes. DocWindow is a ToolWindow that
 * holds its document, a DocumentView and the frame to return to when it is no longer maximised.
 * Mapping lays out the canvas afresh on each call and also keeps the view's scroll inside the
 * picture, so ScrollTo and FitFrame call it for that alone. Draw paints the tool window first,
 * then the canvas through DrawCanvas, then the desk's overlays on top, each clipped to the client
 * area. A press first makes the document current; only presses on the maximise button and the
 * title bar are taken.
 */
#include "app/document_window.h"

#include <algorithm>

#include "app/document_desk.h"
#include "app/practice_desk.h"
#include "app/rubber_band_view.h"
#include "app/selection_desk.h"
#include "raster/block_ops.h"
#include "raster/stretch.h"
#include "widgets/image_button.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace app {
namespace {

// The maximise button's command; negative like the title bar's other buttons.
constexpr int kCmdMaximiseWindow = -4;

}  // namespace

// A bitmap header over one rectangle of the screen that shares its pixels, so a stretch can write
// into it as if it were a whole bitmap. Rows are stored from the bottom up, so the part's first
// row is screen row height - clip.bottom. The view carries no native handle.
Bitmap ScreenPart(Bitmap* screen, const platform::Rect& clip)
{
    Bitmap view = *screen;
    view.width = clip.Width();
    view.height = clip.Height();
    view.bits = screen->bits + static_cast<size_t>(screen->height - clip.bottom) * static_cast<size_t>(screen->stride) +
                static_cast<size_t>(clip.left) * static_cast<size_t>(screen->bitsPerPixel / 8);
    view.native = nullptr;
    return view;
}

void DrawCanvas(Bitmap* screen, const platform::Rect& clip, const Bitmap* composite, const ViewMapping& m, int zoom)
{
    if (!screen || !composite)
        return;
    const platform::Rect view = ViewRect(m);
    const platform::Rect frame{view.left - 1, view.top - 1, view.right + 1, view.bottom + 1};
    const platform::Rect screenRect{0, 0, screen->width, screen->height};
    const platform::Rect area = platform::Intersect(platform::Intersect(clip, view), screenRect);
    if (!area.Empty()) {
        // At 100 percent the pixels are copied one for one from the picture point under the area's
        // corner. Other zooms stretch the whole view into a part bitmap cut to the area; the
        // view's origin is given relative to that part, so it can be negative.
        if (ZoomPercent(zoom) == 100) {
            BlockCopy(screen, area.left, area.top, area.Width(), area.Height(), composite,
                      m.srcLeft + (area.left - view.left), m.srcTop + (area.top - view.top), 255);
        } else {
            Bitmap part = ScreenPart(screen, area);
            BlockStretchSet(&part, view.left - area.left, view.top - area.top, view.Width(), view.Height(), composite,
                            m.srcLeft, m.srcTop, ZoomFactor(zoom));
        }
    }
    // The frame is the one-pixel line just outside the view, drawn as four strips through the
    // caller's clip.
    const platform::Rect edges[4] = {{frame.left, frame.top, frame.right, frame.top + 1},
                                     {frame.left, frame.bottom - 1, frame.right, frame.bottom},
                                     {frame.left, frame.top, frame.left + 1, frame.bottom},
                                     {frame.right - 1, frame.top, frame.right, frame.bottom}};
    for (const platform::Rect& e : edges)
        widgets::FillBox(screen, clip, e, 0x000000);
}

DocWindow::DocWindow(Document* doc, const platform::Rect& frame)
    : Widget(frame), ToolWindow(frame, doc ? doc->fileName : ""), doc_(doc), restored_(frame)
{
    fill_ = kDocumentBackdrop;
    const int32_t w = frame.Width();
    // Placed from the frame's width near the right end of the title bar. Reframe shifts children
    // by any change in width, so the button stays there.
    maxButton_ = new widgets::ImageButton({w - 55, 2, w - 39, 18}, "max.img", "maxf.img", nullptr, nullptr,
                                          kCmdMaximiseWindow, "Maximise");
    AddChild(maxButton_);
}

ViewMapping DocWindow::Mapping()
{
    if (!doc_)
        return {};
    return LayoutCanvas(DocumentClientRect(AbsoluteRect()), doc_->width, doc_->height, &view_);
}

void DocWindow::SetMaximised(bool maximised, const platform::Rect& frame)
{
    // The frame to restore is saved only on the change into the maximised state, so maximising
    // twice does not overwrite it with the work area.
    if (maximised && !maximised_)
        restored_ = rect_;
    maximised_ = maximised;
    Reframe(maximised ? frame : restored_);
    SetMovable(!maximised);
}

void DocWindow::Reframe(const platform::Rect& frame)
{
    // a folded window takes its new frame unfolded
    if (Minimised())
        SetMinimised(false);
    Invalidate();
    // Children are moved sideways by the change in width only, which keeps right-hand buttons at
    // the right end. Invalidating before and after the change redraws both the old and the new
    // area.
    const int32_t shift = frame.Width() - rect_.Width();
    rect_ = frame;
    for (Widget* child : children_) {
        platform::Rect r = child->GetRect();
        child->SetRect(r.Offset(shift, 0));
    }
    Invalidate();
}

void DocWindow::FitFrame(const platform::Rect& workArea)
{
    if (maximised_ || !doc_)
        return;
    const platform::Rect wanted = DocumentFrameRect(doc_->width, doc_->height, view_.zoom, workArea, 0, false);
    // Along a side where the window filled the work area it had no place of its own: it comes back
    // centred there.  Elsewhere it keeps its corner, as far as the work area allows.
    const int32_t left = rect_.Width() >= workArea.Width()
                             ? wanted.left
                             : std::clamp(rect_.left, workArea.left, workArea.right - wanted.Width());
    // A kept corner is pulled back inside the work area: with a work area from 0 to 1000 and a new
    // height of 600, a top of 700 becomes 400.
    const int32_t top = rect_.Height() >= workArea.Height()
                            ? wanted.top
                            : std::clamp(rect_.top, workArea.top, workArea.bottom - wanted.Height());
    Reframe({left, top, left + wanted.Width(), top + wanted.Height()});
    // the scroll position is kept inside the picture for the new size
    Mapping();
}

void DocWindow::SetZoom(int zoom)
{
    if (!doc_)
        return;
    ZoomView(&view_, zoom, DocumentClientRect(AbsoluteRect()), doc_->width, doc_->height);
    Invalidate();
}

void DocWindow::ScrollTo(int32_t x, int32_t y)
{
    // Any values are accepted here; Mapping then clamps them.
    view_.scrollX = x;
    view_.scrollY = y;
    Mapping();   // keeps the scroll position inside the picture
    Invalidate();
}

void DocWindow::UpdateTitle() { SetTitle(doc_ ? doc_->fileName : ""); }

int DocWindow::Command(int code, int param)
{
    if (code == kCmdMaximiseWindow) {
        // The button's state change is handed to the desk rather than applied to this window
        // alone.
        SetDocumentsMaximised(!maximised_);
        return 1;
    }
    return ToolWindow::Command(code, param);
}

void DocWindow::CloseRequested() { RequestCloseDocument(doc_); }

int DocWindow::LButtonDown(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Shown() || !HitTest(widgets::PointFromParam(lParam)))
        return 0;
    // A press anywhere on a window makes its document the current one first.
    ActivateDocument(doc_);
    // The button lies inside the title bar, so it is offered the press before the title bar drag
    // is.
    if (maxButton_->LButtonDown(window, wParam, lParam))
        return 1;
    if (TitleBar().Contains(widgets::PointFromParam(lParam)))
        return ToolWindow::LButtonDown(window, wParam, lParam);
    // The body belongs to the canvas input.
    return 0;
}

int DocWindow::LButtonUp(void* window, uintptr_t wParam, intptr_t lParam)
{
    // The end of a title-bar drag or of a button press; a release over the canvas is the canvas's.
    if (HoldsCapture())
        return ToolWindow::LButtonUp(window, wParam, lParam);
    // Without a capture, the release is offered only to the children.
    return Offer(&Widget::LButtonUp, false, window, wParam, lParam);
}

void DocWindow::Draw(Bitmap* screen, const platform::Rect& clip)
{
    if (!Shown())
        return;
    ToolWindow::Draw(screen, clip);
    if (!Minimised() && doc_) {
        // Each layer is cut to the client area so nothing spills onto the title bar or border. The
        // later layers are drawn over the earlier ones.
        const platform::Rect client = platform::Intersect(clip, DocumentClientRect(AbsoluteRect()));
        const ViewMapping mapping = Mapping();
        DrawCanvas(screen, client, doc_->composite, mapping, view_.zoom);
        DrawDocumentOverlays(screen, client, doc_, mapping, view_.zoom);
        DrawPracticeOverlay(screen, client, doc_, mapping, view_.zoom);
        DrawRubberBand(screen, client, doc_, mapping);
    }
}

}  // namespace app
