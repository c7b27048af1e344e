// Playback on its worker thread: the paper question, stopping and pausing without a hang, and a
// re-creation that turns into a recording, saved back over its lesson.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/scratch_folder.h"
#include "tutor/tutorial_files.h"
#include "tutor_fixture.h"

namespace {

using namespace tutor;
using namespace std::chrono_literals;

class PlaybackTest : public TutorTest {
protected:
    ScratchFolder folder;
    std::string lesson = folder.File("lesson.tur");

    // A lesson of the given paper: colours, then `strokes` strokes of `moves` moves each.
    void WriteLesson(int32_t w, int32_t h, int strokes, int moves)
    {
        unsigned char* chain = PT_AllocBlockLink(w, h);
        chain = Add(chain, kRecColours, U32s({0x10, 0x20}));
        for (int s = 0; s < strokes; ++s) {
            chain = Add(chain, kRecPointer, U32s({kMsgLeftDown, PackPosition(s, 1)}));
            for (int m = 0; m < moves; ++m)
                chain = Add(chain, kRecPointer, U32s({kMsgMove, PackPosition(s, m + 2)}));
            chain = Add(chain, kRecPointer, U32s({kMsgLeftUp, PackPosition(s, moves + 1)}));
        }
        ASSERT_EQ(PT_WriteBlockLink(chain, lesson.c_str()), 1);
        PT_FreeBlockLink(chain);
    }
    static bool Logged(const std::string& entry)
    {
        for (const std::string& e : LogSoFar())
            if (e == entry)
                return true;
        return false;
    }
    // Waits (at most 5 s) until the player has asked for entry.
    static bool WaitFor(const std::string& entry)
    {
        for (int i = 0; i < 500 && !Logged(entry); ++i)
            std::this_thread::sleep_for(10ms);
        return Logged(entry);
    }
};

TEST_F(PlaybackTest, ALessonPlaysToItsEndAndTheBoxReturnsToIdle)
{
    Blank(80, 60);
    WriteLesson(80, 60, 2, 3);
    Play(lesson.c_str());
    ASSERT_TRUE(WaitForPlaybackEnd(5000));
    EXPECT_FALSE(TheSession().playing);
    EXPECT_EQ(Chain(), nullptr);
    EXPECT_EQ(g_world.box, kBoxIdle);
    const std::vector<std::string> log = LogSoFar();
    EXPECT_EQ(log.front(), "colours 16 32");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("pointer", 0) == 0; }),
              10);

    // a chain with a header and no records plays nothing
    unsigned char* empty = PT_AllocBlockLink(80, 60);
    ASSERT_EQ(PT_WriteBlockLink(empty, lesson.c_str()), 1);
    PT_FreeBlockLink(empty);
    g_world.log.clear();
    Play(lesson.c_str());
    ASSERT_TRUE(WaitForPlaybackEnd(5000));
    EXPECT_TRUE(LogSoFar().empty());
    EXPECT_EQ(g_world.box, kBoxIdle);

    // a file neither reader takes: nothing starts
    folder.Write("junk.tur", "not a lesson");
    Play(folder.File("junk.tur").c_str());
    EXPECT_FALSE(TheSession().playing);
}

TEST_F(PlaybackTest, ThePaperQuestionDecidesWhereTheLessonPlays)
{
    static int answer;
    g_tutorSeam.askYesNo = [](const char* text, const char* caption) {
        g_world.messages.push_back(std::string(caption) + ": " + text);
        return answer;
    };
    Document* doc = Blank(1024, 768);
    WriteLesson(800, 600, 1, 1);
    answer = 0;
    Play(lesson.c_str());
    ASSERT_TRUE(WaitForPlaybackEnd(5000));
    EXPECT_EQ(CurrentDocument(), doc);
    ASSERT_EQ(g_world.messages.size(), 1u);
    EXPECT_EQ(g_world.messages[0].substr(0, 9), "WARNING: ");

    answer = 1;
    Play(lesson.c_str());
    ASSERT_TRUE(WaitForPlaybackEnd(5000));
    ASSERT_NE(CurrentDocument(), doc);
    EXPECT_EQ(CurrentDocument()->width, 800);
    EXPECT_EQ(CurrentDocument()->height, 600);
    EXPECT_EQ(OpenDocumentCount(), 2);
}

TEST_F(PlaybackTest, PlayIsRefusedWhileRecording)
{
    Blank(80, 60);
    WriteLesson(80, 60, 1, 1);
    ASSERT_EQ(BeginRecording(80, 60), 1);
    Play(lesson.c_str());
    EXPECT_FALSE(TheSession().playing);
    EXPECT_TRUE(TheSession().recording);
    EXPECT_EQ(g_world.messages,
              (std::vector<std::string>{"WARNING: This operation isn't available during tutorial  is being recorded."}));
}

TEST_F(PlaybackTest, StoppingAPausedLessonEndsItWithoutAHang)
{
    Blank(80, 60);
    WriteLesson(80, 60, 50, 20);
    SetPlaybackSpeed(0);   // 100 ms before every pointer event
    Play(lesson.c_str());
    ASSERT_TRUE(WaitFor("pointer 513 0 0 1"));
    PauseOrContinue();
    EXPECT_TRUE(TheSession().paused);
    std::this_thread::sleep_for(250ms);
    const size_t whilePaused = LogSoFar().size();
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(LogSoFar().size(), whilePaused);   // held between records
    PauseOrContinue();
    EXPECT_FALSE(TheSession().paused);
    PauseOrContinue();
    const auto start = std::chrono::steady_clock::now();
    Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(TheSession().playing);
    EXPECT_FALSE(TheSession().paused);
    EXPECT_EQ(Chain(), nullptr);
    EXPECT_EQ(g_world.box, kBoxIdle);
}

TEST_F(PlaybackTest, AReCreationStoppedInAStrokeGoesOnRecordingFromThere)
{
    Blank(80, 60);
    WriteLesson(80, 60, 3, 30);
    SetPlaybackSpeed(0);
    ASSERT_EQ(Recreate(lesson.c_str()), 1);
    EXPECT_EQ(g_world.messages, (std::vector<std::string>{
                                    "Prompt: I need time to recall how you painted this work. Please continue "
                                    "after that."}));
    ASSERT_TRUE(WaitFor("pointer 512 0 0 3"));
    Stop();
    EXPECT_FALSE(TheSession().playing);
    ASSERT_TRUE(TheSession().recording);
    EXPECT_EQ(g_world.box, kBoxRecording);
    const std::vector<int> codes = Codes(Chain());
    const std::vector<std::string> payloads = Payloads(Chain());
    // colours, the press, the moves played, the release added at the last position, the snapshot
    const std::vector<int> tail(codes.end() - 7, codes.end());
    EXPECT_EQ(tail, (std::vector<int>{2, 6, 7, 8, 42, 9, 12}));
    const std::string& release = payloads[payloads.size() - 7];
    EXPECT_EQ(release.substr(0, 4), std::string("\2\2\0\0", 4));
    const size_t moves = codes.size() - 7 - 2;
    EXPECT_GE(moves, 2u);
    EXPECT_EQ(release.substr(4), payloads[1 + moves].substr(4));   // where the last move was

    // Stop again: saved back over the lesson it came from
    Stop();
    EXPECT_FALSE(TheSession().recording);
    EXPECT_EQ(Chain(), nullptr);
    unsigned char* saved = PT_ReadBlockLink(lesson.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Codes(saved), codes);
    PT_FreeBlockLink(saved);
    EXPECT_TRUE(folder.Exists("lesson.thm"));
}

TEST_F(PlaybackTest, AReCreationThatReachesTheEndIsARecordingAtOnce)
{
    Blank(80, 60);
    WriteLesson(80, 60, 1, 2);
    ASSERT_EQ(Recreate(lesson.c_str()), 1);
    ASSERT_TRUE(WaitForPlaybackEnd(5000));
    EXPECT_TRUE(TheSession().recording);
    EXPECT_EQ(Codes(Chain()), (std::vector<int>{7, 2, 2, 2, 2, 6, 7, 8, 42, 9, 12}));
    // the settings the lesson set were the user's again before the snapshot was taken
    Stop();
    EXPECT_FALSE(TheSession().recording);
}

TEST_F(PlaybackTest, QuittingWhileALessonPlaysEndsIt)
{
    Blank(80, 60);
    WriteLesson(80, 60, 50, 20);
    SetPlaybackSpeed(0);
    Play(lesson.c_str());
    ASSERT_TRUE(WaitFor("pointer 513 0 0 1"));
    const auto start = std::chrono::steady_clock::now();
    StopForQuit();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(TheSession().playing);
    EXPECT_EQ(Chain(), nullptr);
}

}  // namespace
