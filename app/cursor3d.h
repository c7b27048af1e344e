// The 3D cursor ("CURSOR ON"): over the canvas of the current picture the program hides the
// system's pointer and draws its own, the tool's cursor picture with the outline of the tip as large
// as it paints at the view's zoom (own_cursor.h).  Elsewhere (over a tool box, a title bar, the
// wallpaper) the system's pointer shows as ever.
#pragma once
#include <windows.h>

#include <cstdint>

namespace app {

// After every mouse move the main window handled (p in main-window coordinates): shows, moves or
// hides the program's own cursor.
void UpdateOwnCursor(POINT p);
// The painting engine's pointer feedback: the pressure or the size changed (the outline follows),
// the pointer moved, the stroke ended.
void OwnCursorFeedback(int event, int32_t x, int32_t y, int pressure);
// Takes the cursor off the screen and lets go of its pictures (the option was switched off, the
// program ends).
void HideOwnCursor();
void ReleaseOwnCursor();

}  // namespace app
