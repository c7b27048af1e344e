/*
 * Turns a key going down, with its modifiers, into a command number or 0. ShortcutCommand asks
 * DocumentShortcut first for Ctrl chords without Alt, then ToolBoxShortcut for any key still
 * without a command. While a lesson plays, only undo and redo get through. When a key is held and
 * repeats, only the stepping commands act again.
 */
#include "app/shortcuts.h"

#include "app/box_commands.h"
#include "app/document_desk.h"
#include "app/edit_tools_box.h"
#include "app/picture_desk.h"
#include "app/selection_desk.h"

namespace app {

int DocumentShortcut(int key, bool shift)
{
    // The whole-picture operations use Ctrl with Shift, so they come before the plain letters.
    if (shift)
        if (const int picture = PictureShortcut(key, true))
            return picture;
    switch (key) {
    // Z alone undoes and Shift+Z redoes, as Y also does; S splits the same way into Save and Save
    // As.
    case 'Z': return shift ? kCmdRedo : kCmdUndo;
    case 'Y': return kCmdRedo;
    case kKeyNumpadAdd:
    case kKeyPlus: return kCmdZoomIn;
    case kKeyNumpadSubtract:
    case kKeyMinus: return kCmdZoomOut;
    case '0':
    case kKeyNumpad0: return kCmdZoomActual;
    case 'N': return kCmdNewDocument;
    case 'O': return kCmdOpen;
    case 'S': return shift ? kCmdSaveAs : kCmdSave;
    case 'W': return kCmdCloseDocument;
    case 'C': return kCmdCopy;
    case 'X': return kCmdCut;
    case 'V': return kCmdPaste;
    case 'A': return kCmdSelectAll;
    case 'D': return kCmdSelectNone;
    }
    // insert picture, export, transform layer
    return shift ? 0 : PictureShortcut(key, false);
}

// Alt turns every key off here, and with Ctrl only P counts, so a Ctrl letter that the document
// windows did not take never picks a tool. Plain keys the switch does not list are left to
// EditToolCommandOfKey.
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

int ShortcutCommand(int key, bool ctrl, bool shift, bool alt, bool repeat, bool lessonPlaying)
{
    // Ctrl with Alt is not a document chord, so such keys go on to ToolBoxShortcut, which then
    // gives 0 because alt is set.
    int command = ctrl && !alt ? DocumentShortcut(key, shift) : 0;
    // During a lesson the tool-box keys are never asked: Ctrl+Z gives undo, and a plain X gives 0.
    if (lessonPlaying)
        return command == kCmdUndo || command == kCmdRedo ? command : 0;
    if (!command)
        command = ToolBoxShortcut(key, ctrl, alt);
    if (!repeat)
        return command;
    // A repeat of any other command gives 0, so holding Tab toggles the boxes once.
    switch (command) {
    case kCmdUndo:
    case kCmdRedo:
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdSmallerBrush:
    case kCmdLargerBrush:
        return command;
    }
    return 0;
}

}  // namespace app
