// Whether a command can be used now, for the menus: each part of the program that owns commands
// registers one function that answers for its own commands and says nothing of the rest.  A command
// nobody answers for is not there (yet), and its menu entry shows greyed.
#pragma once

namespace app {

// Bits of an answer.
enum : unsigned {
    kCommandKnown = 1,     // the command exists
    kCommandEnabled = 2,   // it can be used now
    kCommandChecked = 4,   // a switch that is on (a box shown, a mode chosen)
};

// 0 for a command the function does not own; otherwise kCommandKnown with the other bits.
using CommandStateFn = unsigned (*)(int command);

void AddCommandState(CommandStateFn fn);
void RemoveCommandState(CommandStateFn fn);
// The first answer of the registered functions, in the order they were added; 0 when none knows.
unsigned CommandState(int command);
inline bool CommandUsable(int command) { return (CommandState(command) & kCommandEnabled) != 0; }

}  // namespace app
