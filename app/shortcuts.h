// The keys of the workspace, taken as the key goes down (as a menu accelerator is), so that a chord
// typed in one quick stroke works as well as one held: the document windows' keys with Ctrl (Ctrl+N,
// O, S, W, Z, Y, 0, + and -, the edit and whole-picture keys) are asked first, then the tool boxes'
// (a letter picks its tool, Tab hides and shows the boxes, X swaps the colours and D resets them, [
// and ] make the brush smaller and larger, Ctrl+P prints).
#pragma once

namespace app {

// Virtual-key codes as the system gives them with a key press.
enum : int {
    kKeyTab = 0x09,
    kKeyOpenBracket = 0xDB,
    kKeyCloseBracket = 0xDD,
    kKeyNumpad0 = 0x60,
    kKeyNumpadAdd = 0x6B,
    kKeyNumpadSubtract = 0x6D,
    kKeyPlus = 0xBB,    // the = key, + with Shift
    kKeyMinus = 0xBD,
};

// The command of a key pressed with Ctrl (shift: Shift held too), or 0.
int DocumentShortcut(int virtualKey, bool shift);
// The command of a key pressed without the document windows taking it, or 0.  ctrl and alt: the
// modifiers held.
int ToolBoxShortcut(int virtualKey, bool ctrl, bool alt);
// The command of a key going down, the document windows' keys first; repeat: the key was already
// down (the keyboard repeats it while held).  Only stepping commands repeat: undo and redo, zoom and
// the brush size; a key held on a command that toggles or opens something acts once.  While a lesson
// plays it owns the picture and picks its own tools: only undo and redo step in (between records).
int ShortcutCommand(int virtualKey, bool ctrl, bool shift, bool alt, bool repeat, bool lessonPlaying);

}  // namespace app
