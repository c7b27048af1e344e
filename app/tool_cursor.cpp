/*
 * Shows a tool's cursor file from the cursor folder under the program directory, or the arrow.
 */
#include "app/tool_cursor.h"

#include "platform/cursor_files.h"

namespace app {
namespace {

// Relative to the working folder until SetCursorFolderBase sets it.
std::string cursorFolder = "cursor\\";

}  // namespace

void SetCursorFolderBase(const std::string& programDir)
{
    cursorFolder = programDir;
    if (!cursorFolder.empty() && cursorFolder.back() != '\\')
        cursorFolder += '\\';
    cursorFolder += "cursor\\";
}

bool ShowToolCursor(const char* name)
{
    if (name && *name && platform::ShowCursorFile((cursorFolder + name + ".ncr").c_str()))
        return true;
    platform::ShowArrowCursor();
    return false;
}

}  // namespace app
