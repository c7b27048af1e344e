// Practice in the program, driven as the canvas drives it: the lesson plays up to the learner's turn,
// the learner's strokes arrive as the canvas records them (each with its undo record), and practice
// skips, undoes or plays the teacher's strokes, keeps the progress file and ends with the counts.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/scratch_folder.h"
#include "document/tutorial_hooks.h"
#include "tutor/practice_progress.h"
#include "tutor/practice_run.h"
#include "tutor_fixture.h"

namespace {

using namespace tutor;

constexpr uint32_t kBucketCommand = 50024, kBrushCommand = 50023;

std::vector<std::string> g_finished;
int g_redraws = 0;

class PracticeRunTest : public TutorTest {
protected:
    void SetUp() override
    {
        TutorTest::SetUp();
        g_finished.clear();
        g_redraws = 0;
        g_practiceUi.changed = [] { ++g_redraws; };
        g_practiceUi.finished = [](const std::string& line) { g_finished.push_back(line); };
        lesson = folder.File("km2.tur");
        Blank(300, 200);
        ASSERT_EQ(BeginRecording(300, 200), 1);
        g_tutorialHooks.brushSize(20);
        Line(50);
        g_tutorialHooks.toolCommand(kBucketCommand);
        g_tutorialHooks.pointerEvent(kMsgLeftDown, 5, 5);
        g_tutorialHooks.pointerEvent(kMsgLeftUp, 5, 5);
        g_tutorialHooks.toolCommand(kBrushCommand);
        Line(100);
        Line(150);
        ASSERT_EQ(PT_WriteBlockLink(Chain(), lesson.c_str()), 1);
        AbandonRecording();
        g_world.log.clear();
    }
    void TearDown() override
    {
        StopPractice();
        ResetPracticeUi();
        TutorTest::TearDown();
    }
    static void Line(int y)
    {
        g_tutorialHooks.pointerEvent(kMsgLeftDown, 50, y);
        g_tutorialHooks.pointerEvent(kMsgMove, 150, y);
        g_tutorialHooks.pointerEvent(kMsgLeftUp, 250, y);
    }
    // The learner's stroke as the canvas makes it: its pointer records, its undo record, and then
    // the canvas is done with the release.
    static void Paint(const std::vector<std::pair<int, int>>& pts)
    {
        for (size_t i = 0; i < pts.size(); ++i)
            g_tutorialHooks.pointerEvent(i == 0 ? kMsgLeftDown : kMsgMove, pts[i].first, pts[i].second);
        g_tutorialHooks.pointerEvent(kMsgLeftUp, pts.back().first, pts.back().second);
        Document* doc = CurrentDocument();
        if (!doc->current->pixels)
            doc->current->pixels = NewRGBAPic(doc->width, doc->height);
        ASSERT_EQ(PushPaintUndo(doc, MakeRect(pts[0].first, pts[0].second, 4, 4)), 1);
        PracticeAfterCanvasInput();
    }
    static bool Played(const std::string& entry)
    {
        const std::vector<std::string> log = LogSoFar();
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    static std::vector<StrokeOutcome> Kept(const std::string& lesson)
    {
        PracticeProgress p;
        EXPECT_EQ(ReadProgress(lesson, LessonFileBytes(lesson), &p), ProgressState::Kept);
        return p.outcomes;
    }
    ScratchFolder folder;
    std::string lesson;
};

const std::vector<std::pair<int, int>> kFar = {{50, 190}, {250, 190}};
std::vector<std::pair<int, int>> LinePath(int y) { return {{50, y}, {150, y}, {250, y}}; }
using O = StrokeOutcome;

TEST_F(PracticeRunTest, TurnsPassMissAndShowThenTheProgressTakesUpWhereItStopped)
{
    Document* before = CurrentDocument();
    ASSERT_EQ(StartPractice(lesson.c_str(), 0, Strictness::Normal), 1) << g_world.messages.size();
    Document* doc = CurrentDocument();
    EXPECT_NE(doc, before);   // a paper of its own
    EXPECT_EQ(doc->width, 300);
    EXPECT_TRUE(Practising());
    const PracticeShow& show = PracticeShown();
    EXPECT_TRUE(show.turn);
    EXPECT_EQ(show.stroke, 1u);
    EXPECT_EQ(show.ghost.size(), 3u);
    EXPECT_EQ(show.ghost[0].y, 50);
    EXPECT_NEAR(show.width, 24.4, 0.5);
    EXPECT_EQ(show.colour, g_world.foreground);
    EXPECT_TRUE(Played("size 20"));               // the settings in force are set ...
    EXPECT_FALSE(Played("pointer 513 0 50 50"));  // ... the stroke itself is not painted
    EXPECT_GT(g_redraws, 0);

    // A pass: the teacher's stroke is skipped, the bucket's click played, the next turn comes.
    Paint(LinePath(50));
    EXPECT_FALSE(Played("pointer 513 0 50 50"));
    EXPECT_TRUE(Played("pointer 513 0 5 5"));
    EXPECT_TRUE(show.passed);
    EXPECT_EQ(show.stroke, 3u);
    EXPECT_TRUE(CanUndo(doc));   // the learner's stroke stays
    EXPECT_EQ(Kept(lesson), (std::vector<O>{O::FirstTry, O::Played, O::NotYet, O::NotYet}));

    // A click is no attempt; a miss is undone and shows the hint.
    Paint({{60, 100}});
    EXPECT_EQ(show.misses, 0);
    EXPECT_TRUE(CanRedo(doc));
    Paint(kFar);
    EXPECT_FALSE(show.passed);
    EXPECT_EQ(show.misses, 1);
    EXPECT_FALSE(show.hint.empty());
    EXPECT_EQ(show.reason, "Off the path: keep the stroke on the ghost.");
    EXPECT_TRUE(CanRedo(doc));
    EXPECT_FALSE(Played("pointer 513 0 50 100"));

    // The third miss: the teacher paints it and the learner's turn moves on.
    Paint(kFar);
    Paint(kFar);
    EXPECT_TRUE(Played("pointer 513 0 50 100"));
    EXPECT_TRUE(Played("pointer 514 0 250 100"));
    EXPECT_EQ(show.stroke, 4u);
    EXPECT_EQ(show.misses, 0);
    EXPECT_TRUE(show.hint.empty());
    EXPECT_EQ(Kept(lesson), (std::vector<O>{O::FirstTry, O::Played, O::Shown, O::NotYet}));

    // Leaving and coming back: practice goes on at stroke 4 on a fresh paper.
    StopPractice();
    EXPECT_FALSE(Practising());
    EXPECT_FALSE(PracticeShown().turn);
    ASSERT_EQ(StartPractice(lesson.c_str(), 0, Strictness::Normal), 1);
    EXPECT_EQ(PracticeShown().stroke, 4u);
    Paint(LinePath(150));
    EXPECT_FALSE(Practising());
    EXPECT_EQ(g_finished, (std::vector<std::string>{
                              "Practice finished: 3 of 3 strokes: 2 at the first try, 0 with hints, 1 shown."}));

    // Practice again starts over.
    ASSERT_EQ(PracticeAgain(lesson.c_str(), Strictness::Normal), 1);
    EXPECT_EQ(PracticeShown().stroke, 1u);
    EXPECT_FALSE(folder.Exists("km2.prc"));
}

TEST_F(PracticeRunTest, RefusalsAndADamagedProgressFile)
{
    TheSession().recording = true;
    EXPECT_EQ(StartPractice(lesson.c_str(), 0, Strictness::Normal), 0);
    TheSession().recording = false;
    folder.Write("junk.tur", "not a lesson");
    EXPECT_EQ(StartPractice(folder.File("junk.tur").c_str(), 0, Strictness::Normal), 0);
    EXPECT_EQ(StartPractice(lesson.c_str(), 9, Strictness::Normal), 0);
    EXPECT_EQ(g_world.messages,
              (std::vector<std::string>{
                  "WARNING: This operation isn't available during tutorial  is being recorded.",
                  "Practice: This file is not a painting tutorial.",
                  "Practice: This lesson has only 4 strokes; there is no stroke 9 to practise from."}));
    EXPECT_FALSE(Practising());

    // Strokes on another picture are not judged; closing the practice paper ends practice.
    Document* other = CurrentDocument();
    ASSERT_EQ(StartPractice(lesson.c_str(), 0, Strictness::Normal), 1);
    Document* paper = CurrentDocument();
    EXPECT_EQ(PracticePaper(), paper);
    SetCurrentDocument(other);
    Paint(kFar);
    EXPECT_EQ(PracticeShown().misses, 0);
    EXPECT_FALSE(CanRedo(other));
    CloseDocument(paper);
    EXPECT_EQ(PracticePaper(), nullptr);
    PracticeAfterCanvasInput();
    EXPECT_FALSE(Practising());
    ForgetProgress(lesson);

    g_world.messages.clear();
    folder.Write("km2.prc", "BPRC damaged");
    ASSERT_EQ(StartPractice(lesson.c_str(), 0, Strictness::Normal), 1);
    EXPECT_EQ(g_world.messages, (std::vector<std::string>{"Practice: The record of your practice with this lesson "
                                                          "was damaged; practice starts over."}));
    EXPECT_EQ(PracticeShown().stroke, 1u);
    Paint(LinePath(50));
    EXPECT_EQ(Kept(lesson)[0], O::FirstTry);   // a sound file in its place
}

}  // namespace
