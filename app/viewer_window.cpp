/*
 * Draws the current document as a nearest-pixel miniature in a tool window, and lets a press or
 * drag in it scroll the active document window. MiniatureRect, MiniatureToPicture and
 * PictureToMiniature do the integer scaling between the two coordinate spaces. Miniature and
 * ViewFrame feed them the current document and view mapping, and Draw and ScrollToward use the
 * results. The single window is held in theViewer, which the free functions below consult.
 */
#include "app/viewer_window.h"

#include <algorithm>

#include "app/document_desk.h"
#include "app/document_window.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace app {
namespace {

using platform::Rect;

// Set by CreateViewer; while it is non-null, a second CreateViewer returns it unchanged.
ViewerWindow* theViewer = nullptr;
constexpr int32_t kPad = 8;
constexpr Colour kFrame = 0xE8A33D;

}  // namespace

Rect MiniatureRect(int32_t cw, int32_t ch, const Rect& box)
{
    // A zero-sized canvas or box gives an empty rectangle, and ScrollToward then does nothing.
    if (cw <= 0 || ch <= 0 || box.Empty())
        return {};
    // Fit the width first, then the height if the scaled height overflows. A 400×800 canvas in a
    // 200×150 box gives h=400, too tall, so h=150 and w=75, centred 62 pixels in; 64-bit products
    // keep large canvases from overflowing.
    int32_t w = box.Width(), h = static_cast<int32_t>(int64_t(ch) * w / cw);
    if (h > box.Height()) {
        h = box.Height();
        w = static_cast<int32_t>(int64_t(cw) * h / ch);
    }
    // At least one pixel each way, so a very thin canvas still has a miniature.
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int32_t x = box.left + (box.Width() - w) / 2, y = box.top + (box.Height() - h) / 2;
    return {x, y, x + w, y + h};
}

Rect MiniatureToPicture(const Rect& mini, const Rect& m, int32_t cw, int32_t ch)
{
    // Each point's offset from the miniature's top-left is scaled by canvas size over miniature
    // size; max(1, …) keeps an empty miniature from dividing by zero.
    auto px = [&](int32_t x) { return static_cast<int32_t>(int64_t(x - m.left) * cw / std::max(1, m.Width())); };
    auto py = [&](int32_t y) { return static_cast<int32_t>(int64_t(y - m.top) * ch / std::max(1, m.Height())); };
    return {px(mini.left), py(mini.top), px(mini.right), py(mini.bottom)};
}

Rect PictureToMiniature(const Rect& pic, const Rect& m, int32_t cw, int32_t ch)
{
    auto mx = [&](int32_t x) { return m.left + static_cast<int32_t>(int64_t(x) * m.Width() / std::max(1, cw)); };
    auto my = [&](int32_t y) { return m.top + static_cast<int32_t>(int64_t(y) * m.Height() / std::max(1, ch)); };
    // Right and bottom stay at least one past left and top, so a view smaller than one miniature
    // pixel still yields a frame.
    return {mx(pic.left), my(pic.top), std::max(mx(pic.right), mx(pic.left) + 1), std::max(my(pic.bottom), my(pic.top) + 1)};
}

ViewerWindow::ViewerWindow(const BoxState& state)
    : Widget({state.origin.x, state.origin.y, state.origin.x + kViewerWidth, state.origin.y + kViewerHeight}),
      ToolWindow({state.origin.x, state.origin.y, state.origin.x + kViewerWidth, state.origin.y + kViewerHeight},
                 "Viewer")
{
    fill_ = 0x8C939C;   // the document windows' backdrop
    SetHint("Drag the frame to move around the picture");
    SetShown(state.open != 0);
}

Rect ViewerWindow::Miniature()
{
    const Document* doc = CurrentDocument();
    if (!doc)
        return {};
    const Rect a = AbsoluteRect();
    return MiniatureRect(doc->width, doc->height,
                         {a.left + kPad, a.top + widgets::kTitleBarHeight + kPad, a.right - kPad, a.bottom - kPad});
}

Rect ViewerWindow::ViewFrame()
{
    const Document* doc = CurrentDocument();
    DocWindow* w = ActiveDocumentWindow();
    if (!doc || !w)
        return {};
    const ViewMapping m = w->Mapping();
    return PictureToMiniature({m.srcLeft, m.srcTop, m.srcLeft + m.srcWidth, m.srcTop + m.srcHeight}, Miniature(),
                              doc->width, doc->height);
}

void ViewerWindow::ScrollToward(platform::Point p)
{
    Document* doc = CurrentDocument();
    DocWindow* w = ActiveDocumentWindow();
    const Rect mini = Miniature();
    if (!doc || !w || mini.Empty())
        return;
    const ViewMapping m = w->Mapping();
    const Rect at = MiniatureToPicture({p.x, p.y, p.x, p.y}, mini, doc->width, doc->height);
    // Subtracting half the visible source size puts the pressed picture point in the middle of the
    // view.
    w->ScrollTo(at.left - m.srcWidth / 2, at.top - m.srcHeight / 2);
    Invalidate();
}

int ViewerWindow::LButtonDown(void* window, uintptr_t wParam, intptr_t lParam)
{
    const platform::Point p = widgets::PointFromParam(lParam);
    // Presses outside the miniature, on a hidden or minimised window, or when MayAct refuses go to
    // the tool window's own handling.
    if (!Shown() || Minimised() || !Miniature().Contains(p) || !MayAct())
        return ToolWindow::LButtonDown(window, wParam, lParam);
    // Without the capture no drag starts, and the press is reported as not handled.
    if (!AcquireCapture())
        return 0;
    dragging_ = true;
    ScrollToward(p);
    return 1;
}

int ViewerWindow::MouseMove(void* window, uintptr_t wParam, intptr_t lParam)
{
    // A move scrolls only while this window still holds the capture it took on the press.
    if (dragging_ && HoldsCapture()) {
        ScrollToward(widgets::PointFromParam(lParam));
        return 1;
    }
    return ToolWindow::MouseMove(window, wParam, lParam);
}

int ViewerWindow::LButtonUp(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (dragging_ && HoldsCapture()) {
        dragging_ = false;
        ReleaseCapture();
        return 1;
    }
    return ToolWindow::LButtonUp(window, wParam, lParam);
}

void ViewerWindow::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    ToolWindow::Draw(screen, clip);
    const Document* doc = CurrentDocument();
    // Three colour bytes are copied per pixel, with a fourth set opaque, so the screen must be 24
    // or 32 bits.
    if (Minimised() || !doc || !doc->composite || !screen || screen->bitsPerPixel < 24)
        return;
    const Rect mini = Miniature();
    const Rect area = platform::Intersect(platform::Intersect(clip, mini), {0, 0, screen->width, screen->height});
    const int32_t bytes = screen->bitsPerPixel / 8;
    // nearest picture pixel for every miniature pixel
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // min clamps to the last row. For example, a 150-pixel-high miniature of a 600-row picture
        // samples row 4×(y−top).
        const int32_t sy = std::min(doc->height - 1, static_cast<int32_t>(int64_t(y - mini.top) * doc->height / mini.Height()));
        for (int32_t x = area.left; x < area.right; ++x) {
            const int32_t sx = std::min(doc->width - 1, static_cast<int32_t>(int64_t(x - mini.left) * doc->width / mini.Width()));
            const uint8_t* s = PicPixel(doc->composite, sx, sy);
            uint8_t* d = PicPixel(screen, x, y);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            if (bytes == 4)
                d[3] = 255;
        }
    }
    // the part the window shows: a two-pixel amber frame, inside the miniature
    const Rect f = platform::Intersect(ViewFrame(), mini);
    // No frame is drawn when the view is empty or covers the whole miniature, that is, when the
    // whole picture shows.
    if (f.Empty() || (f.Width() >= mini.Width() && f.Height() >= mini.Height()))
        return;
    const Rect edges[4] = {{f.left, f.top, f.right, f.top + 2},
                           {f.left, f.bottom - 2, f.right, f.bottom},
                           {f.left, f.top, f.left + 2, f.bottom},
                           {f.right - 2, f.top, f.right, f.bottom}};
    for (const Rect& e : edges)
        widgets::FillBox(screen, platform::Intersect(clip, mini), e, kFrame);
}

BoxState ViewerWindow::CurrentState()
{
    BoxState s;
    s.origin = {rect_.left, rect_.top};
    s.open = Shown() ? 1 : 0;
    return s;
}

// Closing writes the place and the shown flag at once, not only at ReleaseViewer.
void ViewerWindow::Closed() { SaveBoxPlace(kViewerPlace, CurrentState()); }

ViewerWindow* CreateViewer(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight)
{
    if (theViewer || !desk)
        return theViewer;
    BoxState state = RestoreBoxPlace(kViewerPlace, screenWidth, screenHeight);
    // never stored: the first start keeps it out of the way
    if (GetIniInt(kIniSection, kViewerPlace.openKey, -1) < 0)
        state.open = 0;
    theViewer = new ViewerWindow(state);
    desk->AddChild(theViewer);
    return theViewer;
}

void ReleaseViewer()
{
    if (!theViewer)
        return;
    // The place is saved before the pointer is dropped, so the next start reopens where it was.
    SaveBoxPlace(kViewerPlace, theViewer->CurrentState());
    theViewer = nullptr;
}

void ToggleViewer()
{
    if (!theViewer)
        return;
    widgets::ShowInFront(theViewer, !theViewer->Shown());
}

bool ViewerShown() { return theViewer && theViewer->Shown(); }

void ViewerNoteChange()
{
    // A hidden or minimised viewer skips the repaint, since Draw would paint no miniature.
    if (theViewer && theViewer->Shown() && !theViewer->Minimised())
        theViewer->Invalidate();
}

}  // namespace app
