// Tool cursors come from the cursor folder; a missing one falls back to the arrow.
#include <gtest/gtest.h>

#include "app/tool_cursor.h"
#include "platform/headless/cursor_files_headless.h"
#include "../common/scratch_folder.h"

TEST(ToolCursor, ShowsTheToolsFileAndTheArrowWhenThereIsNone)
{
    ScratchFolder dir;
    std::filesystem::create_directories(dir.Path() + "/cursor");
    dir.Write("cursor/zoom+.ncr", "cursor");
    app::SetCursorFolderBase(dir.Path());
    auto& shown = platform::TheHeadlessCursor();
    EXPECT_TRUE(app::ShowToolCursor("zoom+"));
    EXPECT_EQ(shown.shown, dir.Path() + "\\cursor\\zoom+.ncr");
    struct Case {
        const char* name;
    } arrows[] = {{nullptr}, {""}, {"pencil"}};  // none, and a file that is not there
    for (const Case& c : arrows) {
        int before = shown.count;
        EXPECT_FALSE(app::ShowToolCursor(c.name));
        EXPECT_EQ(shown.shown, "");
        EXPECT_EQ(shown.count, before + 1);
    }
}
