// The selection tools in the program, on the headless window host and clipboard: copy, cut and paste
// through the clipboard, the floating picture's control under the mouse and the keys, and the
// marching ants drawn and redrawn through the document window.
#include "app/selection_desk.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/document_desk.h"
#include "app/document_window.h"
#include "document/document_core.h"
#include "document/selection.h"
#include "document/undo.h"
#include "platform/headless/headless_host.h"
#include "platform/picture_clipboard.h"
#include "raster/block_ops.h"
#include "select/clipboard_data.h"
#include "select/floating_paste.h"
#include "select/selection_edit.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

using namespace app;

namespace {

constexpr int32_t kScreenW = 1024, kScreenH = 768;
std::vector<platform::Rect> refreshed;

intptr_t Param(int32_t x, int32_t y) { return static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)); }

struct SelectionDeskTest : ::testing::Test {
    SelectionDeskTest() : host(kScreenW, kScreenH)
    {
        previous = platform::SetHost(&host);
        refreshed.clear();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        InstallDocumentDesk({0, 0, kScreenW, kScreenH},
                            DeskScreen{[](const platform::Rect& r) { refreshed.push_back(r); }, nullptr, nullptr,
                                       nullptr});
        InstallSelectionDesk();
        platform::SetClipboardPictures({}, {});
        SetNewDocumentDefaults(400, 300, 0, "Untitled");
        doc = CreateFirstDocument("");
        screen = NewRGBPic(kScreenW, kScreenH);
        // a red square on the white background
        BlockSet(doc->current->pixels, 10, 10, 20, 20, 0xFF0000);
        SelectLayer(doc, doc->current);
        ComposeDocument(doc, nullptr);
    }
    ~SelectionDeskTest() override
    {
        ReleaseSelectionDesk();
        ReleaseDocumentDesk();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        DeletePic(screen);
        platform::SetHost(previous);
    }
    ViewMapping Mapping() { return WindowOf(doc)->Mapping(); }
    // The screen point of a picture point at 1 : 1.
    platform::Point ScreenOf(int32_t x, int32_t y)
    {
        const ViewMapping m = Mapping();
        return {m.viewLeft + x - m.srcLeft, m.viewTop + y - m.srcTop};
    }
    int Mouse(unsigned message, int32_t x, int32_t y)
    {
        const platform::Point p = ScreenOf(x, y);
        return FloatingPasteMouse(message, nullptr, 0, Param(p.x, p.y));
    }
    Colour ScreenAt(int32_t x, int32_t y)
    {
        const platform::Point p = ScreenOf(x, y);
        return widgets::PixelAt(screen, p.x, p.y);
    }
    uint32_t LayerAt(int32_t x, int32_t y)
    {
        const uint8_t* p = PicPixel(doc->current->pixels, x, y);
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    }

    platform::HeadlessHost host;
    platform::WindowHost* previous;
    Document* doc;
    Bitmap* screen;
};

TEST_F(SelectionDeskTest, CopyAndPasteFloatsThePictureUntilEnterDropsIt)
{
    ASSERT_EQ(FinishSelectionDrag(doc, 0, 5, 5, 24, 24, nullptr, 0, 0), 1);
    ASSERT_EQ(SelectionCommand(kCmdCopy, 0), 1);
    std::vector<uint8_t> block;
    bool own = false;
    ASSERT_TRUE(platform::GetClipboardPicture(&block, &own));
    EXPECT_TRUE(own);

    ASSERT_EQ(SelectionCommand(kCmdPaste, 0), 1);
    EXPECT_FALSE(HasSelection(doc));   // pasting drops the selection
    ASSERT_NE(CurrentFloatingPaste(), nullptr);
    EXPECT_EQ(FloatingPasteRect(), MakeRect(0, 0, 20, 20));
    EXPECT_EQ(LayerAt(2, 2), 0xFFFFFFFFu);   // nothing in the layer yet

    // Drag it by the picture to (100, 50), then Enter drops it there.
    ASSERT_EQ(Mouse(widgets::kMsgLButtonDown, 5, 5), 1);
    ASSERT_EQ(Mouse(widgets::kMsgMouseMove, 50, 30), 1);
    ASSERT_EQ(Mouse(widgets::kMsgLButtonUp, 105, 55), 1);
    EXPECT_EQ(FloatingPasteRect(), MakeRect(100, 50, 20, 20));
    DrawDocumentWindows(screen, {0, 0, kScreenW, kScreenH});
    EXPECT_EQ(ScreenAt(110, 60), 0xFF0000u);   // shown over the canvas before it is dropped
    EXPECT_EQ(LayerAt(110, 60), 0xFFFFFFFFu);
    ASSERT_EQ(SelectionKey(0x0D), 1);
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
    EXPECT_EQ(LayerAt(105, 55), 0xFFFF0000u);   // the copy started 5 pixels above the red square
    EXPECT_EQ(LayerAt(100, 50), 0xFFFFFFFFu);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(LayerAt(105, 55), 0xFFFFFFFFu);
}

TEST_F(SelectionDeskTest, AClickBesideThePictureDropsItAndEscapeThrowsItAway)
{
    Bitmap* blue = NewRGBPic(4, 4);
    BlockSet(blue, 0, 0, 4, 4, 0x0000FF);
    std::vector<uint8_t> dib, none;
    Bitmap* rgba = NewRGBAPic(4, 4);
    BlockBlockCopy(rgba, 0, 0, 4, 4, blue, 0, 0);
    ASSERT_TRUE(PackOpaqueDib(rgba, 0xFFFFFF, &dib));
    ASSERT_TRUE(platform::SetClipboardPictures(none, dib));   // only another program's bitmap
    DeletePic(blue);
    DeletePic(rgba);

    ASSERT_EQ(PasteClipboard(doc), 1);
    ASSERT_EQ(Mouse(widgets::kMsgLButtonDown, 150, 80), 1);   // on the canvas, beside the picture
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
    EXPECT_EQ(LayerAt(1, 1), 0xFF0000FFu);
    EXPECT_EQ(Mouse(widgets::kMsgLButtonUp, 150, 80), 0);   // the control is gone

    ASSERT_EQ(PasteClipboard(doc), 1);
    ASSERT_EQ(SelectionKey(0x1B), 1);
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
    EXPECT_EQ(SelectionKey(0x1B), 0);
}

TEST_F(SelectionDeskTest, CutClearsTheCopiedPixelsAndPasteWithoutPictureOnlyDropsTheSelection)
{
    ASSERT_EQ(FinishSelectionDrag(doc, 0, 10, 10, 14, 14, nullptr, 0, 0), 1);
    ASSERT_EQ(SelectionCommand(kCmdCut, 0), 1);
    EXPECT_EQ(LayerAt(12, 12), 0u);
    EXPECT_EQ(LayerAt(15, 15), 0xFFFF0000u);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(LayerAt(12, 12), 0xFFFF0000u);

    platform::SetClipboardPictures({}, {});
    ASSERT_TRUE(HasSelection(doc));
    EXPECT_EQ(PasteClipboard(doc), 0);
    EXPECT_FALSE(HasSelection(doc));
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
}

TEST_F(SelectionDeskTest, AntsRunAlongTheOutlineAndMarchWithThePhase)
{
    ASSERT_EQ(SelectionCommand(kCmdSelectAll, 0), 1);
    ASSERT_EQ(FinishSelectionDrag(doc, 0, 40, 20, 339, 259, nullptr, 0, 0), 1);
    refreshed.clear();
    StepMarchingAnts(doc);
    EXPECT_EQ(doc->selection->antsPhase, 1u);
    // only where the outline runs: a 300 × 240 selection has an inside that needs no redraw
    ASSERT_FALSE(refreshed.empty());
    const platform::Point inside = ScreenOf(190, 150);
    for (const platform::Rect& r : refreshed)
        EXPECT_FALSE(r.Contains(inside));

    DrawDocumentWindows(screen, {0, 0, kScreenW, kScreenH});
    int dark = 0, light = 0;
    for (int32_t x = 40; x < 140; ++x)
        (ScreenAt(x, 20) == 0x000000u ? dark : light) += 1;
    EXPECT_GT(dark, 30);    // dashes of both colours along the top edge
    EXPECT_GT(light, 30);
    EXPECT_EQ(ScreenAt(90, 50), 0xFFFFFFu);    // the inside shows the picture
    EXPECT_EQ(ScreenAt(39, 50), 0xFFFFFFu);    // and so does the outside
    const Colour before = ScreenAt(41, 20);
    for (int i = 0; i < 4; ++i)
        StepMarchingAnts(doc);
    DrawDocumentWindows(screen, {0, 0, kScreenW, kScreenH});
    EXPECT_NE(ScreenAt(41, 20), before);   // four steps move a dash by its length
}

}  // namespace
