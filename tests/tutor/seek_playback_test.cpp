// Seeking in a lesson the playback worker plays: paused, the lesson goes to any stroke and back with
// the picture that playing straight there gives, and Continue plays on from there to the same end;
// a caption that waits pauses the worker until the learner continues.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "document/compose.h"
#include "document/document.h"
#include "painted_lesson.h"
#include "tutor/captions.h"
#include "tutor/headless_lesson.h"
#include "tutor/playback.h"
#include "tutor/player.h"
#include "tutor/session.h"

namespace {

using namespace tutor;
using Picture = std::vector<uint8_t>;

// The picture size and stroke count used for both lesson files and for every fresh paper. The
// first test expects the timeline to report kStrokes strokes.
constexpr int32_t kW = 120, kH = 90;
constexpr int kStrokes = 24;

// The two lesson files are written once per suite into a temporary directory named with the
// process id. TearDown puts back the shared playback state that each test changes: the running
// playback, the speed, the caption shower and the open documents.
class SeekingWhilePlaying : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::filesystem::temp_directory_path() / ("seek_playback_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        lesson_ = (dir_ / "painted.tur").string();
        captioned_ = (dir_ / "captioned.tur").string();
        ASSERT_TRUE(lessons_test::WritePaintedLesson(lesson_, kW, kH, kStrokes));
        // The trailing true writes the captioned variant. The third test relies on its captions
        // waiting at strokes 0 and 18.
        ASSERT_TRUE(lessons_test::WritePaintedLesson(captioned_, kW, kH, kStrokes, true));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    void TearDown() override
    {
        // Any playback a test left running is stopped before the documents it may be drawing in
        // are closed.
        StopForQuit();
        SetPlaybackSpeed(100);
        // The test's lambda pushes into its own static vector, so the shower is set back to a
        // no-op for later tests.
        g_showCaption = [](const Caption&) {};
        // FirstOpenDocument is asked again each time round because CloseDocument takes the
        // document out of the open list.
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
    }

    static void Fresh()
    {
        // Every picture taken here starts from this white paper of kW x kH, so pictures can be
        // compared byte for byte.
        ASSERT_NE(lessons_test::FreshPaper(kW, kH), nullptr);
    }
    static Picture Now()
    {
        // The document is composed first so the composite holds all its layers. Then PicBytes
        // bytes of it are copied out.
        Document* doc = CurrentDocument();
        ComposeDocument(doc, nullptr);
        return Picture(doc->composite->bits, doc->composite->bits + PicBytes(doc->composite));
    }
    // Plays k strokes straight from the start with a headless lesson on fresh paper; a negative k
    // passes a null stop block and plays to the end. The lesson is closed before the picture is
    // returned.
    static Picture Straight(int k)
    {
        Fresh();
        Seekable lesson;
        EXPECT_EQ(OpenHeadlessLesson(lesson_.c_str(), lesson), 1);
        PlayUntil(lesson, k < 0 ? nullptr : StopBlock(lesson.player.chain, lesson.index, static_cast<uint32_t>(k)));
        Picture p = Now();
        CloseHeadlessLesson(lesson);
        return p;
    }
    // Polls every 5 ms for millis / 5 rounds, then checks once more. For example, 5000 ms gives up
    // to 1000 sleeps before the final check.
    static bool WaitUntil(bool (*done)(), int millis)
    {
        for (int i = 0; i < millis / 5 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    static inline std::filesystem::path dir_;
    static inline std::string lesson_, captioned_;
};

TEST_F(SeekingWhilePlaying, PausedTheLessonGoesToAnyStrokeAndPlaysOnToTheSameEnd)
{
    // The targets jump forward, far back, forward past both, back again and then to the start.
    // Each is compared with its own straight picture at the same index.
    const int ks[] = {14, 3, 20, 4, 0};
    std::vector<Picture> straight;
    for (int k : ks)
        straight.push_back(Straight(k));
    const Picture end = Straight(-1);

    Fresh();
    SetPlaybackSpeed(97);   // slow enough to be paused early
    ASSERT_EQ(StartPlayback(lesson_.c_str()), 1);
    // The first toggle pauses the playback that StartPlayback began.
    PauseOrContinue();
    ASSERT_TRUE(TheSession().paused);
    // position starts at 99, so if PlaybackTimeline wrote nothing, the check that position is
    // below 14 would fail.
    uint32_t position = 99, strokes = 0;
    ASSERT_TRUE(PlaybackTimeline(&position, &strokes));
    EXPECT_EQ(strokes, static_cast<uint32_t>(kStrokes));
    // The pause must come before the first target, 14, so the first seek is a real jump forward.
    EXPECT_LT(position, 14u);
    for (size_t i = 0; i < std::size(ks); ++i) {
        SCOPED_TRACE(ks[i]);
        ASSERT_EQ(SeekPlayback(static_cast<uint32_t>(ks[i])), 1);
        ASSERT_TRUE(PlaybackTimeline(&position, &strokes));
        EXPECT_EQ(position, static_cast<uint32_t>(ks[i]));
        const Picture now = Now();
        // Counting the differing bytes makes a failure report one number instead of printing both
        // pictures.
        size_t differ = 0;
        for (size_t b = 0; b < now.size(); ++b)
            differ += now[b] != straight[i][b];
        EXPECT_EQ(differ, 0u);
    }
    // one stroke on and back again: the same picture
    ASSERT_EQ(SeekPlayback(1), 1);
    ASSERT_EQ(SeekPlayback(0), 1);
    EXPECT_EQ(Now(), straight.back());
    // Full speed is restored so the rest of the lesson ends well inside the 20-second wait.
    SetPlaybackSpeed(100);
    // This second toggle continues from the sought position, stroke 0. The end picture must still
    // match playing straight through.
    PauseOrContinue();
    ASSERT_TRUE(WaitForPlaybackEnd(20000));
    EXPECT_FALSE(TheSession().playing);
    EXPECT_EQ(Now(), end);
    EXPECT_EQ(SeekPlayback(3), 0);   // nothing to seek in any more
}

TEST_F(SeekingWhilePlaying, SoughtToTheEndTheLessonEndsThereAtContinue)
{
    const Picture end = Straight(-1);
    Fresh();
    SetPlaybackSpeed(97);
    ASSERT_EQ(StartPlayback(lesson_.c_str()), 1);
    PauseOrContinue();
    // 1000 is far past the 24 strokes, yet the seek still succeeds and lands on the finished
    // picture.
    ASSERT_EQ(SeekPlayback(1000), 1);
    EXPECT_EQ(Now(), end);
    PauseOrContinue();
    ASSERT_TRUE(WaitForPlaybackEnd(5000));
    EXPECT_EQ(Now(), end);
}

TEST_F(SeekingWhilePlaying, ACaptionThatWaitsPausesTheLessonUntilTheLearnerContinues)
{
    // The vector is static so that the captureless lambda given to g_showCaption can reach it.
    static std::vector<std::string> shown;
    shown.clear();
    g_showCaption = [](const Caption& c) { shown.push_back(c.text); };
    Fresh();
    ASSERT_EQ(StartPlayback(captioned_.c_str()), 1);
    // "Part 1" (stroke 0) and "Part 3" (stroke 18) wait; "Part 2" does not
    for (const uint32_t at : {0u, 18u}) {
        // Each waiting caption must pause the playback by itself, with no PauseOrContinue call.
        // The timeline then shows the caption's stroke.
        ASSERT_TRUE(WaitUntil([] { return TheSession().paused.load(); }, 5000)) << at;
        uint32_t position = 0, strokes = 0;
        ASSERT_TRUE(PlaybackTimeline(&position, &strokes));
        EXPECT_EQ(position, at);
        PauseOrContinue();   // Continue
    }
    ASSERT_TRUE(WaitForPlaybackEnd(10000));
    // "Part 2" reaches the shower between the two pauses even though it does not wait.
    EXPECT_EQ(shown, (std::vector<std::string>{"Part 1", "Part 2", "Part 3"}));
}

}  // namespace
