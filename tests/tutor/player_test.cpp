// Playback of records: what each record asks of the painting parts, the layer records on a real
// document, placed images and their data, and damaged lessons that are skipped or end cleanly.
#include <gtest/gtest.h>

#include "document/layer_commands.h"
#include "document/selection.h"
#include "tutor_fixture.h"

namespace {

using namespace tutor;

class PlayerTest : public TutorTest {
protected:
    unsigned char* chain = nullptr;
    void SetUp() override
    {
        TutorTest::SetUp();
        chain = PT_AllocBlockLink(200, 100);
    }
    void TearDown() override
    {
        PT_FreeBlockLink(chain);
        TutorTest::TearDown();
    }
    void Add(int code, const std::vector<uint8_t>& payload) { chain = TutorTest::Add(chain, code, payload); }
    // Plays the chain on this thread; the log of what the player asked for.
    std::vector<std::string> Play()
    {
        g_world.log.clear();
        Player p;
        p.chain = chain;
        RunPlayer(p, nullptr);
        ReleasePlayer(p);
        return g_world.log;
    }
    static std::vector<uint8_t> Bytes(std::initializer_list<int> values)
    {
        std::vector<uint8_t> out;
        for (int v : values)
            out.push_back(static_cast<uint8_t>(v));
        return out;
    }
};

TEST_F(PlayerTest, RecordsReachTheOperationsThatMadeThem)
{
    Add(kRecPointer, U32s({kMsgLeftDown, PackPosition(-2, 30)}));
    Add(kRecPointer, U32s({kMsgMove, PackPosition(4, 5)}));
    Add(kRecPointer, U32s({0x203, PackPosition(4, 5)}));   // not a message the canvas takes
    Add(kRecPointer, U32s({0x206, PackPosition(4, 5)}));
    Add(kRecPointer, U32s({kMsgLeftUp, PackPosition(4, 5)}));
    Add(kRecKeystroke, U32s({kMsgKeyDown, 'x'}));
    Add(kRecPressure, Bytes({0}));
    Add(kRecPressure, Bytes({90}));
    Add(kRecColours, U32s({1, 2}));
    Add(kRecToolCommand, U32s({0x1C366}));      // only the low 16 bits are a command
    Add(kRecToolCommand, U32s({5}));            // no handler takes it: the older tool table
    Add(kRecStylusSwitches, U32s({5}));
    Add(kRecFontStyle, U32s({2}));
    Add(kRecFontSize, Bytes({18}));
    Add(kRecStylusEraser, U32s({9}));
    Add(kRecSourcePoint, U32s({7, 8}));
    Add(kRecOptionPair, U32s({1, 2}));
    Add(kRecMagicTolerance, U32s({33}));
    Add(kRecBrushSize, Bytes({40}));            // 32 and more are not brush sizes
    Add(kRecBrushSize, Bytes({31}));
    Add(kRecStrength, Bytes({77}));
    Add(kRecStylusInUse, Bytes({0}));
    Add(kRecSourceFlag, U32s({3}));
    Add(kRecLayerOffset, U32s({1, 1}));         // neither replayed
    Add(kRecLayerOption, Bytes({1}));
    Add(77, Bytes({1, 2, 3}));                  // unknown code
    Add(kRecColours, Bytes({1, 2}));            // too short for its code
    Blank(50, 50);
    EXPECT_EQ(Play(), (std::vector<std::string>{
                          "pointer 513 0 -2 30", "pointer 512 0 4 5", "pointer 514 0 4 5", "key 120",
                          "pressure 0 255", "pressure 90 0", "colours 1 2", "command 50022", "command 5",
                          "old tool 5", "switches 101", "style 01", "font size 18", "eraser 1", "source 7 8",
                          "pair 1 2", "tolerance 33", "size 31", "strength 77", "reselect", "stylus 0",
                          "source flag 1"}));
}

TEST_F(PlayerTest, LayerRecordsCountFromTheCurrentLayer)
{
    Document* doc = Blank(60, 40);
    ASSERT_EQ(NewLayerCommand(doc), 1);
    ASSERT_EQ(NewLayerCommand(doc), 1);   // three layers, the top one current (index 0)
    ASSERT_EQ(SelectLayerCommand(doc, 1), 1);
    Add(kRecSelectLayer, Bytes({0xFF}));       // -1: the layer above
    Add(kRecToggleVisibility, Bytes({2}));     // the background
    Add(kRecSelectLayer, Bytes({9}));          // no such layer: skipped
    Add(kRecDuplicateLayer, Bytes({0}));
    Add(kRecBlendMode, Bytes({3}));
    Play();
    EXPECT_EQ(doc->layerCount, 4);
    EXPECT_EQ(doc->currentIndex, 1);           // the duplicate stands above the current layer
    EXPECT_EQ(doc->current->props.blendMode, 3);
    EXPECT_STREQ(doc->top->props.name, "Layer 2 copy");
    EXPECT_FALSE(LayerVisible(doc->bottom));
}

TEST_F(PlayerTest, WholePictureRecordsChangeTheCanvas)
{
    Document* doc = Blank(60, 40);
    Add(kRecPictureTransform, U32s({5}));       // not a transform
    Add(kRecPictureTransform, U32s({kTutorRotate90}));
    Add(kRecPictureSize, U32s({20, 30}));
    Add(kRecCanvasSize, U32s({26, 30, 4, 0}));
    Play();
    EXPECT_EQ(doc->width, 26);
    EXPECT_EQ(doc->height, 30);
    EXPECT_EQ(doc->bottom->props.x, 3);         // centred on the wider canvas
    ASSERT_EQ(Undo(doc), 1);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(doc->width, 40);                  // turned, not yet scaled
    EXPECT_EQ(doc->height, 60);
}

TEST_F(PlayerTest, APlacedImageGoesOntoTheLayerFromItsContinuationData)
{
    Document* doc = Blank(60, 40);
    ASSERT_EQ(NewLayerCommand(doc), 1);
    // a 2 × 2 picture of 24 bits: rows of 8 bytes, bottom row first
    Add(kRecPlacedImage, U32s({10, 20, 2, 2, 24}));
    Add(kRecContinuation, Bytes({1, 2, 3, 4, 5, 6, 0, 0}));
    Add(kRecContinuation, Bytes({7, 8, 9, 10, 11, 12, 0, 0}));
    Play();
    const Layer* l = doc->current;
    ASSERT_NE(l->pixels, nullptr);
    const uint8_t* top = PicPixel(l->pixels, 10 - l->props.x, 20 - l->props.y);
    EXPECT_EQ(std::vector<uint8_t>(top, top + 8), (std::vector<uint8_t>{7, 8, 9, 255, 10, 11, 12, 255}));
    const uint8_t* bottom = PicPixel(l->pixels, 10 - l->props.x, 21 - l->props.y);
    EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + 4), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(CanUndo(doc), 1);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(PicPixel(l->pixels, 10 - l->props.x, 20 - l->props.y)[3], 0);
}

TEST_F(PlayerTest, DamagedBulkDataIsSkippedOrEndsTheLesson)
{
    Document* doc = Blank(60, 40);
    // a depth the layer cannot take, with its data: skipped, the next record plays
    Add(kRecPlacedImage, U32s({0, 0, 2, 2, 16}));
    Add(kRecContinuation, Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    Add(kRecColours, U32s({1, 1}));
    // a mask whose data is cut short by another record: skipped
    Add(kRecSelectionMask, U32s({0, 0, 4, 4}));
    Add(kRecContinuation, Bytes({255, 255}));
    Add(kRecColours, U32s({2, 2}));
    // sizes that overflow any allocation, with no data behind them
    Add(kRecSelectionMask, U32s({0, 0, 0x7FFFFFFF, 0x7FFFFFFF}));
    Add(kRecColours, U32s({3, 3}));
    Add(kRecPlacedImage, U32s({0, 0, 0x7FFFFFFF, 2, 32}));
    Add(kRecColours, U32s({4, 4}));
    Add(kRecSourceBitmap, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    Add(kRecColours, U32s({5, 5}));
    // the chain ends inside a source bitmap's data: the lesson ends there
    Add(kRecSourceBitmap, Bytes({2, 0, 2, 0}));
    Add(kRecContinuation, Bytes({1, 2, 3}));
    // (a source bitmap record that is skipped still drops the old picture: its owner is told)
    EXPECT_EQ(Play(), (std::vector<std::string>{"colours 1 1", "colours 2 2", "colours 3 3", "colours 4 4",
                                                "source bitmap none", "colours 5 5"}));
    EXPECT_EQ(doc->current->props.x, 0);
    EXPECT_EQ(CanUndo(doc), 0);
}

TEST_F(PlayerTest, MasksAndSourceBitmapsAreHandedOverWhole)
{
    Blank(60, 40);
    Add(kRecSelectionMask, U32s({3, 4, 2, 3}));
    Add(kRecContinuation, Bytes({200, 1, 1}));
    Add(kRecContinuation, Bytes({1, 1, 1}));
    Add(kRecSelectionMask, U32s({0, 0, 0, 5}));
    Add(kRecSourceBitmap, Bytes({1, 0, 1, 0}));
    Add(kRecContinuation, Bytes({1, 2, 3, 0}));
    Add(kRecSourceBitmap, Bytes({0, 0, 0, 0}));
    EXPECT_EQ(Play(), (std::vector<std::string>{"source bitmap 1x1", "source bitmap none"}));
    // the selection was set from the mask and then removed again
    EXPECT_FALSE(HasSelection(CurrentDocument()));
    ASSERT_EQ(Undo(CurrentDocument()), 1);
    const Selection* s = CurrentDocument()->selection;
    ASSERT_TRUE(s && s->mask);
    EXPECT_EQ(s->x, 3);
    EXPECT_EQ(s->w, 2);
    EXPECT_EQ(s->h, 3);
    EXPECT_EQ(s->mask[0], 200);
    EXPECT_EQ(s->mask[1], 1);
}

TEST_F(PlayerTest, OlderLessonsPlayTheirOwnRecords)
{
    Blank(60, 40);
    Add(kOldPointer, U32s({kMsgLeftDown, 8, PackPosition(3, 4)}));
    Add(kOldPointer, U32s({kMsgLeftUp, 0, PackPosition(3, 4)}));
    Add(kOldKeystroke, U32s({0, 'q', 0}));
    Add(kOldNothing, {});
    Add(kOldStrength, U32s({300}));
    const double size = 12.5, tooLarge = 40.0;
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &size, 8);
    Add(kOldBrushSize, bytes);
    std::memcpy(bytes.data(), &tooLarge, 8);
    Add(kOldBrushSize, bytes);
    Add(kOldColours, U32s({6, 7}));
    Add(kOldTool, U32s({101}));
    Add(kOldPaper, U32s({35}));
    Add(kOldPaper, U32s({static_cast<uint32_t>(-35)}));
    EXPECT_EQ(Play(), (std::vector<std::string>{"pointer 513 8 3 4", "pointer 514 0 3 4", "key 113", "strength 256",
                                                "reselect", "size 12", "colours 6 7", "reselect", "old tool 101",
                                                "paper number 3", "paper number -3"}));
}

TEST_F(PlayerTest, SpeedIsAWaitBeforeEveryPointerEvent)
{
    static std::vector<uint32_t> waits;
    waits.clear();
    Blank(60, 40);
    Add(kRecPointer, U32s({kMsgMove, 0}));
    Add(kRecColours, U32s({1, 1}));
    Add(kRecPointer, U32s({kMsgMove, 0}));
    Player p;
    p.chain = chain;
    p.delay = [](uint32_t ms) {
        waits.push_back(ms);
        SetPlaybackSpeed(75);   // the slider moves during playback
        return true;
    };
    SetPlaybackSpeed(0);
    RunPlayer(p, nullptr);
    EXPECT_EQ(waits, (std::vector<uint32_t>{100, 25}));
    SetPlaybackSpeed(100);
    waits.clear();
    p.cursor = nullptr;
    RunPlayer(p, nullptr);
    EXPECT_TRUE(waits.empty());
}

}  // namespace
