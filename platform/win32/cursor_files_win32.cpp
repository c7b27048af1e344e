#include <windows.h>

#include <map>
#include <string>

#include "platform/cursor_files.h"

namespace platform {
namespace {

// A loaded file cursor is shared by the system and never destroyed, so each is loaded once.
std::map<std::string, HCURSOR> loaded;

}  // namespace

bool ShowCursorFile(const char* path)
{
    if (!path || !*path)
        return false;
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        HCURSOR c = LoadCursorFromFileA(path);
        if (!c)
            return false;  // not remembered: a file put back later is found then
        it = loaded.emplace(path, c).first;
    }
    SetCursor(it->second);
    return true;
}

void ShowArrowCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

}  // namespace platform
