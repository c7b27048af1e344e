/*
 * Shows and drives one document's floating paste. Relayout works out three screen rectangles: the
 * canvas view, the picture at the current zoom and the button bar. It then sizes the control to
 * cover the picture, its handles and the bar. A press goes first to the six bar buttons, then to a
 * handle (in size mode only) or to the picture, and either of those starts a drag measured against
 * the picture's canvas rectangle at the press. DragTo turns later mouse positions into canvas
 * moves or sizes through the floating-paste functions, while a press elsewhere in the view commits
 * the paste. Draw paints the picture, its dashed frame, the handles and then the bar.
 */
#include "app/floating_paste_control.h"

#include <algorithm>
#include <cmath>

#include "app/document_desk.h"
#include "app/document_view.h"
#include "app/document_window.h"
#include "app/selection_overlay.h"
#include "raster/stretch.h"
#include "select/floating_paste.h"
#include "widgets/image_button.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace app {
namespace {

constexpr int32_t kButtonSide = 24;
constexpr int32_t kButtonGap = 2;
constexpr int32_t kBarPad = 3;
constexpr int32_t kHandleSide = 7;
constexpr uintptr_t kShiftKey = 0x0004;   // of a mouse message's key flags

const Colour kBarColour = 0x243142;
const Colour kBarRim = 0x8C95A3;

struct ButtonSpec {
    const char* up;
    const char* down;
    int command;
    const char* hint;
};
// One entry per button, in bar order from the left; the order matters, because Relayout puts
// button i in slot i and Draw lights buttons_[4] as the size button.
const ButtonSpec kSpecs[] = {
    {"ps_rot.img", "ps_rotd.img", kCmdPasteTurn, "Turn a quarter to the right"},
    {"ps_hmir.img", "ps_hmird.img", kCmdPasteMirrorLeftRight, "Mirror left to right"},
    {"ps_vmir.img", "ps_vmird.img", kCmdPasteMirrorTopBottom, "Mirror top to bottom"},
    {"ps_real.img", "ps_reald.img", kCmdPasteRealSize, "Real size"},
    {"ps_size.img", "ps_sized.img", kCmdPasteSize, "Size with the handles"},
    {"ps_del.img", "ps_deld.img", kCmdPasteDrop, "Throw the picture away (Esc)"},
};

// 2·3 + 6·24 + 5·2 = 160 pixels wide and 2·3 + 24 = 30 high, the room Relayout needs for the six
// buttons it places.
int32_t BarWidth() { return 2 * kBarPad + 6 * kButtonSide + 5 * kButtonGap; }
int32_t BarHeight() { return 2 * kBarPad + kButtonSide; }

}  // namespace

FloatingPasteControl::FloatingPasteControl(Document* doc) : Widget({}), doc_(doc)
{
    for (int i = 0; i < kButtons; ++i) {
        // The buttons start with empty rectangles; the Relayout call at the end of the constructor
        // places them.
        buttons_[i] = new widgets::ImageButton({}, kSpecs[i].up, kSpecs[i].down, nullptr, nullptr, kSpecs[i].command,
                                               kSpecs[i].hint);
        buttons_[i]->SetParent(this);
    }
    Relayout();
}

FloatingPasteControl::~FloatingPasteControl()
{
    // A control deleted in the middle of a drag must not leave the mouse captured.
    if (HoldsCapture())
        ReleaseCapture();
    for (widgets::Widget* b : buttons_)
        delete b;
}

void FloatingPasteControl::Relayout()
{
    // This first Invalidate marks the old place for redrawing; the one at the end marks the new
    // place.
    Invalidate();
    DocWindow* w = WindowOf(doc_);
    // With no window or no paste every rectangle becomes empty, so HitTest and Draw find nothing
    // to hit or paint.
    if (!w || !CurrentFloatingPaste()) {
        rect_ = picture_ = bar_ = view_ = {};
        return;
    }
    const ViewMapping m = w->Mapping();
    const CanvasAxes axes(m, w->View().zoom);
    view_ = platform::Intersect(ViewRect(m), DocumentClientRect(w->AbsoluteRect()));
    picture_ = axes.ScreenRect(FloatingPasteRect());
    // the bar above the picture, else below it, else along the top of the view; never outside it
    const int32_t bw = BarWidth(), bh = BarHeight();
    int32_t top = picture_.top - bh - 4;
    // Example: a picture top of 20 in a view from 0 to 600 gives top = 20 − 30 − 4 = −14, which is
    // above the view; with the picture's bottom at 500, 500 + 4 + 30 = 534 fits, so the bar goes
    // to 504, otherwise to 2 below the view's top.
    if (top < view_.top)
        top = picture_.bottom + 4 + bh <= view_.bottom ? picture_.bottom + 4 : view_.top + 2;
    // The bar starts at the picture's left edge but is pulled inside the view with a 2-pixel
    // margin: in a view from 0 to 500, a picture at 450 puts the bar at 500 − 160 − 2 = 338. The
    // max keeps the clamp's range valid when the view is narrower than the bar.
    const int32_t left = std::clamp(picture_.left, view_.left + 2, std::max(view_.left + 2, view_.right - bw - 2));
    bar_ = {left, top, left + bw, top + bh};
    // The control reaches one handle's side beyond the picture so the handles can be hit and
    // drawn, but only inside the view.
    const widgets::Rect shown = platform::Intersect(
        {picture_.left - kHandleSide, picture_.top - kHandleSide, picture_.right + kHandleSide,
         picture_.bottom + kHandleSide},
        view_);
    rect_ = platform::Union(shown, bar_);
    for (int i = 0; i < kButtons; ++i) {
        // Button rectangles are relative to the control, so the bar's screen place is shifted by
        // rect_'s corner.
        const int32_t x = bar_.left + kBarPad + i * (kButtonSide + kButtonGap) - rect_.left;
        const int32_t y = bar_.top + kBarPad - rect_.top;
        buttons_[i]->SetRect({x, y, x + kButtonSide, y + kButtonSide});
    }
    Invalidate();
}

bool FloatingPasteControl::HitTest(widgets::Point p)
{
    // The picture counts only where it is visible in the view, and handles count only in size
    // mode.
    return Shown() && (bar_.Contains(p) || platform::Intersect(picture_, view_).Contains(p) ||
                       (sizing_ && HandleAt(p) >= 0));
}

widgets::Rect FloatingPasteControl::HandleRect(int handle) const
{
    const int32_t xs[3] = {picture_.left, (picture_.left + picture_.right) / 2, picture_.right};
    const int32_t ys[3] = {picture_.top, (picture_.top + picture_.bottom) / 2, picture_.bottom};
    // clockwise from the top-left corner
    static const int at[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    // Each handle is a 7-pixel square starting 3 pixels before its point: a corner at (100, 50)
    // gives {97, 47, 104, 54}.
    const int32_t cx = xs[at[handle][0]], cy = ys[at[handle][1]];
    return {cx - kHandleSide / 2, cy - kHandleSide / 2, cx - kHandleSide / 2 + kHandleSide,
            cy - kHandleSide / 2 + kHandleSide};
}

int FloatingPasteControl::HandleAt(widgets::Point p) const
{
    for (int h = 0; h < 8; ++h) {
        const widgets::Rect r = HandleRect(h);
        // Handles are hit with 2 pixels to spare on each side and only inside the view; where
        // handles overlap on a small picture, the lowest index in clockwise order wins.
        if (widgets::Rect{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2}.Contains(p) && view_.Contains(p))
            return h;
    }
    return -1;
}

int FloatingPasteControl::Command(int code, int)
{
    switch (code) {
    case kCmdPasteTurn: TurnFloatingPaste(); return 1;
    case kCmdPasteMirrorLeftRight: MirrorFloatingPaste(true); return 1;
    case kCmdPasteMirrorTopBottom: MirrorFloatingPaste(false); return 1;
    case kCmdPasteRealSize: RealSizeFloatingPaste(); return 1;
    case kCmdPasteSize:
        // The size button only switches the handles on or off; the sizing itself happens by
        // dragging them.
        sizing_ = !sizing_;
        Invalidate();
        return 1;
    case kCmdPasteDrop: DiscardFloatingPaste(); return 1;   // the desk retires this control
    }
    return 0;
}

int FloatingPasteControl::LButtonDown(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Shown() || !MayAct())
        return 0;
    // The layout is refreshed first so the rectangles tested below match what the view shows now.
    Relayout();
    for (widgets::Widget* b : buttons_)
        if (b->LButtonDown(window, wParam, lParam))
            return 1;
    const widgets::Point p = widgets::PointFromParam(lParam);
    // A handle is tested before the picture because the handles overlap the picture's edges.
    const int handle = sizing_ ? HandleAt(p) : -1;
    if (handle >= 0 || platform::Intersect(picture_, view_).Contains(p)) {
        if (!AcquireCapture())
            return 0;
        // The drag keeps the press point and the picture's canvas rectangle at the press, so each
        // move is worked out from the start rather than added step by step.
        drag_ = handle >= 0 ? Drag::kHandle : Drag::kMove;
        handle_ = handle;
        grab_ = p;
        startRect_ = FloatingPasteRect();
        return 1;
    }
    // A press on the bar between buttons is taken so it does not fall through to the canvas.
    if (bar_.Contains(p))
        return 1;
    if (view_.Contains(p)) {
        // a press on the canvas beside the picture puts it down; the press itself paints nothing
        CommitFloatingPaste();   // the desk retires this control: nothing of it is touched after this
        return 1;
    }
    return 0;
}

int FloatingPasteControl::MouseMove(void* window, uintptr_t wParam, intptr_t lParam)
{
    // A button that holds the capture after its own press keeps the moves; otherwise they go on to
    // this control's drag.
    for (widgets::Widget* b : buttons_)
        if (b->MouseMove(window, wParam, lParam) && widgets::CaptureHeld())
            return 1;
    if (!HoldsCapture())
        return 0;
    // Only the corner handles (even indices) keep proportions, and holding Shift lets them go.
    DragTo(widgets::PointFromParam(lParam), drag_ == Drag::kHandle && handle_ % 2 == 0 && !(wParam & kShiftKey));
    return 1;
}

int FloatingPasteControl::LButtonUp(void* window, uintptr_t wParam, intptr_t lParam)
{
    for (widgets::Widget* b : buttons_)
        if (b->LButtonUp(window, wParam, lParam))
            return 1;   // a button's command may have ended the paste: this control is retired then
    if (!HoldsCapture())
        return 0;
    // The release position is applied once more so the last movement before the release is not
    // lost.
    DragTo(widgets::PointFromParam(lParam), drag_ == Drag::kHandle && handle_ % 2 == 0 && !(wParam & kShiftKey));
    ReleaseCapture();
    drag_ = Drag::kNone;
    return 1;
}

void FloatingPasteControl::DragTo(widgets::Point p, bool keepProportions)
{
    DocWindow* w = WindowOf(doc_);
    if (!w || drag_ == Drag::kNone)
        return;
    const double factor = ZoomFactor(w->View().zoom);
    // Screen offsets become canvas pixels by dividing by the zoom factor and rounding: at factor
    // 2, a 7-pixel move gives lround(3.5) = 4.
    const int32_t dx = static_cast<int32_t>(std::lround((p.x - grab_.x) / factor));
    const int32_t dy = static_cast<int32_t>(std::lround((p.y - grab_.y) / factor));
    if (drag_ == Drag::kMove) {
        MoveFloatingPaste(startRect_.left + dx, startRect_.top + dy);
        return;
    }
    // which edges the handle moves: left, top, right, bottom
    static const bool edges[8][4] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0},
                                     {0, 0, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 0}};
    const bool* e = edges[handle_];
    Rect r = startRect_;
    // Each moved edge stops one pixel short of the opposite edge, so even a handle dragged past it
    // leaves the picture at least one pixel wide and high.
    if (e[0]) r.left = std::min(r.left + dx, r.right - 1);
    if (e[1]) r.top = std::min(r.top + dy, r.bottom - 1);
    if (e[2]) r.right = std::max(r.right + dx, r.left + 1);
    if (e[3]) r.bottom = std::max(r.bottom + dy, r.top + 1);
    // Example: a 100 by 50 picture dragged at the bottom-right corner to 150 by 60 gives sx 1.5
    // and sy 1.2, so s is 1.5 and the result is 150 by 75; the edges the handle moves follow, the
    // others stay anchored.
    if (keepProportions && startRect_.Width() > 0 && startRect_.Height() > 0) {
        // the larger change decides; the other side follows the picture's proportions
        const double sx = double(r.Width()) / startRect_.Width(), sy = double(r.Height()) / startRect_.Height();
        const double s = std::max(sx, sy);
        const int32_t nw = std::max<int32_t>(1, static_cast<int32_t>(std::lround(startRect_.Width() * s)));
        const int32_t nh = std::max<int32_t>(1, static_cast<int32_t>(std::lround(startRect_.Height() * s)));
        if (e[0]) r.left = r.right - nw; else r.right = r.left + nw;
        if (e[1]) r.top = r.bottom - nh; else r.bottom = r.top + nh;
    }
    // The size is set before the move, so the final place is the computed left and top even when
    // the handle moved those edges.
    SizeFloatingPaste(r.Width(), r.Height());
    MoveFloatingPaste(r.left, r.top);
}

void FloatingPasteControl::Draw(Bitmap* screen, const widgets::Rect& clip)
{
    const FloatingPaste* f = CurrentFloatingPaste();
    // The current floating paste may belong to another document, so this control draws only a
    // paste of its own.
    if (!Shown() || !f || f->doc != doc_ || !screen)
        return;
    const widgets::Rect area = platform::Intersect(platform::Intersect(clip, view_), picture_);
    if (!area.Empty() && f->shown) {
        // Only the visible area of the screen is painted, with the picture's corner given relative
        // to that area so the stretch lines up with the frame.
        Bitmap part = ScreenPart(screen, area);
        alphaBlockRapidStretch(&part, picture_.left - area.left, picture_.top - area.top, picture_.Width(),
                               picture_.Height(), f->shown, 0, 0, f->shown->width, f->shown->height);
    }
    // the frame: dashes along the picture's own edge, so that it shows even where the picture fills
    // the view
    const widgets::Rect frameClip = platform::Intersect(clip, view_);
    const widgets::Rect frame = picture_;
    const widgets::Rect sides[4] = {{frame.left, frame.top, frame.right, frame.top + 1},
                                    {frame.left, frame.bottom - 1, frame.right, frame.bottom},
                                    {frame.left, frame.top, frame.left + 1, frame.bottom},
                                    {frame.right - 1, frame.top, frame.right, frame.bottom}};
    // The frame is drawn pixel by pixel inside the view, and (x + y) / 4 switches between black
    // and white every four pixels along a side.
    for (const widgets::Rect& s : sides)
        for (int32_t y = std::max(s.top, frameClip.top); y < std::min(s.bottom, frameClip.bottom); ++y)
            for (int32_t x = std::max(s.left, frameClip.left); x < std::min(s.right, frameClip.right); ++x)
                widgets::FillBox(screen, frameClip, {x, y, x + 1, y + 1}, ((x + y) / 4) % 2 ? 0x000000 : 0xFFFFFF);
    if (sizing_)
        for (int h = 0; h < 8; ++h) {
            const widgets::Rect r = HandleRect(h);
            // Each handle is a dark square with a white centre one pixel in.
            widgets::FillBox(screen, frameClip, r, 0x1F2A3A);
            widgets::FillBox(screen, frameClip, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 0xFFFFFF);
        }
    // the bar: a slate strip with a light rim, the buttons on it
    widgets::FillBox(screen, clip, bar_, kBarRim);
    widgets::FillBox(screen, clip, {bar_.left + 1, bar_.top + 1, bar_.right - 1, bar_.bottom - 1}, kBarColour);
    for (widgets::Widget* b : buttons_)
        b->Draw(screen, clip);
    if (sizing_)   // the size button stays lit while the handles are out
        widgets::ShadeBox(screen, clip, buttons_[4]->AbsoluteRect(), 0xE8A33D, 90);
}

}  // namespace app
