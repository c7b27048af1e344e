// The tutorials in the program's main window: installed with the workspace, fed the main window's
// private message that carries the player's reports (kMsgTutorWake) and the mouse while a lesson
// plays.
#pragma once
#include "widgets/container.h"

namespace app {

// The panel on the desk, the recorder, the player's interface and the tutorial commands.
void InstallTutorShell(widgets::Container* desk, int screenWidth, int screenHeight);

}  // namespace app
