// A menu that drops down from the menu bar or opens at the cursor (a layer's row, the blend modes):
// a column of entries with their shortcut texts, check marks and separators.  It lives on the pop-up
// layer (layers.h), which owns it: choosing an entry closes the menu and then hands the entry's
// command and parameter to the menu's receiver; a press elsewhere, a right press or Escape closes
// it without a choice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"
#include "widgets/widget.h"

namespace widgets {

struct MenuItem {
    std::string text;        // empty: a separator line
    int command = 0;
    intptr_t parameter = 0;
    bool enabled = true;
    bool checked = false;
    std::string shortcut;    // shown at the right, e.g. "Ctrl+Z"
};

// Where a chosen entry goes (the program posts it to its command dispatcher).  Without a receiver
// the command goes to the program's command sink (widget.h), without its parameter.
using MenuReceiver = void (*)(int command, intptr_t parameter);

class PopupMenu : public virtual Widget {
public:
    // The menu's top-left at `at` (main-window coordinates), moved as far as needed to lie on a
    // screen of the host's size.
    PopupMenu(Point at, std::vector<MenuItem> items, MenuReceiver receiver, int32_t minWidth = 0);
    ~PopupMenu() override;

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

    // The entry under a main-window point (-1 for none or a separator).
    int ItemAt(Point p);
    Rect ItemRect(int index);
    int Highlighted() const { return highlighted_; }
    const std::vector<MenuItem>& Items() const { return items_; }

    // Called with every move outside the menu while it is open (the menu bar switches menus).
    void SetOutsideMove(void (*outside)(Point p)) { outside_ = outside; }
    // Called when the menu closes, chosen from or not (the menu bar lets go of its title).
    void SetOnClose(void (*closed)()) { closed_ = closed; }
    void Closed() override;
    // Moves the menu so that its top-left is at p, kept on the screen.
    void MoveTo(Point p);

private:
    // The menu without its shadow.
    Rect Body();
    void Choose(int index);

    std::vector<MenuItem> items_;
    MenuReceiver receiver_;
    platform::Font* font_ = nullptr;
    std::vector<int32_t> tops_;   // each entry's top, relative to the menu
    int highlighted_ = -1;
    bool pressedInside_ = false;
    void (*outside_)(Point) = nullptr;
    void (*closed_)() = nullptr;
};

// Opens a menu on the pop-up layer (closing any other) and returns it: with its top-left at `at`,
// or below a control (at least as wide as it, above it when there is no room below).
PopupMenu* OpenMenu(Point at, std::vector<MenuItem> items, MenuReceiver receiver);
PopupMenu* OpenMenuBelow(const Rect& anchor, std::vector<MenuItem> items, MenuReceiver receiver);

}  // namespace widgets
