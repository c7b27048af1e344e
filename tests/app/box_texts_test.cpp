// Every text of the tool boxes fits its control with the fonts of the system the tests run on
// (natively the headless metrics, in the Windows trees the system's own fonts under Wine), and every
// option panel, on every page, stays inside a 1024 x 768 screen at the box's default place.
#include <gtest/gtest.h>

#include <string>

#include "../common/scratch_folder.h"
#include "app/brush_presets.h"
#include "app/edit_tools_box.h"
#include "app/option_box.h"
#include "app/settings.h"
#include "app/tool_boxes.h"
#include "paint/canvas_hooks.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "select/select_options.h"
#include "widgets/widget.h"
#include "widgets/text_fit.h"

namespace {

using namespace app;

void ExpectWhole(widgets::Widget* box, const std::string& where)
{
    for (const std::string& clipped : widgets::ClippedTexts(box))
        ADD_FAILURE() << where << ": " << clipped;
}

TEST(BoxTexts, EveryBoxAndOptionPanelShowsItsTextsWholeOnTheScreen)
{
    ScratchFolder run;
    SetSettingsFolders(run.Path(), run.Path());
    paint::ResetCanvasHooks();
    paint::ResetToolSettings();
    paint::ResetToolState();
    ResetSelectOptions();
    paint::BrushPreset presets[kBrushPresetCount];
    for (int i = 0; i < kBrushPresetCount; ++i)
        presets[i] = DefaultBrushPreset(i);
    RecentFiles recent;
    widgets::Container desk({0, 0, 1024, 768});
    InstallBoxHooks([] { SyncToolBoxes(); });
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent, presets});

    for (widgets::Widget* box : desk.Children())
        ExpectWhole(box, "box");
    // every tool of the tool box, the fill kinds and the selection kinds open their panels
    std::vector<int> commands{50017, 50018, 50019, 50020, 40025, 40027, 40028, 40029};
    for (int i = 0; i < EditToolCount(); ++i)
        commands.push_back(EditToolAt(i).command);
    for (int command : commands) {
        paint::ToolBoxCommand(command);
        OptionBox* options = Options();
        ASSERT_NE(options, nullptr);
        for (int page = 0; page < 3; ++page) {
            options->ShowPage(page);
            const std::string where = options->Title() + " (command " + std::to_string(command) + ", page " +
                                      std::to_string(page) + ")";
            ExpectWhole(options, where);
            const widgets::Rect r = options->GetRect();
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= 768)
                << where << " lies at " << r.left << ", " << r.top << " to " << r.right << ", " << r.bottom;
        }
    }

    ReleaseToolBoxes();
    paint::ResetCanvasHooks();
    paint::ReleaseTextures();
    widgets::ResetCapture();
}

}  // namespace
