// A field that opens a list of choices: the chosen text in a sunken box with a small arrow at its
// right end.  A press fires the button's command; the container (or the program) opens the list,
// usually with OpenMenuBelow under the button.
#pragma once
#include <string>

#include "platform/text.h"
#include "widgets/widget.h"

namespace widgets {

class DropButton : public virtual Widget {
public:
    DropButton(const Rect& rect, const char* text, int command, const char* hint = nullptr);
    ~DropButton() override;

    void SetText(const char* text);
    const std::string& Text() const { return text_; }

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

private:
    std::string text_;
    int command_;
    platform::Font* font_ = nullptr;
};

}  // namespace widgets
