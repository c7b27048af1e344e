// Cursors from cursor files (the Windows .cur layout, whatever the file's extension).  Loaded once
// per file and kept for the life of the program; shown over the main window.
#pragma once

namespace platform {

// Shows the cursor of the file; false (the cursor is left as it was) when it cannot be loaded.
bool ShowCursorFile(const char* path);
// The standard arrow.
void ShowArrowCursor();

}  // namespace platform
