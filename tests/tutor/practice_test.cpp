// Practice mode: the teacher's strokes taken from a recorded lesson, the check of a learner's stroke
// on constructed paths, the rules of a practice session (three misses, strokes that are played
// rather than practised, stretches that do not exist) and the progress file it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "document/tutorial_hooks.h"
#include "common/scratch_folder.h"
#include "tutor/captions.h"
#include "tutor/practice_check.h"
#include "tutor/practice_progress.h"
#include "tutor/practice_session.h"
#include "tutor/practice_strokes.h"
#include "tutor_fixture.h"

namespace {

using namespace tutor;

constexpr uint32_t kBrushCommand = 50023, kBucketCommand = 50024, kLineShape = 50116, kFreeShape = 50115;

// A lesson recorded the way the canvas and the option panels record it.
class PracticeLessonTest : public TutorTest {
protected:
    void SetUp() override
    {
        TutorTest::SetUp();
        Blank(400, 300);
        ASSERT_EQ(BeginRecording(400, 300), 1);
    }
    static void Stroke(const std::vector<StrokePoint>& pts, bool release = true)
    {
        g_tutorialHooks.pointerEvent(kMsgLeftDown, pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i)
            g_tutorialHooks.pointerEvent(kMsgMove, pts[i].x, pts[i].y);
        if (release)
            g_tutorialHooks.pointerEvent(kMsgLeftUp, pts.back().x, pts.back().y);
    }
    static std::vector<std::pair<int, int>> Xy(const LessonStroke& s)
    {
        std::vector<std::pair<int, int>> out;
        for (const StrokePoint& p : s.points)
            out.emplace_back(p.x, p.y);
        return out;
    }
};

TEST_F(PracticeLessonTest, StrokesCarryTheirPathAndTheSettingsInForce)
{
    // Snapshot: the brush (50023) with colour 0x112233.
    g_tutorialHooks.brushSize(12);
    g_tutorialHooks.pointerEvent(kMsgMove, 1, 1);   // hovering before a press is no part of a stroke
    Stroke({{10, 10}, {20, 12}, {30, 15}});
    g_tutorialHooks.toolCommand(kBucketCommand);
    Stroke({{50, 50}});
    g_tutorialHooks.toolCommand(kBrushCommand);
    g_tutorialHooks.toolCommand(kLineShape);
    Stroke({{5, 5}, {90, 90}});
    g_tutorialHooks.toolCommand(kFreeShape);
    g_tutorialHooks.colours(0x0000FF, 0xFFFFFF);
    g_tutorialHooks.paper("rough");
    g_tutorialHooks.brushSize(40);   // the player skips sizes of 32 and more: 12 stays
    g_tutorialHooks.stylusInUse(1);
    g_tutorialHooks.pressure(80);
    g_tutorialHooks.pointerEvent(kMsgLeftDown, -5, 200);
    g_tutorialHooks.pressure(160);
    g_tutorialHooks.pointerEvent(kMsgMove, 40, 210);
    g_tutorialHooks.pressure(0);
    g_tutorialHooks.pointerEvent(kMsgLeftUp, 40, 210);
    Stroke({{100, 100}, {120, 100}}, false);   // the lesson ends with the button down

    const std::vector<LessonStroke> strokes = ExtractStrokes(Chain());
    ASSERT_EQ(strokes.size(), 5u);
    for (uint32_t i = 0; i < strokes.size(); ++i)
        EXPECT_EQ(strokes[i].number, i + 1);
    EXPECT_EQ(Xy(strokes[0]), (std::vector<std::pair<int, int>>{{10, 10}, {20, 12}, {30, 15}}));
    EXPECT_EQ(strokes[0].tool, 201);
    EXPECT_EQ(strokes[0].size, 12);
    EXPECT_EQ(strokes[0].colour, 0x112233u);
    EXPECT_EQ(strokes[0].paper, "canvas");
    EXPECT_FALSE(strokes[0].stylus);
    EXPECT_EQ(strokes[0].points[1].pressure, 255);

    EXPECT_EQ(strokes[1].tool, 206);
    EXPECT_EQ(Xy(strokes[1]), (std::vector<std::pair<int, int>>{{50, 50}}));
    const bool practicable[] = {true, false, false, true, true};
    for (size_t i = 0; i < strokes.size(); ++i)
        EXPECT_EQ(strokes[i].practicable, practicable[i]) << "stroke " << i + 1;

    const LessonStroke& pen = strokes[3];
    EXPECT_EQ(pen.colour, 0x0000FFu);
    EXPECT_EQ(pen.paper, "rough");
    EXPECT_EQ(pen.size, 12);
    EXPECT_TRUE(pen.stylus);
    EXPECT_EQ(Xy(pen), (std::vector<std::pair<int, int>>{{-5, 200}, {40, 210}}));
    EXPECT_EQ(pen.points[0].pressure, 80);
    EXPECT_EQ(pen.points[1].pressure, 0);   // the release at the same place keeps its later pressure

    // Offsets: the press record, and the record after the release (none for the unfinished stroke).
    unsigned char* press = BlockAt(Chain(), strokes[0].pressOffset);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(PT_GetDataTypeFromBlk(press), kRecPointer);
    EXPECT_EQ(Get32(PT_GetDataFromBlk(press)), kMsgLeftDown);
    unsigned char* after = BlockAt(Chain(), strokes[0].endOffset);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(PT_GetDataTypeFromBlk(after), kRecToolCommand);
    EXPECT_EQ(strokes[4].endOffset, 0u);

    // The player counts the same strokes.
    Player p;
    p.chain = Chain();
    TheSession().recording = false;
    RunPlayer(p, nullptr);
    EXPECT_EQ(p.strokes, strokes.size());
}

TEST_F(PracticeLessonTest, OlderLessonsAndDamagedRecords)
{
    AbandonRecording();
    unsigned char* chain = PT_AllocBlockLink(629, 486);
    auto f64 = [](double v) {
        std::vector<uint8_t> b(8);
        std::memcpy(b.data(), &v, 8);
        return b;
    };
    chain = Add(chain, kOldTool, U32s({5}));
    chain = Add(chain, kOldBrushSize, f64(6.5));
    chain = Add(chain, kOldColours, U32s({0xABCDEF, 0}));
    chain = Add(chain, kRecPointer, {1, 2});   // too short for its code: skipped
    chain = Add(chain, kOldPointer, U32s({kMsgLeftDown, 1, PackPosition(3, 4)}));
    chain = Add(chain, kOldPointer, U32s({kMsgMove, 1, PackPosition(-8, 9)}));
    chain = Add(chain, kOldPointer, U32s({kMsgLeftUp, 0, PackPosition(-8, 9)}));
    ASSERT_NE(chain, nullptr);
    const std::vector<LessonStroke> strokes = ExtractStrokes(chain);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].tool, 5);
    EXPECT_EQ(strokes[0].size, 6.5);
    EXPECT_EQ(strokes[0].colour, 0xABCDEFu);
    EXPECT_EQ(Xy(strokes[0]), (std::vector<std::pair<int, int>>{{3, 4}, {-8, 9}}));
    EXPECT_EQ(strokes[0].endOffset, 0u);   // the release was the last record
    PT_FreeBlockLink(chain);
    EXPECT_TRUE(ExtractStrokes(nullptr).empty());
}

// ---- the check, on constructed paths ----

// A gentle arc about 300 pixels long, drawn left to right.
std::vector<StrokePoint> Arc(double dx = 0, double dy = 0)
{
    std::vector<StrokePoint> pts;
    for (int i = 0; i <= 60; ++i) {
        const double x = 50 + 5.0 * i;
        const double y = 150 + 30 * std::sin(i * 3.14159265 / 60);
        pts.push_back({int32_t(std::lround(x + dx)), int32_t(std::lround(y + dy)), 255});
    }
    return pts;
}

std::vector<StrokePoint> Reversed(std::vector<StrokePoint> p) { return {p.rbegin(), p.rend()}; }
std::vector<StrokePoint> FirstHalf(std::vector<StrokePoint> p) { return {p.begin(), p.begin() + p.size() / 2 + 1}; }
std::vector<StrokePoint> Scribble()
{
    std::vector<StrokePoint> pts;
    for (int i = 0; i <= 60; ++i)   // back and forth across the arc, a brush width either side
        pts.push_back({50 + 5 * i, 150 + (i % 2 ? 30 : -30), 255});
    return pts;
}
std::vector<StrokePoint> WithPressure(std::vector<StrokePoint> p, bool rising)
{
    for (size_t i = 0; i < p.size(); ++i)
        p[i].pressure = int(rising ? 255 * i / (p.size() - 1) : 255 - 255 * i / (p.size() - 1));
    return p;
}

constexpr double kSize = 20;   // a brush whose mark is about 24 pixels wide

TEST(PracticeCheck, ConstructedStrokesAtEachStrictness)
{
    const double width = StrokeWidth(kSize);
    ASSERT_NEAR(width, 24.4, 0.5);
    const int half = int(std::lround(width / 2));
    struct Case {
        const char* name;
        std::vector<StrokePoint> learner;
        bool relaxed, normal, exact;
    };
    const Case cases[] = {
        {"the teacher's own stroke", Arc(), true, true, true},
        {"offset by half the brush width", Arc(0, half), true, true, false},
        {"offset by a quarter", Arc(half / 2.0, half / 2.0), true, true, true},
        {"offset by two widths", Arc(0, 2 * width), false, false, false},
        {"reversed", Reversed(Arc()), false, false, false},
        {"half the length", FirstHalf(Arc()), false, false, false},
        {"a scribble", Scribble(), false, false, false},
    };
    for (const Case& c : cases) {
        const bool expected[] = {c.relaxed, c.normal, c.exact};
        for (Strictness s : {Strictness::Relaxed, Strictness::Normal, Strictness::Exact}) {
            const StrokeCheck r = CheckStroke(Arc(), false, c.learner, false, width, s);
            EXPECT_FALSE(r.ignored);
            EXPECT_EQ(r.pass, expected[int(s)]) << c.name << " at " << StrictnessName(s) << ": t->l "
                                                << r.teacherToLearner << " l->t " << r.learnerToTeacher
                                                << " worst " << r.worst << " direction " << r.direction
                                                << " length " << r.lengthRatio;
            EXPECT_EQ(r.pass, r.missed.empty()) << c.name;
            EXPECT_EQ(MissReason(r).empty(), r.pass) << c.name;
        }
    }
}

TEST(PracticeCheck, EachMeasureCatchesItsOwnFault)
{
    const double width = StrokeWidth(kSize);
    const StrokeCheck reversed = CheckStroke(Arc(), false, Reversed(Arc()), false, width, Strictness::Relaxed);
    EXPECT_TRUE(reversed.distanceOk);   // the same pixels: only the direction tells
    EXPECT_FALSE(reversed.directionOk);
    EXPECT_LT(reversed.direction, -0.9);
    EXPECT_EQ(MissReason(reversed), "Drawn the other way: start where the ghost starts.");

    // Stopping early: the learner's samples all lie on the teacher's path, the teacher's second half
    // is far from the learner's; the hint covers the end of the ghost only.
    const StrokeCheck early = CheckStroke(Arc(), false, FirstHalf(Arc()), false, width, Strictness::Relaxed);
    EXPECT_LT(early.learnerToTeacher, 1.0);
    EXPECT_GT(early.worst, 100);
    EXPECT_NEAR(early.lengthRatio, 0.5, 0.05);
    ASSERT_EQ(early.missed.size(), 1u);
    EXPECT_GT(early.missed[0].first, 0.5);
    EXPECT_EQ(early.missed[0].second, 1.0);
    EXPECT_EQ(MissReason(early), "Too short: carry the stroke on to the end of the ghost.");
    // Far from the ghost, running across it the other way: the path is what is wrong.
    std::vector<StrokePoint> away = Reversed(Arc());
    for (StrokePoint& p : away)
        p.y += 200;
    EXPECT_EQ(MissReason(CheckStroke(Arc(), false, away, false, width, Strictness::Relaxed)),
              "Off the path: keep the stroke on the ghost.");

    // Pressure counts only when both strokes come from a stylus.
    const auto rising = WithPressure(Arc(), true), falling = WithPressure(Arc(), false);
    const StrokeCheck pen = CheckStroke(rising, true, falling, true, width, Strictness::Normal);
    EXPECT_FALSE(pen.pressureOk);
    EXPECT_FALSE(pen.pass);
    EXPECT_EQ(pen.missed, (std::vector<std::pair<double, double>>{{0.0, 1.0}}));
    EXPECT_TRUE(CheckStroke(rising, true, rising, true, width, Strictness::Exact).pass);
    const StrokeCheck mouse = CheckStroke(rising, true, Arc(), false, width, Strictness::Exact);
    EXPECT_TRUE(mouse.pass);
    EXPECT_EQ(mouse.pressure, -1);
}

TEST(PracticeCheck, DabsClicksAndTinyBrushes)
{
    const double width = StrokeWidth(kSize);
    // A click where the teacher drew a stroke is no attempt; where the teacher dabbed, it is one.
    EXPECT_TRUE(CheckStroke(Arc(), false, {{50, 150, 255}}, false, width, Strictness::Normal).ignored);
    EXPECT_TRUE(CheckStroke(Arc(), false, {}, false, width, Strictness::Normal).ignored);
    const std::vector<StrokePoint> dab = {{200, 100, 255}, {203, 101, 255}};
    EXPECT_TRUE(CheckStroke(dab, false, {{204, 99, 255}}, false, width, Strictness::Normal).pass);
    EXPECT_FALSE(CheckStroke(dab, false, {{260, 99, 255}}, false, width, Strictness::Normal).pass);
    EXPECT_TRUE(CheckStroke({{5, 5, 255}}, false, {{5, 5, 255}}, false, width, Strictness::Exact).pass);
    // A one-pixel pencil still leaves a few pixels to the hand.
    const StrokeCheck fine = CheckStroke(Arc(), false, Arc(0, 2), false, StrokeWidth(0.5), Strictness::Exact);
    EXPECT_GE(fine.tolerance, 3.0);
    EXPECT_TRUE(fine.pass);
}

// ---- the session ----

class PracticeSessionTest : public PracticeLessonTest {
protected:
    static std::vector<StrokePoint> Line(int y) { return {{50, y, 255}, {150, y, 255}, {250, y, 255}}; }
    void Record()
    {
        g_tutorialHooks.brushSize(20);
        Stroke(Line(50));
        g_tutorialHooks.toolCommand(kBucketCommand);
        Stroke({{5, 5, 255}});
        g_tutorialHooks.toolCommand(kBrushCommand);
        Stroke(Line(100));
        Stroke(Line(150));
    }
};

TEST_F(PracticeSessionTest, ThreeMissesShowTheStrokeAndTheCountsFollow)
{
    Record();
    PracticeSession s;
    std::string why;
    ASSERT_EQ(BeginPractice(s, Chain(), 1, 0, Strictness::Normal, &why), 1) << why;
    const std::vector<StrokePoint> far = {{50, 280, 255}, {250, 280, 255}};

    struct Step {
        std::vector<StrokePoint> learner;
        Turn turn;
        uint32_t stroke;
        int attempt;
    };
    const Step steps[] = {
        {Line(50), Turn::Passed, 1, 1},
        // the bucket's click (stroke 2) is played, never the learner's turn
        {{{60, 100, 255}}, Turn::Ignored, 3, 1},
        {far, Turn::Missed, 3, 1},
        {Reversed(Line(100)), Turn::Missed, 3, 2},
        {Line(100), Turn::Passed, 3, 3},
        {far, Turn::Missed, 4, 1},
        {far, Turn::Missed, 4, 2},
        {far, Turn::Shown, 4, 3},
    };
    for (const Step& step : steps) {
        const TurnResult r = SubmitStroke(s, step.learner, false);
        EXPECT_EQ(r.turn, step.turn) << "stroke " << step.stroke << " try " << step.attempt;
        EXPECT_EQ(r.stroke, step.stroke);
        EXPECT_EQ(r.attempt, step.attempt);
    }
    EXPECT_EQ(PracticeStroke(s), nullptr);
    EXPECT_EQ(SubmitStroke(s, Line(150), false).turn, Turn::Ignored);
    EXPECT_EQ(s.outcomes, (std::vector<StrokeOutcome>{StrokeOutcome::FirstTry, StrokeOutcome::Played,
                                                      StrokeOutcome::WithHints, StrokeOutcome::Shown}));
    const PracticeCounts c = CountOutcomes(s.outcomes);
    EXPECT_EQ(c.strokes, 3u);
    EXPECT_EQ(c.firstTry, 1u);
    EXPECT_EQ(c.withHints, 1u);
    EXPECT_EQ(c.shown, 1u);
}

TEST_F(PracticeSessionTest, StretchesAndTheViewTheLessonPlaysIn)
{
    Record();
    PracticeSession s;
    std::string why;
    ASSERT_EQ(BeginPractice(s, Chain(), 2, 4, Strictness::Normal, &why), 1);
    EXPECT_EQ(PracticeStroke(s)->number, 3u);   // stroke 2 is the bucket's
    EXPECT_EQ(SubmitStroke(s, Line(100), false).turn, Turn::Passed);
    EXPECT_EQ(PracticeStroke(s), nullptr);      // stroke 4 lies past the stretch

    // At twice the zoom the recorded positions cover twice the document pixels: a learner's stroke
    // half a brush width off in the view is a quarter off on the picture.
    s.toDocument = [](int32_t x, int32_t y, int32_t* dx, int32_t* dy) {
        *dx = x / 2;
        *dy = y / 2;
    };
    s.strictness = Strictness::Exact;
    ASSERT_EQ(BeginPractice(s, Chain(), 1, 0, Strictness::Exact, &why), 1);
    EXPECT_EQ(SubmitStroke(s, Line(62), false).turn, Turn::Passed);

    const struct {
        uint32_t from, until;
        const char* why;
    } refused[] = {
        {9, 0, "This lesson has only 4 strokes; there is no stroke 9 to practise from."},
        {2, 3, "From stroke 2 on, this lesson only fills, selects or draws shapes: there is no brush stroke "
               "to practise."},
        {3, 3, "There are no strokes to practise between stroke 3 and stroke 3."},
    };
    for (const auto& r : refused) {
        EXPECT_EQ(BeginPractice(s, Chain(), r.from, r.until, Strictness::Normal, &why), 0);
        EXPECT_EQ(why, r.why);
        EXPECT_EQ(PracticeStroke(s), nullptr);
    }
    AbandonRecording();
    unsigned char* empty = PT_AllocBlockLink(10, 10);
    EXPECT_EQ(BeginPractice(s, empty, 1, 0, Strictness::Normal, &why), 0);
    EXPECT_EQ(why, "This lesson has no strokes to practise.");
    PT_FreeBlockLink(empty);
}

TEST_F(PracticeSessionTest, CaptionsThatSayPracticeHereMarkTheLearnersStrokes)
{
    g_tutorialHooks.brushSize(20);
    Stroke(Line(30));                                          // 1: the teacher's
    ASSERT_EQ(RecordCaption("Your turn: the hills", kCaptionPractice | kCaptionWait), 1);
    Stroke(Line(60));                                          // 2, 3: the learner's
    Stroke(Line(90));
    ASSERT_EQ(RecordCaption("Watch the trees", 0), 1);
    Stroke(Line(120));                                         // 4: the teacher's again
    ASSERT_EQ(RecordCaption("And the lake", kCaptionPractice | kCaptionChapter), 1);
    Stroke(Line(150));                                         // 5: the learner's

    std::vector<bool> learners;
    for (const LessonStroke& stroke : ExtractStrokes(Chain()))
        learners.push_back(stroke.practicable);
    EXPECT_EQ(learners, (std::vector<bool>{false, true, true, false, true}));

    PracticeSession s;
    std::string why;
    ASSERT_EQ(BeginPractice(s, Chain(), 1, 0, Strictness::Normal, &why), 1) << why;
    EXPECT_EQ(PracticeStroke(s)->number, 2u);
    EXPECT_EQ(SubmitStroke(s, Line(60), false).turn, Turn::Passed);
    EXPECT_EQ(SubmitStroke(s, Line(90), false).turn, Turn::Passed);
    EXPECT_EQ(PracticeStroke(s)->number, 5u);
    EXPECT_EQ(CountOutcomes(s.outcomes).strokes, 3u);
}

// ---- the progress file ----

TEST_F(PracticeSessionTest, ProgressOfAScriptedSessionIsKeptBesideTheLesson)
{
    Record();
    ScratchFolder folder;
    const std::string lesson = folder.File("km3.tur");
    ASSERT_EQ(PT_WriteBlockLink(Chain(), lesson.c_str()), 1);
    const uint32_t bytes = LessonFileBytes(lesson);
    ASSERT_GT(bytes, 0u);
    // the library's line counts the brush strokes only, not the bucket's click
    EXPECT_EQ(LessonProgressLine(lesson), "3 strokes to practise");

    PracticeSession s;
    std::string why;
    ASSERT_EQ(BeginPractice(s, Chain(), 1, 0, Strictness::Relaxed, &why), 1);
    SubmitStroke(s, Line(50), false);                     // first try
    SubmitStroke(s, {{50, 280, 255}, {250, 280, 255}}, false);
    SubmitStroke(s, Line(100), false);                    // with a hint
    PracticeProgress kept{bytes, s.strictness, s.outcomes};
    ASSERT_TRUE(WriteProgress(lesson, kept));
    EXPECT_TRUE(folder.Exists("km3.prc"));

    PracticeProgress read;
    ASSERT_EQ(ReadProgress(lesson, bytes, &read), ProgressState::Kept);
    EXPECT_EQ(read.outcomes, s.outcomes);
    EXPECT_EQ(read.strictness, Strictness::Relaxed);
    const PracticeCounts c = CountOutcomes(read.outcomes);
    EXPECT_EQ(ProgressLine(c), "2 of 3 strokes: 1 at the first try, 1 with hints, 0 shown");
    EXPECT_EQ(LessonProgressLine(lesson), ProgressLine(c));
    EXPECT_EQ(ResumeStroke(read.outcomes), 4u);

    // Taken up again: the kept outcomes stay, the learner goes on at stroke 4.
    PracticeSession again;
    again.outcomes = read.outcomes;
    ASSERT_EQ(BeginPractice(again, Chain(), ResumeStroke(read.outcomes), 0, read.strictness, &why), 1);
    EXPECT_EQ(PracticeStroke(again)->number, 4u);
    EXPECT_EQ(SubmitStroke(again, Line(150), false).turn, Turn::Passed);
    EXPECT_EQ(ProgressLine(CountOutcomes(again.outcomes)),
              "3 of 3 strokes: 2 at the first try, 1 with hints, 0 shown");
    EXPECT_EQ(ResumeStroke(again.outcomes), 0u);

    // The lesson re-created since (another size): the progress is set aside.  Practice again.
    EXPECT_EQ(ReadProgress(lesson, bytes + 1, &read), ProgressState::Stale);
    EXPECT_EQ(ReadProgress(lesson, 0, &read), ProgressState::Kept);   // the library does not compare
    EXPECT_TRUE(ForgetProgress(lesson));
    EXPECT_FALSE(folder.Exists("km3.prc"));
    EXPECT_EQ(ReadProgress(lesson, bytes, &read), ProgressState::None);
    EXPECT_TRUE(ForgetProgress(lesson));
    EXPECT_EQ(ProgressLine(CountOutcomes(std::vector<StrokeOutcome>(3))), "3 strokes to practise");
    EXPECT_EQ(LessonProgressLine(lesson), "3 strokes to practise");
    EXPECT_EQ(LessonProgressLine(folder.File("missing.tur")), "");
}

TEST(PracticeProgressFile, DamagedFilesReadAsNoProgress)
{
    const PracticeProgress p{1234, Strictness::Exact,
                             {StrokeOutcome::FirstTry, StrokeOutcome::Played, StrokeOutcome::Shown}};
    const std::vector<uint8_t> good = EncodeProgress(p);
    ASSERT_EQ(good.size(), 16u + 3 + 4);
    PracticeProgress back;
    ASSERT_TRUE(DecodeProgress(good.data(), good.size(), &back));
    EXPECT_EQ(back.lessonBytes, 1234u);
    EXPECT_EQ(back.outcomes, p.outcomes);

    // Values no program writes, sealed with a right checksum: only the field checks can tell.
    PracticeProgress odd = p;
    odd.outcomes[1] = static_cast<StrokeOutcome>(9);
    const std::vector<uint8_t> oddOutcome = EncodeProgress(odd);
    odd = p;
    odd.strictness = static_cast<Strictness>(3);
    const std::vector<uint8_t> oddStrictness = EncodeProgress(odd);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto with = [&good](size_t at, uint8_t value) {
        std::vector<uint8_t> d = good;
        d[at] = value;
        return d;
    };
    auto bigCount = good;
    bigCount[15] = 0x7F;   // claims two billion strokes in a 23-byte file
    const Case cases[] = {
        {"empty", {}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"one byte more", [&] { auto d = good; d.push_back(0); return d; }()},
        {"another magic", with(0, 'X')},
        {"a later version", with(4, 2)},
        {"a flipped outcome", with(16, 2)},
        {"no such outcome", oddOutcome},
        {"no such strictness", oddStrictness},
        {"a claimed count", bigCount},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeProgress(c.bytes.data(), c.bytes.size(), &back)) << c.name;

    ScratchFolder folder;
    const std::string lesson = folder.File("km1.tur");
    folder.Write("km1.prc", "BPRC\1\0garbage");
    EXPECT_EQ(ReadProgress(lesson, 0, &back), ProgressState::Damaged);
    EXPECT_EQ(back.lessonBytes, 1234u);   // untouched
    ASSERT_TRUE(WriteProgress(lesson, p));   // the next save replaces the broken file
    EXPECT_EQ(ReadProgress(lesson, 1234, &back), ProgressState::Kept);
}

TEST(PracticeProgressFile, TheFileIsNamedAfterTheLesson)
{
    const std::pair<const char*, const char*> cases[] = {
        {"glib\\tutor\\km3.tur", "glib\\tutor\\km3.prc"},
        {"C:\\my.lessons\\km12.TUR", "C:\\my.lessons\\km12.prc"},
        {"my.lessons\\km4", "my.lessons\\km4.prc"},
        {"/tmp/a.b/km1.tur", "/tmp/a.b/km1.prc"},
    };
    for (const auto& [lesson, progress] : cases)
        EXPECT_EQ(ProgressPath(lesson), progress);
}

}  // namespace
