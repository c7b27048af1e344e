/*
 * Shows a file cursor, or the arrow for an empty path, and remembers the last path asked for; each
 * path loads once, and a failed load stays cached and shows the cross.
 */
#include <windows.h>

#include <map>

#include "platform/cursors.h"

namespace platform {
namespace {

std::map<std::string, HCURSOR> g_loaded;
std::string g_shown;

}  // namespace

void ShowCursorFile(const std::string& path)
{
    g_shown = path;
    if (path.empty()) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    auto it = g_loaded.find(path);
    if (it == g_loaded.end())
        it = g_loaded.emplace(path, LoadCursorFromFileA(path.c_str())).first;
    SetCursor(it->second ? it->second : LoadCursor(nullptr, IDC_CROSS));
}

const std::string& ShownCursorFile() { return g_shown; }

}  // namespace platform
