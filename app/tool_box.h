// One tool box of the workspace: a tool window that opens where the settings remember it, writes its
// place and visibility back when it is closed, and brings its buttons in line with the program's
// state when asked (Sync).
#pragma once
#include "app/box_places.h"
#include "widgets/image_button.h"
#include "widgets/tool_window.h"

namespace app {

class ToolBox : public widgets::ToolWindow {
public:
    // Opens at the remembered origin, shown or closed as remembered.
    // Every box derives virtually from Widget, so the most derived class passes Frame() to Widget too.
    ToolBox(const BoxPlace& place, const BoxState& state, int32_t width, int32_t height, const char* title);
    static widgets::Rect Frame(const BoxState& state, int32_t width, int32_t height)
    {
        return {state.origin.x, state.origin.y, state.origin.x + width, state.origin.y + height};
    }

    const BoxPlace& Place() const { return place_; }
    // Where the box is and whether it shows, as the settings keep it.
    virtual BoxState CurrentState();
    // The close button: the box remembers itself closed where it is.
    void Closed() override;
    // The program's state changed (the tool, the colours, the undo history, the open pictures).
    virtual void Sync() {}

protected:
    // A button of the box at (x, y) in box coordinates, from the skins "skin.img", "skind.img" and,
    // when greyed is set, "skinx.img".
    widgets::ImageButton* AddButton(int32_t x, int32_t y, int32_t size, const std::string& skin, int command,
                                    const char* hint, bool greyed = false);
    // An engraved line across the box at y, from x0 to x1 (box coordinates).
    void AddSeparator(int32_t x0, int32_t x1, int32_t y);

private:
    BoxPlace place_;
};

}  // namespace app
