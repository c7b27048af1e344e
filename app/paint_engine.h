// The painting engine inside the program: its settings at start and exit, the tool commands in the
// command chain, the mouse, keys, timers and tablet messages that reach the canvas, and the shell's
// side of the engine's canvas hooks (view, timers, cursors, message boxes).
#pragma once
#include <windows.h>

namespace app {

// At the deferred start, before the default tool is chosen and the tablet is opened: reads the
// tools' settings, points the engine at the paper folder, takes the tool commands, the painting
// timers and the tablet seams.
void StartPaintEngine();
// At shutdown: writes the tools' settings back.
void StopPaintEngine();

// Mouse messages that neither the tool boxes nor the document windows took: the canvas of the
// current document.  True when the canvas took it.
bool CanvasMouse(UINT msg, WPARAM wp, LPARAM lp);
// Alt and Space for the temporary tools (key down and up, system keys included); true when taken.
bool CanvasKey(UINT msg, WPARAM wp);
// The cursor of the current tool again (after a box or a wait cursor had the pointer).
void RestoreToolCursor();
// The tablet's own window messages; true when taken.
bool TabletMessage(UINT msg, WPARAM wp, LPARAM lp);

}  // namespace app
