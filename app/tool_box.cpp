/*
 * Frames a tool box at its remembered origin, reports its origin and visibility as a BoxState, and
 * saves that state marked closed when its close button is used. Derived boxes fill themselves with
 * AddButton and AddSeparator.
 */
#include "app/tool_box.h"

#include "widgets/separator.h"

namespace app {

ToolBox::ToolBox(const BoxPlace& place, const BoxState& state, int32_t width, int32_t height, const char* title)
    : Widget(Frame(state, width, height)), ToolWindow(Frame(state, width, height), title),
      place_(place)
{
    shown_ = state.open ? 1 : 0;
}

BoxState ToolBox::CurrentState()
{
    BoxState s;
    s.origin = {rect_.left, rect_.top};
    s.open = Shown() ? 1 : 0;
    return s;
}

void ToolBox::Closed()
{
    BoxState s = CurrentState();
    s.open = 0;
    SaveBoxPlace(place_, s);
}

widgets::ImageButton* ToolBox::AddButton(int32_t x, int32_t y, int32_t size, const std::string& skin, int command,
                                         const char* hint, bool greyed)
{
    // The skin names are temporaries that live to the end of this call, so their c_str pointers
    // hold while the button is built.
    auto* b = new widgets::ImageButton({x, y, x + size, y + size}, (skin + ".img").c_str(), (skin + "d.img").c_str(),
                                       greyed ? (skin + "x.img").c_str() : nullptr, nullptr, command, hint);
    AddChild(b);
    return b;
}

void ToolBox::AddSeparator(int32_t x0, int32_t x1, int32_t y) { AddChild(new widgets::Separator({x0, y - 1, x1, y + 1})); }

}  // namespace app
