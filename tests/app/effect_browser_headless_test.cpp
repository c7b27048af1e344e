// The effect browser on the headless window host: pages of ten between its two buttons, a chosen
// thumbnail becoming the picture stamp with the magic wand as the tool, and a browser made again
// showing the same page with the same effect ticked.
#include "app/effect_browser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../common/scratch_folder.h"
#include "app/command_chain.h"
#include "document/document_hooks.h"
#include "paint/canvas_hooks.h"
#include "paint/stamp.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "widgets/thumbnail_grid.h"

using namespace app;

namespace {

struct EffectBrowserTest : ::testing::Test {
    EffectBrowserTest() : host(1024, 768)
    {
        previous = platform::SetHost(&host);
        ResetDocumentHooks();
        paint::ResetCanvasHooks();
        paint::ResetToolState();
        ResetCommandChain();
        SetCommandHandler(CommandSlot::Tools, [](int command, intptr_t) { return paint::ToolBoxCommand(command); });
        // 25 strips of two 8 × 8 frames, e07 damaged
        for (int i = 0; i < 25; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "e%02d.mgc", i);
            if (i == 7) {
                dir.Write(name, "BM damaged");
                continue;
            }
            Bitmap* b = NewRGBAPic(16, 8);
            alphaBlockSet(b, 0, 0, 16, 8, static_cast<Colour>(0x10 * i), 255);
            EXPECT_TRUE(PT_PutBITMAPFile(b, dir.File(name).c_str()));
            DeletePic(b);
        }
        SetEffectFolder(dir.Path());
    }
    ~EffectBrowserTest() override
    {
        SetEffectFolder("");
        paint::ReleaseStamp();
        paint::ResetToolState();
        ResetCommandChain();
        platform::SetHost(previous);
    }
    widgets::ThumbnailGrid* Grid(EffectBrowserPanel& panel)
    {
        for (widgets::Widget* w : panel.Children())
            if (auto* g = dynamic_cast<widgets::ThumbnailGrid*>(w))
                return g;
        return nullptr;
    }

    platform::HeadlessHost host;
    platform::WindowHost* previous;
    ScratchFolder dir;
};

TEST_F(EffectBrowserTest, PagesOfTenAndAChoiceThatOutlivesThePanel)
{
    {
        EffectBrowserPanel panel({0, 0, 560, kEffectBrowserHeight});
        EXPECT_EQ(panel.SlotCount(), 10);
        EXPECT_EQ(panel.FirstShown(), 0);
        ASSERT_NE(Grid(panel), nullptr);
        EXPECT_EQ(Grid(panel)->Count(), 10);
        panel.Command(kCmdNextEffects, 0);
        EXPECT_EQ(panel.FirstShown(), 10);
        panel.Command(kCmdNextEffects, 0);
        EXPECT_EQ(panel.FirstShown(), 15);   // the last page ends with the last effect
        EXPECT_EQ(Grid(panel)->Count(), 10);
        panel.Command(kCmdPreviousEffects, 0);
        EXPECT_EQ(panel.FirstShown(), 5);

        ASSERT_EQ(panel.ChooseEffect(3), 1);
        const std::vector<std::string> names = platform::ListFiles(dir.Path().c_str(), "*.mgc");
        EXPECT_NE(ChosenEffect().find(names[8]), std::string::npos);
        ASSERT_NE(paint::StampPicture(), nullptr);
        EXPECT_EQ(paint::StampFrames(), 2);
        EXPECT_EQ(paint::CurrentTool(), paint::kToolStamp);
    }
    // a panel made again: the same page, the same effect ticked
    EffectBrowserPanel again({0, 0, 560, kEffectBrowserHeight});
    EXPECT_EQ(again.FirstShown(), 5);
    EXPECT_EQ(Grid(again)->Selected(), 3);

    // a narrower panel has fewer places; the damaged effect's place stays empty and cannot be chosen
    EffectBrowserPanel narrow({0, 0, 200, kEffectBrowserHeight});
    EXPECT_LT(narrow.SlotCount(), 10);
    narrow.Command(kCmdPreviousEffects, 0);
    const std::vector<std::string> names = platform::ListFiles(dir.Path().c_str(), "*.mgc");
    for (int slot = 0; slot < narrow.SlotCount(); ++slot) {
        if (names[static_cast<size_t>(slot)] == "e07.mgc") {
            EXPECT_EQ(narrow.ChooseEffect(slot), 0);
        }
    }
}

}  // namespace
