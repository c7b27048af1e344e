// Practice in the program's windows, on the headless window host: the ghost drawn over the canvas of
// the paper practice opened, where the window shows that part of the picture, the pass sign after a
// stroke that passed, the redraws that go with them, and the strictness kept in the settings.
#include "app/practice_desk.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/settings.h"
#include "chainstore/chainstore.h"
#include "../common/scratch_folder.h"
#include "document/document_hooks.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "platform/headless/headless_host.h"
#include "tutor/practice_run.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"
#include "widgets/skin.h"

using namespace app;

namespace {

constexpr int32_t kScreenW = 1024, kScreenH = 768;
std::vector<platform::Rect> refreshed;

struct PracticeDeskTest : ::testing::Test {
    PracticeDeskTest() : host(kScreenW, kScreenH)
    {
        previous = platform::SetHost(&host);
        SetSettingsFolders(folder.Path(), folder.Path());
        refreshed.clear();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        ResetTutorialHooks();
        tutor::ResetTutorSeam();
        InstallDocumentDesk({0, 0, kScreenW, kScreenH},
                            DeskScreen{[](const platform::Rect& r) { refreshed.push_back(r); }, nullptr, nullptr,
                                       nullptr});
        InstallPracticeDesk();
        SetNewDocumentDefaults(400, 300, 0, "Untitled");
        CreateFirstDocument("");
        screen = NewRGBPic(kScreenW, kScreenH);
        // A lesson of the same paper: a blue line across it with the brush.
        InstallUndoHistory();
        tutor::InstallRecorder();
        EXPECT_EQ(tutor::BeginRecording(400, 300), 1);
        g_tutorialHooks.toolCommand(50023);
        g_tutorialHooks.colours(0x0000FF, 0xFFFFFF);
        g_tutorialHooks.brushSize(10);
        g_tutorialHooks.pointerEvent(tutor::kMsgLeftDown, 100, 150);
        g_tutorialHooks.pointerEvent(tutor::kMsgMove, 200, 150);
        g_tutorialHooks.pointerEvent(tutor::kMsgLeftUp, 300, 150);
        g_tutorialHooks.pointerEvent(tutor::kMsgLeftDown, 100, 250);
        g_tutorialHooks.pointerEvent(tutor::kMsgLeftUp, 300, 250);
        lesson = folder.File("km1.tur");
        EXPECT_EQ(PT_WriteBlockLink(tutor::TheSession().chain, lesson.c_str()), 1);
        tutor::AbandonRecording();
    }
    ~PracticeDeskTest() override
    {
        tutor::StopPractice();
        tutor::ResetPracticeUi();
        ReleaseDocumentDesk();
        tutor::ResetTutorSeam();
        ResetTutorialHooks();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        DeletePic(screen);
        platform::SetHost(previous);
    }
    // The screen pixel showing a picture pixel of the current document.
    Colour ScreenAt(int32_t x, int32_t y)
    {
        const ViewMapping m = WindowOf(CurrentDocument())->Mapping();
        return widgets::PixelAt(screen, m.viewLeft + x - m.srcLeft, m.viewTop + y - m.srcTop);
    }
    void Draw() { DrawDocumentWindows(screen, {0, 0, kScreenW, kScreenH}); }

    platform::HeadlessHost host;
    platform::WindowHost* previous;
    Bitmap* screen;
    ScratchFolder folder;
    std::string lesson;
};

TEST_F(PracticeDeskTest, TheGhostAndTheSignShowOverTheCanvasOfThePracticePaper)
{
    Document* before = CurrentDocument();
    ASSERT_EQ(YourTurn(lesson.c_str()), 1);
    ASSERT_NE(CurrentDocument(), before);
    EXPECT_FALSE(refreshed.empty());
    Draw();
    // The ghost: blue laid faintly over the white paper along the line, nothing beside it.
    const Colour on = ScreenAt(200, 150), off = ScreenAt(200, 120);
    EXPECT_EQ(on & 0xFF, 0xFFu);
    EXPECT_LT((on >> 16) & 0xFF, 0xE0u);
    EXPECT_GT((on >> 16) & 0xFF, 0x80u);
    EXPECT_EQ(off, 0xFFFFFFu);
    // Only over the paper practice paints on.
    Bitmap* other = NewRGBPic(kScreenW, kScreenH);
    DrawPracticeOverlay(other, {0, 0, kScreenW, kScreenH}, before, WindowOf(CurrentDocument())->Mapping(), 4);
    for (int32_t x = 0; x < kScreenW; x += 7)
        ASSERT_EQ(widgets::PixelAt(other, x, 150 + WindowOf(CurrentDocument())->Mapping().viewTop), 0u);
    DeletePic(other);

    // The learner paints the line as the canvas does (its pointer records, its undo record): the
    // sign shows beside the line's end, the ghost moves on to the second stroke.
    refreshed.clear();
    g_tutorialHooks.pointerEvent(tutor::kMsgLeftDown, 100, 150);
    g_tutorialHooks.pointerEvent(tutor::kMsgMove, 200, 151);
    g_tutorialHooks.pointerEvent(tutor::kMsgLeftUp, 299, 150);
    Document* doc = CurrentDocument();
    ASSERT_EQ(PushPaintUndo(doc, MakeRect(100, 146, 200, 8)), 1);
    tutor::PracticeAfterCanvasInput();
    EXPECT_TRUE(tutor::PracticeShown().passed);
    EXPECT_FALSE(refreshed.empty());
    Draw();
    const Colour sign = ScreenAt(300 + 15, 150 - 15);
    EXPECT_GT((sign >> 8) & 0xFF, (sign >> 16) & 0xFF);   // green over red
    EXPECT_EQ(ScreenAt(200, 150), 0xFFFFFFu);            // the passed stroke's ghost is gone
    EXPECT_NE(ScreenAt(200, 250), 0xFFFFFFu);            // the next one is there
}

TEST_F(PracticeDeskTest, TheStrictnessIsKept)
{
    EXPECT_EQ(PracticeStrictness(), tutor::Strictness::Normal);
    SetPracticeStrictness(tutor::Strictness::Exact);
    EXPECT_EQ(PracticeStrictness(), tutor::Strictness::Exact);
    SetPracticeStrictness(tutor::Strictness::Normal);
}

}  // namespace
