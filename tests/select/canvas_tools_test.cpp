// The selection and fill tools through the painting engine's canvas handlers, as the program drives
// them: a drag with a selection tool selects, a bucket press fills with the foreground colour and
// ends the stroke (one undo record), a gradient drag paints on release, and a brush stroke paints
// only inside the selection.
#include <gtest/gtest.h>

#include "document/layer_list.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/tool_ids.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "select/canvas_adapters.h"
#include "select/select_options.h"
#include "select_fixture.h"

namespace {

// A 1:1 view of the picture with its top-left at window point (10, 20).
constexpr ViewMapping kView{0, 0, 60, 40, 10, 20, 60, 40};

class CanvasTools : public SelectTest {
protected:
    void SetUp() override
    {
        SelectTest::SetUp();
        paint::ResetCanvasHooks();
        paint::ResetToolSettings();
        paint::ResetToolState();
        paint::ResetCanvasInput();
        InstallSelectCanvasHooks();
        doc = Blank(60, 40);
    }
    void TearDown() override
    {
        SelectTest::TearDown();
        paint::ResetCanvasHooks();
        paint::ResetToolState();
    }
    void Drag(int32_t tool, std::initializer_list<MaskPoint> points, uint32_t keys = 0)
    {
        paint::SelectTool(tool);
        const MaskPoint* p = points.begin();
        ASSERT_EQ(paint::CanvasPress(kView, keys | paint::kKeyLButton, p->x + 10, p->y + 20), 1);
        for (++p; p + 1 < points.end(); ++p)
            paint::CanvasMove(kView, keys | paint::kKeyLButton, p->x + 10, p->y + 20);
        ASSERT_EQ(paint::CanvasRelease(kView, keys, p->x + 10, p->y + 20), 1);
    }
    uint32_t At(int32_t x, int32_t y) { return Argb(doc->current->pixels, x - doc->current->props.x, y - doc->current->props.y); }

    Document* doc = nullptr;
};

TEST_F(CanvasTools, SelectionDragsBucketAndGradientReachTheirCode)
{
    Drag(paint::kToolSelectRect, {{5, 5}, {20, 12}, {24, 14}});
    EXPECT_EQ(SelectionBounds(doc), (Rect{5, 5, 25, 15}));
    ASSERT_EQ(g_recorded.selections.size(), 1u);

    // the bucket fills the selected part of the white background with the foreground colour
    paint::SetForegroundColour(0x0000FF);
    Drag(paint::kToolBucket, {{10, 10}, {10, 10}});
    EXPECT_EQ(At(10, 10), 0xFF0000FFu);
    EXPECT_EQ(At(30, 30), 0xFFFFFFFFu);
    ASSERT_TRUE(CanUndo(doc));
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(At(10, 10), 0xFFFFFFFFu);

    // a gradient paints at the release, from the foreground to the background colour
    paint::SetColours(0x000000, 0xFFFFFF);
    Drag(paint::kToolGradient, {{5, 10}, {15, 10}, {24, 10}});
    EXPECT_EQ(At(5, 10) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(At(24, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(At(40, 10), 0xFFFFFFFFu);   // outside the selection

    // the fills hand their stroke only what they changed, which is all its undo record keeps
    SetTolerance(255);
    for (int32_t tool : {paint::kToolBucket, paint::kToolGradient}) {
        paint::BeginStroke(doc);
        ASSERT_EQ(tool == paint::kToolBucket ? paint::g_canvasHooks.floodFill(doc, tool, 6, 6)
                                             : paint::g_canvasHooks.gradient(doc, tool, 5, 6, 24, 6),
                  1);
        EXPECT_EQ(paint::g_dab.strokeRect, SelectionBounds(doc)) << tool;
        paint::EndStroke(doc);
    }
}

TEST_F(CanvasTools, ToolChangeDropsTheFloatingPasteIntoTheLayer)
{
    Bitmap* red = NewRGBAPic(4, 4);
    FillArgb(red, 0, 0, 4, 4, 0xFFFF0000);
    ASSERT_EQ(StartFloatingPaste(doc, red, 2, 2), 1);
    DeletePic(red);
    paint::ToolBoxCommand(paint::kCmdBucket);
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
    EXPECT_EQ(At(3, 3), 0xFFFF0000u);
}

}  // namespace

namespace {

TEST_F(CanvasTools, ABrushStrokePaintsOnlyInsideTheSelection)
{
    Drag(paint::kToolSelectRect, {{20, 0}, {39, 39}});
    paint::SetForegroundColour(0x000000);
    paint::SetToolSize(6);
    Drag(paint::kToolBrush, {{5, 20}, {15, 20}, {25, 20}, {35, 20}, {55, 20}});
    EXPECT_NE(At(30, 20), 0xFFFFFFFFu);   // painted inside
    for (int32_t x : {5, 10, 15, 19, 40, 45, 50, 55})
        EXPECT_EQ(At(x, 20), 0xFFFFFFFFu) << x;   // untouched outside
}

}  // namespace

namespace {

bool g_antsMarching = false;

// The ants rest while a press drags over the selection and march again once it ends, also after
// presses that start no drag: a clone press before any source is chosen (it only asks for one) and
// the Ctrl press that chooses the source.
TEST_F(CanvasTools, TheAntsMarchAgainAfterEveryPress)
{
    paint::g_canvasHooks.startTimer = [](unsigned id, unsigned) { g_antsMarching |= id == paint::kMarchingAntsTimer; };
    paint::g_canvasHooks.stopTimer = [](unsigned id) { g_antsMarching &= id != paint::kMarchingAntsTimer; };
    Drag(paint::kToolSelectRect, {{20, 0}, {39, 39}});
    ASSERT_TRUE(HasSelection(doc));
    g_antsMarching = true;   // the new selection set them going (through the undo hooks)
    const struct {
        const char* press;
        int32_t tool;
        uint32_t keys;
    } presses[] = {
        {"brush stroke", paint::kToolBrush, 0},
        {"clone press without a source", paint::kToolClone, 0},
        {"clone source chosen", paint::kToolClone, paint::kKeyControl},
        {"clone stroke", paint::kToolClone, 0},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.press);
        paint::SelectTool(p.tool);
        paint::CanvasPress(kView, p.keys | paint::kKeyLButton, 30 + 10, 20 + 20);
        paint::CanvasMove(kView, p.keys | paint::kKeyLButton, 34 + 10, 20 + 20);
        paint::CanvasRelease(kView, p.keys, 34 + 10, 20 + 20);
        EXPECT_TRUE(g_antsMarching);
    }
}

}  // namespace
