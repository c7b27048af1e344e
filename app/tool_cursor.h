// The tool cursors: the image "cursor\<name>.ncr" of the program directory for each tool, the
// standard arrow for none (and for a file that cannot be loaded, so a damaged install still shows
// a pointer).
#pragma once
#include <string>

namespace app {

void SetCursorFolderBase(const std::string& programDir);
// Shows the named cursor (null or "": the arrow).  True when the named cursor is shown.
bool ShowToolCursor(const char* name);

}  // namespace app
