// Cursor images from files: the painting tools show cursors that ship as Windows cursor files in the
// program's cursor folder.  Each file is loaded once and kept for the program's life.
#pragma once
#include <string>

namespace platform {

// Shows the cursor of the file (a Windows .cur file under any extension); a missing or unreadable
// file shows the standard cross instead.  An empty path shows the standard arrow.
void ShowCursorFile(const std::string& path);
// The path of the cursor shown last ("" for the arrow); for the headless build's tests.
const std::string& ShownCursorFile();

}  // namespace platform
