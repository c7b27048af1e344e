// A one-line text field: a sunken white box with the text, a blinking caret and a selection.
//
// A press in it takes the keyboard and places the caret, a drag selects, a double click selects a
// word.  Keys: the arrows, Home and End move (with Shift they select), Backspace and Delete delete,
// Ctrl+A selects all, Ctrl+C, Ctrl+X and Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert) copy,
// cut and paste through the clipboard.  The text never grows past its limit, counted in bytes and
// cut between characters.  Every change is told to the container as kEventChanged (the value is the
// text's length); Enter as kEventEntered, and when the container does not take it, it goes on to the
// dialog layer, which confirms (Escape cancels the same way).
#pragma once
#include <string>

#include "platform/text.h"
#include "widgets/keyboard.h"
#include "widgets/text_edit.h"
#include "widgets/widget.h"

namespace widgets {

class TextEntry : public virtual Widget, public KeyboardClient {
public:
    TextEntry(const Rect& rect, const char* text, size_t limit, const char* hint = nullptr);
    ~TextEntry() override;

    const std::string& Text() const { return edit_.Text(); }
    // Replaces the text (cut to the limit) without telling the container.
    void SetText(const char* text);
    TextEdit& Edit() { return edit_; }
    // Takes the keyboard with the whole text selected, as a dialog opens with its field ready.
    void Focus();
    bool Focused() const;
    // Tab (Shift+Tab): the keyboard goes to the next (previous) field of the window, round to the
    // first (last), with its text selected; the field left shows what its value became.
    void FocusNextField(bool backwards);
    // A field for numbers takes digits only (typed or pasted); other characters are refused.
    void SetDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonDblClk(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

    int TypeChar(int character) override;
    int PressKey(int virtualKey, unsigned modifiers) override;
    void BlinkCaret(bool on) override;
    void FocusLost() override;
    bool LetsGoOnPress(Point p) override;

    // Main-window x of the caret place before byte position (for tests and the caret).
    int32_t XOf(size_t position);
    // The caret place nearest to main-window x.
    size_t PositionAt(int32_t x);

private:
    Rect Inner();
    void Changed(bool changed);
    void Paste();
    void Copy(bool cut);
    void KeepCaretInView();

    TextEdit edit_;
    platform::Font* font_ = nullptr;
    int32_t scroll_ = 0;   // pixels of text hidden at the left
    bool caretOn_ = false;
    bool dragging_ = false;
    bool digitsOnly_ = false;
};

}  // namespace widgets
