// The tool boxes' keys: a letter picks its tool, Tab hides and shows the boxes, X swaps the colours
// and D resets them, [ and ] make the brush smaller and larger, Ctrl+P prints.  The keys of the
// document windows (Ctrl+N, O, S, W, Z, Y, 0, + and -) are theirs and are asked first.
#pragma once

namespace app {

// Virtual-key codes as the system gives them with the key's release.
enum : int { kKeyTab = 0x09, kKeyOpenBracket = 0xDB, kKeyCloseBracket = 0xDD };

// The command a released key stands for, or 0.  ctrl and alt: the modifiers held.
int ToolBoxShortcut(int virtualKey, bool ctrl, bool alt);

}  // namespace app
