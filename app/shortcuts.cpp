#include "app/shortcuts.h"

#include "app/box_commands.h"
#include "app/edit_tools_box.h"

namespace app {

int ToolBoxShortcut(int key, bool ctrl, bool alt)
{
    if (alt)
        return 0;
    if (ctrl)
        return key == 'P' ? kCmdPrint : 0;
    switch (key) {
    case kKeyTab: return kCmdToggleAllBoxes;
    case 'X': return kCmdSwapColours;
    case 'D': return kCmdDefaultColours;
    case kKeyOpenBracket: return kCmdSmallerBrush;
    case kKeyCloseBracket: return kCmdLargerBrush;
    // the selection button only opens its options; its key starts the rectangle at once
    case 'M': return 40027;
    }
    return EditToolCommandOfKey(key);
}

}  // namespace app
