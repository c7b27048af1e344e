// The editing tool box: one button per painting tool in three groups (media, retouching, picking
// and moving), two columns wide.  The button of the tool in use stays pressed; each button's hint
// names its tool and its key.
#pragma once
#include "app/tool_box.h"

namespace app {

struct EditTool {
    int command;          // what the button sends
    const char* skin;     // "tool_<skin>.img"
    const char* name;     // the hint
    char key;             // its letter key, or 0
    int group;
};

// The buttons in order, top to bottom and left to right within each group.
int EditToolCount();
const EditTool& EditToolAt(int index);
// The button a tool command shows as in use: the fill kinds show the bucket, the selection kinds
// the selection button, the eyedropper's second command the eyedropper; -1 for none.
int EditToolOfCommand(int command);
// The tool command of a letter key (upper case), or 0.
int EditToolCommandOfKey(int key);

class EditToolsBox : public ToolBox {
public:
    explicit EditToolsBox(const BoxState& state);
    // Shows the button of the command as the one in use (and no other).
    void ShowActive(int command);
    int ActiveButton() const { return active_; }
    widgets::ImageButton* Button(int index) { return buttons_[index]; }
    int Command(int code, int param) override;

private:
    widgets::ImageButton* buttons_[32] = {};
    int active_ = -1;
};

}  // namespace app
