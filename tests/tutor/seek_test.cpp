// Seeking in a lesson painted with the real engine: whatever way the player reaches a stroke (played
// straight there, sought back or forward from snapshots, stepped back and forward again, with no
// snapshot budget at all), the picture is the same pixel for pixel, and so is the rest of the lesson
// played from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "painted_lesson.h"
#include "tutor/captions.h"
#include "tutor/headless_lesson.h"
#include "tutor/lesson_listing.h"
#include "tutor/player.h"
#include "tutor/session.h"
#include "tutor/snapshots.h"
#include "tutor/timeline.h"
#include "tutor/tutor_format.h"

namespace {

using namespace tutor;
using Picture = std::vector<uint8_t>;

constexpr int32_t kW = 160, kH = 120;
constexpr int kStrokes = 30;

class Seeking : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::filesystem::temp_directory_path() / ("seek_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        lesson_ = (dir_ / "painted.tur").string();
        captioned_ = (dir_ / "captioned.tur").string();
        ASSERT_TRUE(lessons_test::WritePaintedLesson(lesson_, kW, kH, kStrokes));
        ASSERT_TRUE(lessons_test::WritePaintedLesson(captioned_, kW, kH, kStrokes, true));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    void SetUp() override { Fresh(); }
    void TearDown() override
    {
        CloseHeadlessLesson(lesson);
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        g_showCaption = [](const Caption&) {};
    }

    // The engine at its start and a white paper of the lesson's size.
    void Fresh()
    {
        CloseHeadlessLesson(lesson);
        ASSERT_NE(lessons_test::FreshPaper(kW, kH), nullptr);
    }

    static Picture Now()
    {
        Document* doc = CurrentDocument();
        ComposeDocument(doc, nullptr);
        const Bitmap* c = doc->composite;
        return Picture(c->bits, c->bits + PicBytes(c));
    }

    // The picture after k strokes played straight from the start on a fresh paper (all: -1).
    Picture Straight(const std::string& path, int k)
    {
        Fresh();
        EXPECT_EQ(OpenHeadlessLesson(path.c_str(), lesson), 1);
        PlayUntil(lesson, k < 0 ? nullptr : StopBlock(lesson.player.chain, lesson.index, static_cast<uint32_t>(k)));
        Picture p = Now();
        CloseHeadlessLesson(lesson);
        return p;
    }

    static inline std::filesystem::path dir_;
    static inline std::string lesson_, captioned_;
    Seekable lesson;
};

TEST_F(Seeking, SeekingToAStrokeGivesTheStraightPictureAndTheSameEnd)
{
    std::vector<Picture> straight;
    const int ks[] = {0, 1, 7, 16, 23, 29, kStrokes};
    for (int k : ks)
        straight.push_back(Straight(lesson_, k));
    const Picture end = Straight(lesson_, -1);
    EXPECT_EQ(straight.back(), end);
    EXPECT_NE(straight.front(), end);   // the strokes really paint

    for (const uint32_t interval : {0u, kSnapshotIntervalMicros}) {
        SCOPED_TRACE(interval);
        Fresh();
        ASSERT_EQ(OpenHeadlessLesson(lesson_.c_str(), lesson), 1);
        ASSERT_EQ(lesson.index.Strokes(), static_cast<uint32_t>(kStrokes));
        lesson.store.intervalMicros = interval;
        PlayUntil(lesson);
        ASSERT_TRUE(AtEnd(lesson));
        EXPECT_EQ(Now(), end);
        if (interval == 0) {
            EXPECT_GT(lesson.store.shots.size(), static_cast<size_t>(kStrokes));
        }
        // back and forth, each seek then played to the end
        const size_t order[] = {3, 0, 5, 1, 6, 2, 4};
        for (size_t i : order) {
            SCOPED_TRACE(ks[i]);
            ASSERT_EQ(SeekTo(lesson, static_cast<uint32_t>(ks[i])), 1);
            EXPECT_EQ(Position(lesson), static_cast<uint32_t>(ks[i]));
            EXPECT_EQ(Now(), straight[i]);
            PlayUntil(lesson);
            EXPECT_EQ(Now(), end);
        }
        CloseHeadlessLesson(lesson);
    }
}

TEST_F(Seeking, StepBackThenForwardGivesTheOriginalAndSeeksPastTheEndStopThere)
{
    const Picture at12 = Straight(lesson_, 12), end = Straight(lesson_, -1);
    Fresh();
    ASSERT_EQ(OpenHeadlessLesson(lesson_.c_str(), lesson), 1);
    lesson.store.intervalMicros = 0;
    ASSERT_EQ(SeekTo(lesson, 12), 1);   // forward from the start, snapshots on the way
    EXPECT_EQ(Now(), at12);
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(SeekTo(lesson, 11), 1);
        EXPECT_NE(Now(), at12);
        ASSERT_EQ(SeekTo(lesson, 12), 1);
        EXPECT_EQ(Now(), at12);
    }
    ASSERT_EQ(SeekTo(lesson, 100000), 1);
    EXPECT_EQ(Position(lesson), static_cast<uint32_t>(kStrokes));
    EXPECT_TRUE(AtEnd(lesson));
    EXPECT_EQ(Now(), end);

    // back across strokes of other tools (an oil brush among them) to a stroke of the first brush
    const Picture at4 = Straight(lesson_, 4);
    Fresh();
    ASSERT_EQ(OpenHeadlessLesson(lesson_.c_str(), lesson), 1);
    for (const uint32_t via : {16u, 20u}) {
        ASSERT_EQ(SeekTo(lesson, via), 1);
        ASSERT_EQ(SeekTo(lesson, 4), 1);
        EXPECT_EQ(Now(), at4) << via;
    }
}

TEST_F(Seeking, TheBudgetDropsTheOldestAndAZeroBudgetStillSeeksFromTheStart)
{
    const Picture at9 = Straight(lesson_, 9);
    for (const size_t budget : {size_t{0}, size_t{600000}}) {
        SCOPED_TRACE(budget);
        Fresh();
        ASSERT_EQ(OpenHeadlessLesson(lesson_.c_str(), lesson), 1);
        lesson.store.intervalMicros = 0;
        lesson.store.budgetBytes = budget;
        const size_t startBytes = lesson.store.bytes;
        PlayUntil(lesson);
        if (budget == 0) {
            EXPECT_EQ(lesson.store.shots.size(), 1u);   // the start is always kept
            EXPECT_EQ(lesson.store.bytes, startBytes);
        } else {
            EXPECT_LE(lesson.store.bytes, budget);
            EXPECT_GT(lesson.store.shots.size(), 2u);
            // what is left are the latest snapshots
            EXPECT_GT(SnapshotPositions(lesson.store)[1], 9u);
        }
        ASSERT_EQ(SeekTo(lesson, 9), 1);
        EXPECT_EQ(Now(), at9);
        CloseHeadlessLesson(lesson);
    }
}

TEST_F(Seeking, CaptionsReachTheirShowerAndChangeNothingOfThePicture)
{
    // the same lesson with the captions taken out
    unsigned char* chain = PT_ReadBlockLink(captioned_.c_str());
    ASSERT_NE(chain, nullptr);
    unsigned char* bare = PT_AllocBlockLink(kW, kH);
    int captions = 0;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        const int code = PT_GetDataTypeFromBlk(b);
        if (code == kRecCaption) {
            ++captions;
            continue;
        }
        const int size = static_cast<int>(PT_GetDataBlockSize(b)) - 6;
        bare = PT_AppendBlock(bare, code, size);
        ASSERT_NE(bare, nullptr);
        std::copy(PT_GetDataFromBlk(b), PT_GetDataFromBlk(b) + size, PT_GetDataFromBlk(PT_GetLstBlk(bare)));
    }
    const LessonIndex index = IndexLesson(chain);
    PT_FreeBlockLink(chain);
    const std::string barePath = (dir_ / "bare.tur").string();
    ASSERT_EQ(PT_WriteBlockLink(bare, barePath.c_str()), 1);
    PT_FreeBlockLink(bare);
    ASSERT_EQ(captions, 4);
    ASSERT_EQ(index.chapters.size(), 4u);
    EXPECT_EQ(index.chapters[1].stroke, 9u);
    EXPECT_EQ(index.chapters[1].title, "Part 2");

    static std::vector<std::string> shown;
    shown.clear();
    g_showCaption = [](const Caption& c) { shown.push_back(c.text + (c.flags & kCaptionWait ? " wait" : "")); };
    const Picture withCaptions = Straight(captioned_, -1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Part 1 wait", "Part 2", "Part 3 wait", "Part 4"}));
    EXPECT_EQ(withCaptions, Straight(barePath, -1));
    EXPECT_EQ(Straight(captioned_, 20), Straight(barePath, 20));
}

}  // namespace
