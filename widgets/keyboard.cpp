/*
 * Holds the single keyboard focus, the caret phase and a stack of set-aside holders in file
 * statics. SetKeyboardFocus switches the holder and starts or stops the caret timer, and
 * RouteKeyboard hands keys to the holder. PushKeyboardFocus and PopKeyboardFocus save and restore
 * the holder around modal layers.
 */
#include "widgets/keyboard.h"

#include <vector>

#include "platform/window_host.h"
#include "widgets/messages.h"

namespace widgets {
namespace {

KeyboardClient* focus = nullptr;
bool caretOn = false;
std::vector<KeyboardClient*> aside;

void StartBlinking()
{
    caretOn = true;
    if (platform::Host())
        platform::Host()->StartTimer(kCaretTimer, kCaretMillis);
    if (focus)
        focus->BlinkCaret(true);
}

}  // namespace

KeyboardClient::~KeyboardClient()
{
    ReleaseKeyboardFocus(this);
    // Nulls this client's entries on the aside stack, so that a later pop gives the focus to
    // nobody rather than to a deleted client.
    for (KeyboardClient*& c : aside)
        if (c == this)
            c = nullptr;
}

void PushKeyboardFocus()
{
    aside.push_back(focus);
    SetKeyboardFocus(nullptr);
}

void PopKeyboardFocus()
{
    if (aside.empty())
        return;
    KeyboardClient* back = aside.back();
    aside.pop_back();
    SetKeyboardFocus(back);
}

void SetKeyboardFocus(KeyboardClient* client)
{
    if (client == focus)
        return;
    KeyboardClient* old = focus;
    // focus is assigned before the old client hears FocusLost, so a nested SetKeyboardFocus from
    // that call sees the new holder, and the check below returns.
    focus = client;
    if (old) {
        old->BlinkCaret(false);
        old->FocusLost();
    }
    if (focus != client)
        return;   // the old client's farewell moved the focus on already
    if (focus)
        StartBlinking();
    else if (platform::Host())
        platform::Host()->StopTimer(kCaretTimer);
}

KeyboardClient* KeyboardFocus() { return focus; }

void ReleaseKeyboardFocus(KeyboardClient* client)
{
    if (client && focus == client)
        SetKeyboardFocus(nullptr);
}

void RestartCaret()
{
    if (focus)
        StartBlinking();
}

int RouteKeyboard(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!focus)
        return 0;
    switch (message) {
    case kMsgChar:
        return focus->TypeChar(static_cast<int>(wParam));
    case kMsgKeyDown: {
        const unsigned modifiers = platform::Host() ? platform::Host()->KeyModifiers() : 0;
        // Key presses are consumed even when the client ignores them, so they never reach the
        // shortcuts; key releases are consumed as well.
        focus->PressKey(static_cast<int>(wParam), modifiers);
        return 1;
    }
    case kMsgKeyUp:
        return 1;
    case kMsgLButtonDown:
        // The press itself is never consumed: it only ends the focus when the client allows it,
        // and then goes on to the controls.
        if (focus->LetsGoOnPress(PointFromParam(lParam)))
            SetKeyboardFocus(nullptr);
        return 0;
    }
    return 0;
}

void CaretTimer()
{
    if (!focus) {
        if (platform::Host())
            platform::Host()->StopTimer(kCaretTimer);
        return;
    }
    // The caret flips on each tick, so it shows for one period and hides for the next.
    caretOn = !caretOn;
    focus->BlinkCaret(caretOn);
}

}  // namespace widgets
