/*
 * Opens popup menus with OpenMenu and OpenMenuBelow and feeds them mouse and key messages through
 * RoutePopup. Each test checks which entry highlights, what reaches the Receive callback and when
 * CurrentPopup goes back to null. chosen is shared by both tests and cleared at the start of each.
 */
#include "widgets/popup_menu.h"

#include <gtest/gtest.h>

#include "probe.h"
#include "widgets/layers.h"

using namespace widgets;

namespace {

// Every (command, parameter) pair the menu hands to Receive, in order.
std::vector<std::pair<int, intptr_t>> chosen;
void Receive(int command, intptr_t parameter) { chosen.push_back({command, parameter}); }

std::vector<MenuItem> Modes()
{
    std::vector<MenuItem> items;
    items.push_back({"Normal", 50126, 0, true, true});
    items.push_back({"Hue", 50126, 1});
    items.push_back({});   // separator
    // The false here makes this the entry the tests treat as disabled.
    items.push_back({"Difference", 50126, 7, false});
    return items;
}

TEST(PopupMenu, AReleaseOverAnEnabledEntryChoosesItAndCloses)
{
    HostScope scope;
    chosen.clear();
    PopupMenu* menu = OpenMenu({100, 100}, Modes(), Receive);
    ASSERT_EQ(CurrentPopup(), menu);
    // the separator and the disabled entry cannot be chosen
    const Rect separator = menu->ItemRect(2), disabled = menu->ItemRect(3);
    // Hovering the separator highlights nothing, and a press and release on the disabled entry
    // neither call Receive nor close the menu.
    RoutePopup(nullptr, kMsgMouseMove, 0, At(separator.left + 5, separator.top + 2));
    EXPECT_EQ(menu->Highlighted(), -1);
    RoutePopup(nullptr, kMsgLButtonDown, 0, At(disabled.left + 5, disabled.top + 5));
    RoutePopup(nullptr, kMsgLButtonUp, 0, At(disabled.left + 5, disabled.top + 5));
    EXPECT_TRUE(chosen.empty());
    ASSERT_EQ(CurrentPopup(), menu);

    const Rect hue = menu->ItemRect(1);
    RoutePopup(nullptr, kMsgMouseMove, 0, At(hue.left + 5, hue.top + 5));
    EXPECT_EQ(menu->Highlighted(), 1);
    RoutePopup(nullptr, kMsgLButtonDown, 0, At(hue.left + 5, hue.top + 5));
    // A release over an enabled entry closes the menu and passes its command and parameter to
    // Receive exactly once.
    RoutePopup(nullptr, kMsgLButtonUp, 0, At(hue.left + 5, hue.top + 5));
    EXPECT_EQ(CurrentPopup(), nullptr);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(50126, intptr_t{1}));
}

TEST(PopupMenu, PressOutsideOrEscapeClosesWithoutAChoiceAndTheMenuStaysOnScreen)
{
    HostScope scope;   // 800 x 600
    chosen.clear();
    // Opened at (790, 590) on an 800 by 600 host, the menu is moved so that its rectangle stays
    // inside.
    PopupMenu* menu = OpenMenu({790, 590}, Modes(), Receive);
    const Rect r = menu->GetRect();
    EXPECT_LE(r.right, 800);
    EXPECT_LE(r.bottom, 600);
    RoutePopup(nullptr, kMsgLButtonDown, 0, At(5, 5));
    EXPECT_EQ(CurrentPopup(), nullptr);
    OpenMenu({10, 10}, Modes(), Receive);
    // An ordinary key is not consumed and returns 0; Escape is consumed and returns 1, and it
    // closes the menu without a choice.
    EXPECT_EQ(RoutePopup(nullptr, kMsgChar, 'a', 0), 0);
    EXPECT_EQ(RoutePopup(nullptr, kMsgChar, kKeyEscape, 0), 1);
    EXPECT_EQ(CurrentPopup(), nullptr);
    EXPECT_TRUE(chosen.empty());

    // below a control near the bottom: above it instead, at least as wide as the control
    menu = OpenMenuBelow({300, 580, 600, 598}, Modes(), Receive);
    EXPECT_EQ(menu->GetRect().bottom, 580);
    EXPECT_GE(menu->GetRect().Width(), 300);
    // Closing here leaves no popup open when the test ends.
    ClosePopup();
}

}  // namespace
