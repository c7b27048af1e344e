// Practice with the real painting engine behind the player and the canvas: the learner's strokes are
// painted by the canvas handlers with the tool and colour the lesson set, a miss takes the learner's
// paint off the picture again, and the third miss paints the teacher's stroke.
#include <gtest/gtest.h>

#include "chainstore/chainstore.h"
#include "common/scratch_folder.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/view_mapping.h"
#include "paint/canvas_input.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"
#include "painted_lesson.h"
#include "tutor/practice_run.h"
#include "tutor/recorder.h"
#include "tutor/session.h"

namespace {

using namespace tutor;

constexpr int32_t kW = 200, kH = 100;
const ViewMapping kView{0, 0, kW, kH, 0, 0, kW, kH};

void Line(int32_t y, int32_t from = 20, int32_t to = 180)
{
    paint::CanvasPress(kView, paint::kKeyLButton, from, y);
    for (int32_t x = from + 10; x <= to; x += 10)
        paint::CanvasMove(kView, paint::kKeyLButton, x, y);
    paint::CanvasRelease(kView, 0, to, y);
    PracticeAfterCanvasInput();
}

// The picture's colour at a point, as shown.
uint32_t At(int32_t x, int32_t y)
{
    Document* doc = CurrentDocument();
    ComposeDocument(doc, nullptr);
    const uint8_t* p = PicPixel(doc->composite, x, y);
    return p[0] | p[1] << 8 | p[2] << 16;
}

class PracticePainted : public ::testing::Test {
protected:
    void SetUp() override
    {
        lessons_test::ResetEngine();
        SetNewDocumentDefaults(kW, kH, 0, "Untitled");
        Document* doc = CreateDocument(nullptr);
        ASSERT_NE(doc, nullptr);
        paint::ToolBoxCommand(paint::kCmdBrush);
        ASSERT_EQ(BeginRecording(kW, kH), 1);
        paint::SetToolSize(8);
        paint::SetColours(0xFF0000, 0xFFFFFF);
        Line(40);
        paint::SetColours(0x0000FF, 0xFFFFFF);
        Line(70);
        lesson = folder.File("km1.tur");
        ASSERT_EQ(PT_WriteBlockLink(TheSession().chain, lesson.c_str()), 1);
        AbandonRecording();
        CloseDocument(doc);
        // The learner's own settings before practice: another colour, another tool.
        paint::SetColours(0x00FF00, 0xFFFFFF);
        paint::ToolBoxCommand(paint::kCmdPencil);
    }
    void TearDown() override
    {
        StopPractice();
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        lessons_test::ResetEngine();
    }
    ScratchFolder folder;
    std::string lesson;
};

TEST_F(PracticePainted, TheLearnerPaintsWithTheLessonsSettingsAndMissesLeaveNoPaint)
{
    ASSERT_EQ(StartPractice(lesson.c_str(), 0, Strictness::Normal), 1);
    EXPECT_EQ(paint::CurrentTool(), paint::kToolBrush);
    EXPECT_EQ(paint::ForegroundColour(), 0xFF0000u);
    EXPECT_EQ(At(100, 40), 0xFFFFFFu);   // the teacher's stroke is the learner's to paint

    Line(90);   // a miss: painted by the canvas, then taken off again
    EXPECT_EQ(PracticeShown().misses, 1);
    EXPECT_EQ(At(100, 90), 0xFFFFFFu);
    Line(40);   // the pass stays, in the lesson's red
    EXPECT_TRUE(PracticeShown().passed);
    EXPECT_EQ(At(100, 40), 0xFF0000u);

    // The second stroke: blue is set; three misses and the teacher paints it.
    EXPECT_EQ(paint::ForegroundColour(), 0x0000FFu);
    Line(10);
    Line(10);
    EXPECT_EQ(PracticeShown().stroke, 2u);
    Line(10);
    EXPECT_FALSE(Practising());
    EXPECT_EQ(At(100, 10), 0xFFFFFFu);
    EXPECT_EQ(At(100, 70), 0x0000FFu);
    EXPECT_EQ(At(100, 40), 0xFF0000u);
}

}  // namespace
