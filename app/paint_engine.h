// The painting engine inside the program: its settings at start and exit, the tool commands in the
// command chain, and the shell's side of the engine's canvas hooks (timers, message boxes).
#pragma once
#include <windows.h>

namespace app {

// At the deferred start, before the default tool is chosen: reads the tools' settings, points the
// engine at the paper folder and takes the tool commands.
void StartPaintEngine(HWND mainWindow);
// At shutdown: writes the tools' settings back.
void SavePaintEngine();

}  // namespace app
