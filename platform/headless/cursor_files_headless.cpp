/*
 * Records cursor requests instead of showing them. Each successful show stores the path, or clears
 * it for the arrow, and raises a counter that tests read through TheHeadlessCursor.
 */
#include "platform/cursor_files.h"
#include "platform/headless/cursor_files_headless.h"
#include "platform/files.h"

namespace platform {

HeadlessCursor& TheHeadlessCursor()
{
    static HeadlessCursor cursor;
    return cursor;
}

// A null or missing file changes neither the stored path nor the count.
bool ShowCursorFile(const char* path)
{
    if (!path || !FileExists(path))
        return false;
    TheHeadlessCursor().shown = path;
    ++TheHeadlessCursor().count;
    return true;
}

void ShowArrowCursor()
{
    TheHeadlessCursor().shown.clear();
    ++TheHeadlessCursor().count;
}

}  // namespace platform
