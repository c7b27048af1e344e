// The menu bar across the top of the screen: File, Edit, Picture, Layer, View, Tutorial and Help.
// A press on a title drops its menu; while one is open, moving over another title opens that one.
// Entries are built when their menu opens, each greyed unless its command can be used now
// (command_state.h), so a command whose part of the program is not there shows but cannot be chosen;
// switches (boxes shown, windows maximised) carry a tick.  A chosen entry goes to the dispatcher as
// its command, with its parameter.
#pragma once
#include <cstdint>
#include <vector>

#include "app/layer_box.h"
#include "app/recent_files.h"
#include "platform/text.h"
#include "widgets/popup_menu.h"
#include "widgets/widget.h"

namespace app {

constexpr int32_t kMenuBarHeight = 20;

// Commands of the shell that only the menus send.
enum : int {
    kCmdShowTips = 32862,
    kCmdAbout = 32863,
};

enum MenuIndex : int { kMenuFile, kMenuEdit, kMenuPicture, kMenuLayer, kMenuView, kMenuTutorial, kMenuHelp, kMenuCount };
extern const char* const kMenuTitles[kMenuCount];

// The entries of a menu as they are now: texts, shortcuts, commands, greyed and ticked.  The file menu
// lists the recent pictures (commands 9000 and on) when there are any.
std::vector<widgets::MenuItem> BuildMenu(int menu, const RecentFiles* recent);

class MenuBar : public virtual widgets::Widget {
public:
    MenuBar(const widgets::Rect& rect, CommandPoster post, const RecentFiles* recent);
    ~MenuBar() override;

    widgets::Rect TitleRect(int menu);
    int TitleAt(widgets::Point p);
    // Drops a menu (closing any other).
    void Open(int menu);
    int OpenMenu() const { return open_; }
    CommandPoster Poster() const { return post_; }

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const widgets::Rect& clip) override;
    const char* HintAt(widgets::Point p) override;

    // The pop-up layer closed the menu (a choice, a press elsewhere, Escape).
    void MenuClosed();

private:
    CommandPoster post_;
    const RecentFiles* recent_;
    platform::Font* font_ = nullptr;
    Bitmap* chrome_ = nullptr;
    std::vector<int32_t> lefts_;   // each title's left edge; one more for the end of the last
    int open_ = -1;
    int lit_ = -1;
};

MenuBar* CreateMenuBar(widgets::Container* desk, int32_t screenWidth, CommandPoster post, const RecentFiles* recent);
MenuBar* TheMenuBar();
void ReleaseMenuBar();

}  // namespace app
