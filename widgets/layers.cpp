/*
 * Keeps the state of the layers that sit over the main window: a stack of modal dialogs, at most
 * one pop-up, the full-screen mode with its callbacks, and a pending or shown hint. Each Route
 * function looks at a window message for its layer and returns 1 to consume it or 0 to let it
 * pass. RouteDialog and RouteFullScreen also feed mouse moves and timer ticks into the hint. The
 * hint works in three steps: HintTrack arms the timer with pending text, HintTimer turns pending
 * into shown and places it, and HideHint clears both. DrawLayers paints the pop-up, the dialogs,
 * the message box and the hint in that order, so each covers the ones before it.
 */
#include "widgets/layers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/window_host.h"
#include "widgets/keyboard.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {
namespace {

// Open dialogs, the one in front last; a dialog may open another over itself (a prompt).
std::vector<Widget*> dialogs;
Widget* popup = nullptr;
bool fullScreenOn = false;
// Copied in by EnterFullScreen and only used while fullScreenOn is true.
FullScreenMode fullScreen{};

bool hintsOn = true;
// hintPending is the text waiting for the timer and hintShown the text on screen; an empty string
// means none for either.
std::string hintPending, hintShown;
Point hintAt;
// Screen rectangle of the shown hint, kept so that HideHint repaints exactly that area.
Rect hintRect;

// Called when no control of the dialog claimed the move or press; does nothing without a host.
void RestoreCursor()
{
    if (platform::Host())
        platform::Host()->RestoreStandardCursor();
}

void Repaint(const Rect& r)
{
    if (!r.Empty() && platform::Host())
        platform::Host()->Repaint(r);
}

// Created on first use and then shared by measuring and painting, so the hint's size and its drawn
// text agree.
platform::Font* HintFont()
{
    static platform::Font* font = platform::NewFont("Arial", 14, false);
    return font;
}

}  // namespace

void OpenDialog(Widget* d)
{
    if (!d)
        return;
    // what was typed into before the dialog waits until it closes
    PushKeyboardFocus();
    // The new dialog becomes the front one and is told it opened before its first repaint.
    dialogs.push_back(d);
    d->Opened();
    d->Invalidate();
}

void CloseDialog()
{
    if (dialogs.empty())
        return;
    Widget* d = dialogs.back();
    dialogs.pop_back();
    d->Invalidate();
    d->Closed();
    // Any capture a control of the dialog held ends with it, and the focus put aside by OpenDialog
    // comes back last.
    ResetCapture();
    PopKeyboardFocus();
}

void CloseDialog(Widget* d)
{
    if (!d)
        return;
    // The front dialog goes through the full close. A dialog further down is removed in place, so
    // the ones over it keep their order.
    if (CurrentDialog() == d) {
        CloseDialog();
        return;
    }
    auto it = std::find(dialogs.begin(), dialogs.end(), d);
    if (it == dialogs.end())
        return;
    dialogs.erase(it);
    d->Invalidate();
    d->Closed();
}

Widget* CurrentDialog() { return dialogs.empty() ? nullptr : dialogs.back(); }

int RouteDialog(void* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // Without a dialog nothing is consumed and the message goes on.
    Widget* d = CurrentDialog();
    if (!d)
        return 0;
    // a list the dialog opened (a drop-down, a palette) lies in front of it
    if (popup && (IsMouseMessage(message) || (message == kMsgChar && wParam == kKeyEscape)))
        return 0;
    switch (message) {
    case kMsgMouseMove:
        // False means no control took the move, so the cursor goes back to the standard one; the
        // hint then follows whatever text the dialog reports under the pointer.
        if (!d->MouseMove(window, wParam, lParam))
            RestoreCursor();
        HintTrack(d->HintAt(PointFromParam(lParam)), PointFromParam(lParam));
        return 1;
    case kMsgLButtonDown:
        if (!d->LButtonDown(window, wParam, lParam))
            RestoreCursor();
        return 1;
    case kMsgLButtonUp:
        // A release that no control took still reaches the dialog, as command 0.
        if (!d->LButtonUp(window, wParam, lParam))
            d->Command(0, 0);
        return 1;
    case kMsgLButtonDblClk:
        d->LButtonDblClk(window, wParam, lParam);
        return 1;
    case kMsgRButtonDown:
        d->RButtonDown(window, wParam, lParam);
        return 1;
    case kMsgRButtonUp:
        d->RButtonUp(window, wParam, lParam);
        return 1;
    case kMsgChar:
        // Enter and Escape become the dialog's confirm and cancel commands; other characters
        // return 0 and pass on.
        if (wParam == kKeyEnter) {
            d->Command(kCmdConfirm, 0);
            return 1;
        }
        if (wParam == kKeyEscape) {
            d->Command(kCmdCancel, 0);
            return 1;
        }
        return 0;
    }
    // the rest of the mouse (middle button, wheel) must not reach what lies under the dialog either
    return IsMouseMessage(message) ? 1 : 0;
}

void OpenPopup(Widget* p)
{
    // Any previous pop-up is closed, and so destroyed, first; passing null only closes.
    ClosePopup();
    // the hint of the button that opened it would lie over the pop-up
    HideHint();
    popup = p;
    if (p) {
        p->Opened();
        p->Invalidate();
    }
}

void ClosePopup()
{
    if (!popup)
        return;
    Widget* p = popup;
    // Cleared before the callbacks, so a Closed handler that opens another pop-up or calls
    // ClosePopup again finds the layer empty.
    popup = nullptr;
    p->Invalidate();
    p->Closed();
    p->ReleaseCapture();
    // The layer owns the pop-up, so every pointer to it is dangling from here on.
    delete p;
}

Widget* CurrentPopup() { return popup; }

int RoutePopup(void* window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!popup)
        return 0;
    // Moves and left and right button messages are consumed. A left press the pop-up refuses
    // (PopupMenu refuses one outside its body) and any right press close it.
    switch (message) {
    case kMsgMouseMove:
        popup->MouseMove(window, wParam, lParam);
        return 1;
    case kMsgLButtonUp:
        popup->LButtonUp(window, wParam, lParam);
        return 1;
    case kMsgLButtonDown:
        if (!popup->LButtonDown(window, wParam, lParam))
            ClosePopup();
        return 1;
    case kMsgRButtonDown:
        ClosePopup();
        return 1;
    case kMsgRButtonUp:
        return 1;
    case kMsgChar:
        // Only Escape closes the pop-up; other characters pass on.
        if (wParam != kKeyEscape)
            return 0;
        ClosePopup();
        return 1;
    }
    return 0;
}

void EnterFullScreen(const FullScreenMode& mode)
{
    fullScreen = mode;
    fullScreenOn = true;
    // The owner paints at once rather than waiting for a paint message.
    if (fullScreen.paint)
        fullScreen.paint();
}

void LeaveFullScreen()
{
    // The guard makes left run at most once per entry, even when Escape and a direct call both
    // arrive.
    if (!fullScreenOn)
        return;
    fullScreenOn = false;
    if (fullScreen.left)
        fullScreen.left();
}

bool FullScreenOn() { return fullScreenOn; }

int RouteFullScreen(void*, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!fullScreenOn)
        return 0;
    switch (message) {
    case kMsgPaint:
        if (fullScreen.paint)
            fullScreen.paint();
        return 1;
    case kMsgKeyDown:
        if (wParam == kKeyEscape)
            LeaveFullScreen();
        return 1;
    case kMsgCommand:
        if (fullScreen.dispatch)
            fullScreen.dispatch(static_cast<int>(wParam & 0xFFFF), lParam);
        return 1;
    case kMsgTimer:
        // Only the hint timer is handled here; other timers pass on.
        if (wParam == kHintTimer) {
            HintTimer();
            return 1;
        }
        return 0;
    }
    // Mouse and typing are swallowed so nothing under the picture reacts; other messages pass on.
    return IsMouseMessage(message) || message == kMsgKeyUp || message == kMsgChar ? 1 : 0;
}

void SetHintsOn(bool on)
{
    hintsOn = on;
    if (!on)
        HideHint();
}

void HideHint()
{
    if (platform::Host())
        platform::Host()->StopTimer(kHintTimer);
    hintPending.clear();
    if (!hintShown.empty()) {
        hintShown.clear();
        Repaint(hintRect);
    }
}

void HintTrack(const char* text, Point p)
{
    // With hints off, this counts as no hint. If the same text is already shown, the function
    // returns and keeps it. If the same text is still waiting, it falls through and the timer
    // restarts, so the hint shows only once the pointer rests. If the text differs, the hint is
    // hidden and the wait starts over. With no text, the hint is only hidden.
    std::string now = hintsOn && text ? text : "";
    if (now == hintPending && (now.empty() || !hintShown.empty()))
        return;
    HideHint();
    if (now.empty())
        return;
    hintPending = now;
    hintAt = p;
    if (platform::Host())
        platform::Host()->StartTimer(kHintTimer, kHintMillis);
}

void HintTimer()
{
    if (platform::Host())
        platform::Host()->StopTimer(kHintTimer);
    // A tick can arrive after HideHint or after the hint is already up; both cases are ignored.
    if (hintPending.empty() || !hintShown.empty())
        return;
    hintShown = hintPending;
    // The box is the text plus 6 pixels each side and 4 above and below, matching the text offsets
    // in DrawLayers.
    int32_t w = platform::TextWidth(HintFont(), hintShown.c_str(), static_cast<int>(hintShown.size())) + 12;
    int32_t h = platform::TextHeight(HintFont()) + 8;
    // The hint goes below and right of the pointer. For example, with h 24 on a 768-high screen, a
    // pointer at y 760 gives 782, which overflows, so the hint moves above: 760 − 24 − 4 = 732.
    int32_t x = hintAt.x + 4, y = hintAt.y + 22;
    if (platform::Host()) {
        // keep the hint on the screen
        x = std::min(x, platform::Host()->ScreenWidth() - w);
        if (y + h > platform::Host()->ScreenHeight())
            y = hintAt.y - h - 4;
    }
    hintRect = {x, y, x + w, y + h};
    Repaint(hintRect);
}

// Returns null rather than an empty string when no hint is up.
const char* HintShown() { return hintShown.empty() ? nullptr : hintShown.c_str(); }

void DrawLayers(Bitmap* screen, const Rect& clip)
{
    if (popup && popup->Shown())
        popup->Draw(screen, clip);
    for (Widget* d : dialogs)
        if (d->Shown())
            d->Draw(screen, clip);
    DrawMessageBox(screen, clip);
    // The hint is a one-pixel frame around a fill inset by one, with the text at the margins that
    // HintTimer added to the size.
    if (!hintShown.empty() && !platform::Intersect(clip, hintRect).Empty()) {
        FillBox(screen, clip, hintRect, 0x3A3F46);
        FillBox(screen, clip, {hintRect.left + 1, hintRect.top + 1, hintRect.right - 1, hintRect.bottom - 1}, 0xFFF8DC);
        platform::PaintText(screen, platform::Intersect(clip, hintRect), hintRect.left + 6, hintRect.top + 4,
                           hintShown.c_str(), static_cast<int>(hintShown.size()), HintFont(), 0x202020);
    }
}

}  // namespace widgets
