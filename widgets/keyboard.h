// Who gets what the user types.  One place at a time holds the keyboard: a text field that was
// clicked or that a dialog opened with, or the text tool's insertion point on the canvas.  While one
// does, typed characters and key presses go to it before anything else sees them (so letters never
// reach the tool boxes' shortcuts), and its caret blinks on the caret timer.
//
// A modal dialog keeps the focus it found when it opened and gives it back when it closes, so a
// prompt over a pending canvas text returns to it.
#pragma once
#include <cstdint>

#include "platform/geometry.h"

namespace widgets {

// The caret timer of the main window and its period.
constexpr unsigned kCaretTimer = 10;
constexpr unsigned kCaretMillis = 500;

// Virtual keys the typing places understand.
enum : int {
    kVkBack = 0x08,
    kVkReturn = 0x0D,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
};

// Characters that Ctrl with a letter types.
enum : int { kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24 };

class KeyboardClient {
public:
    KeyboardClient() = default;
    KeyboardClient(const KeyboardClient&) = delete;
    KeyboardClient& operator=(const KeyboardClient&) = delete;
    // A client that goes away lets go of the keyboard.
    virtual ~KeyboardClient();

    // A typed character (WM_CHAR); 1 when taken.  Enter and Escape that are not taken go on to the
    // dialog layer, which confirms or cancels.
    virtual int TypeChar(int character) = 0;
    // A key press (WM_KEYDOWN) with the modifiers held (platform kModShift, kModCtrl); 1 when taken.
    virtual int PressKey(int virtualKey, unsigned modifiers) = 0;
    // The caret shows (on) or hides; called on every tick of the caret timer and on focus changes.
    virtual void BlinkCaret(bool on) = 0;
    // The keyboard went elsewhere.
    virtual void FocusLost() {}
    // A press at p (main-window coordinates) elsewhere than on the client takes the keyboard from it
    // when this says so: text fields let go, the canvas text keeps it until the tool commits it.
    virtual bool LetsGoOnPress(platform::Point) { return false; }
};

// Gives the keyboard to client (null: to nobody); the one before hears FocusLost.  Starts the caret
// timer with the caret shown, or stops it.
void SetKeyboardFocus(KeyboardClient* client);
KeyboardClient* KeyboardFocus();
// Lets go of the keyboard when client holds it.
void ReleaseKeyboardFocus(KeyboardClient* client);
// Shows the caret again and restarts its blinking (after typing, so a moving caret stays visible).
void RestartCaret();

// The main window offers every keyboard message and left press here after the message box; 1 when
// consumed.  While a client holds the keyboard, every key press and release is consumed (taken or
// not), characters only when the client takes them.
int RouteKeyboard(unsigned message, uintptr_t wParam, intptr_t lParam);
// A tick of the caret timer.
void CaretTimer();

// Modal layers put the focus aside while they are up: Push keeps the holder and clears the focus,
// Pop gives it back (unless the client has gone meanwhile).
void PushKeyboardFocus();
void PopKeyboardFocus();

}  // namespace widgets
