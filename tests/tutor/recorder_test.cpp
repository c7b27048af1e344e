// Recording: the records each operation writes, the snapshot, continuation blocks, undo and redo
// cutting and restoring the recording, settings written again after an undo, and memory running out.
#include <gtest/gtest.h>

#include "document/layer_commands.h"
#include "document/tutorial_hooks.h"
#include "raster/bitmap.h"
#include "tutor_fixture.h"

namespace {

using namespace tutor;

// The snapshot that BeginRecording writes has this many records only when no stylus is in use. A
// stylus in use adds one record before the snapshot and one after it, as the snapshot test shows.
constexpr int kSnapshotLength = 6;   // preset, colours, tool, source bitmap, paper, switches

// Each test starts on a blank 200 × 100 document with a recording already begun, so the chain
// opens with the snapshot and every record a test makes lands after it.
class RecorderTest : public TutorTest {
protected:
    Document* doc = nullptr;
    void SetUp() override
    {
        TutorTest::SetUp();
        doc = Blank(200, 100);
        ASSERT_EQ(BeginRecording(200, 100), 1);
    }
    // One stroke as the canvas records it, then its undo record.
    void Stroke(int32_t x, int32_t y)
    {
        // The three pointer events write the press, move and release records. The release is at
        // the move's point, so the stroke spans (x + 5) − x + 1 = 6 by 2 pixels, which is the
        // rectangle the undo record is given.
        g_tutorialHooks.pointerEvent(kMsgLeftDown, x, y);
        g_tutorialHooks.pointerEvent(kMsgMove, x + 5, y + 1);
        g_tutorialHooks.pointerEvent(kMsgLeftUp, x + 5, y + 1);
        // A blank document's layer may have no pixels yet, so they are made and the layer is
        // selected again before PushPaintUndo. That call must return 1, and its undo record ties
        // the recording's position to this stroke.
        if (!doc->current->pixels) {
            doc->current->pixels = NewRGBAPic(200, 100);
            SelectLayer(doc, doc->current);
        }
        ASSERT_EQ(PushPaintUndo(doc, MakeRect(x, y, 6, 2)), 1);
    }
    // Returns the codes after the snapshot by skipping its fixed length. This count is right only
    // while no stylus is in use at BeginRecording.
    std::vector<int> AfterSnapshot() const
    {
        std::vector<int> codes = Codes(Chain());
        return std::vector<int>(codes.begin() + kSnapshotLength, codes.end());
    }
    // Gives the data of the chain's last block, that is, the payload of the newest record.
    const uint8_t* LastPayload() const { return PT_GetDataFromBlk(PT_GetLstBlk(Chain())); }
};

TEST_F(RecorderTest, SnapshotComesFirstInItsOrderAndTheHeaderKeepsThePaper)
{
    // The chain's first four bytes hold the paper width and height as little-endian 16-bit values:
    // 200 is C8 00 and 100 is 64 00.
    EXPECT_EQ(Codes(Chain()), (std::vector<int>{6, 7, 8, 42, 9, 12}));
    EXPECT_EQ(Chain()[0] | Chain()[1] << 8, 200);
    EXPECT_EQ(Chain()[2] | Chain()[3] << 8, 100);
    // Beginning a recording also sets the world's box to the recording state. AbandonRecording
    // ends this first recording so that a second one can begin with the stylus settings.
    EXPECT_EQ(g_world.box, kBoxRecording);
    AbandonRecording();

    // With a stylus in use and the watercolour brush current, the stylus leads and the pair ends.
    g_world.stylusEnabled = g_world.stylusInUse = true;
    // With tool 202 and the stylus in use, code 22 leads with payload 1. Code 18 closes the
    // snapshot, carrying the little-endian ints 3 and 4.
    g_world.tool = 202;
    ASSERT_EQ(BeginRecording(200, 100), 1);
    EXPECT_EQ(Codes(Chain()), (std::vector<int>{22, 6, 7, 8, 42, 9, 12, 18}));
    EXPECT_EQ(Payloads(Chain()).front(), std::string(1, '\1'));
    EXPECT_EQ(Payloads(Chain()).back(), std::string("\3\0\0\0\4\0\0\0", 8));
}

TEST_F(RecorderTest, EveryOperationWritesItsCodeWithItsFixedPayload)
{
    struct Case {
        void (*record)();
        int code;
        std::string payload;
    };
    // Multi-byte values are written little-endian: -3 becomes FD FF, 0x010203 becomes 03 02 01 00,
    // and 50022 (0xC366) becomes 66 C3 00 00. One-byte values are clamped, so pressure 300 gives
    // FF and -4 gives 00. The paper name keeps its first 19 characters and a zero byte.
    const Case cases[] = {
        {[] { g_tutorialHooks.pointerEvent(kMsgLeftDown, -3, 7); }, 2, std::string("\1\2\0\0\xFD\xFF\7\0", 8)},
        {[] { g_tutorialHooks.keystroke('A'); }, 3, std::string("\0\1\0\0A\0\0\0", 8)},
        {[] { g_tutorialHooks.pressure(300); }, 5, "\xFF"},
        {[] { g_tutorialHooks.pressure(-4); }, 5, std::string(1, '\0')},
        {[] { g_tutorialHooks.colours(0x010203, 0x040506); }, 7, std::string("\3\2\1\0\6\5\4\0", 8)},
        {[] { g_tutorialHooks.toolCommand(50022); }, 8, std::string("\x66\xC3\0\0", 4)},
        {[] { g_tutorialHooks.paper("a-very-long-paper-name-indeed"); }, 9,
         std::string("a-very-long-paper-n") + std::string(1, '\0')},
        {[] { g_tutorialHooks.stylusSwitches(1, 1, 0); }, 12, std::string("\3\0\0\0", 4)},
        {[] { g_tutorialHooks.fontStyle(1, 1); }, 13, std::string("\3\0\0\0", 4)},
        {[] { g_tutorialHooks.fontSize(400); }, 14, "\xFF"},
        {[] { g_tutorialHooks.stylusEraser(7); }, 16, std::string("\1\0\0\0", 4)},
        {[] { g_tutorialHooks.sourcePoint(-1, 2); }, 17, std::string("\xFF\xFF\xFF\xFF\2\0\0\0", 8)},
        {[] { g_tutorialHooks.sourceLayer(3); }, 38, std::string(1, '\0')},
        {[] { g_tutorialHooks.toolOptionPair(9, 8); }, 18, std::string("\x09\0\0\0\x08\0\0\0", 8)},
        {[] { g_tutorialHooks.magicTolerance(32); }, 19, std::string(" \0\0\0", 4)},
        {[] { g_tutorialHooks.brushSize(12); }, 20, "\x0C"},
        {[] { g_tutorialHooks.toolStrength(256); }, 21, "\xFF"},
        {[] { g_tutorialHooks.stylusInUse(1); }, 22, "\1"},
        {[] { g_tutorialHooks.layerCommand(kTutorSelectLayer, -1); }, 23, "\xFF"},
        {[] { g_tutorialHooks.layerCommand(kTutorBlendMode, 5); }, 27, "\5"},
        {[] { g_tutorialHooks.moveLayer(2, 0, 1); }, 30, std::string("\2\0\0\0\0\0\0\0\1\0\0\0", 12)},
        {[] { g_tutorialHooks.crop(Rect{1, 2, 3, 4}); }, 31, std::string("\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 16)},
        {[] { g_tutorialHooks.pictureSize(640, 480); }, 32, std::string("\x80\2\0\0\xE0\1\0\0", 8)},
        {[] { g_tutorialHooks.layerOffset(-2, 3); }, 36, std::string("\xFE\xFF\xFF\xFF\3\0\0\0", 8)},
        {[] { g_tutorialHooks.layerOption(9); }, 39, "\7"},
        {[] { g_tutorialHooks.pictureTransform(kTutorRotate90); }, 43, std::string("\3\0\0\0", 4)},
    };
    // Records pile up across cases, so each check reads only the newest block. FixedPayloadSize
    // must agree with the length that was actually written.
    for (const Case& c : cases) {
        c.record();
        unsigned char* last = PT_GetLstBlk(Chain());
        EXPECT_EQ(PT_GetDataTypeFromBlk(last), c.code);
        EXPECT_EQ(Payloads(Chain()).back(), c.payload) << "code " << c.code;
        EXPECT_EQ(FixedPayloadSize(c.code), static_cast<int>(c.payload.size())) << "code " << c.code;
    }
}

TEST_F(RecorderTest, NothingIsWrittenWhileNotRecordingNorWithTheSelectionTools)
{
    // While tool 211 is current, a press writes nothing. Once recording is off, colours and moves
    // write nothing whatever the tool is.
    const size_t before = Codes(Chain()).size();
    g_world.tool = 211;
    g_tutorialHooks.pointerEvent(kMsgLeftDown, 1, 1);
    EXPECT_EQ(Codes(Chain()).size(), before);
    g_world.tool = 201;
    TheSession().recording = false;
    g_tutorialHooks.colours(1, 2);
    g_tutorialHooks.pointerEvent(kMsgMove, 1, 1);
    EXPECT_EQ(Codes(Chain()).size(), before);
}

TEST_F(RecorderTest, BulkDataIsCutIntoBlocksOf65500AndOneForTheRest)
{
    struct Case {
        int32_t w, h;
        int bits;
        std::vector<int> blocks;
    };
    // 100 × 100 at 24 bits is 300 × 100 = 30,000 bytes, one block. 400 × 300 is 1,200 × 300 =
    // 360,000 = 5 × 65,500 + 32,500. 655 × 50 at 32 bits is 2,620 × 50 = 131,000, exactly two full
    // blocks with no empty third one.
    const Case images[] = {
        {100, 100, 24, {30000}},                                      // rows of 300 bytes
        {400, 300, 24, {65500, 65500, 65500, 65500, 65500, 32500}},   // 360,000 bytes
        {655, 50, 32, {65500, 65500}},                                // exactly 131,000 bytes
    };
    for (const Case& c : images) {
        Bitmap* picture = NewPic(c.w, c.h, c.bits);
        // The bytes are filled with i × 7 modulo 256, so the reassembled data can be compared byte
        // for byte with the source.
        for (size_t i = 0; i < PicBytes(picture); ++i)
            picture->bits[i] = static_cast<uint8_t>(i * 7);
        const size_t first = Codes(Chain()).size();
        g_tutorialHooks.placedImage(5, -6, picture);
        const std::vector<std::string> payloads = Payloads(Chain());
        const std::vector<int> codes = Codes(Chain());
        ASSERT_EQ(codes[first], 34);
        // The 34 record opens with the position (5, -6), the width and the height as 32-bit
        // values, then the bit depth and a zero byte. Only these first 18 bytes are compared.
        EXPECT_EQ(payloads[first].substr(0, 18),
                  std::string("\5\0\0\0\xFA\xFF\xFF\xFF", 8) + std::string(reinterpret_cast<const char*>(&c.w), 4) +
                      std::string(reinterpret_cast<const char*>(&c.h), 4) + std::string(1, char(c.bits)) +
                      std::string(1, '\0'));
        std::vector<int> sizes;
        std::string data;
        // Every record after the 34 must be a continuation (35), and their payloads joined in
        // order must equal the picture's bytes.
        for (size_t i = first + 1; i < codes.size(); ++i) {
            EXPECT_EQ(codes[i], 35);
            sizes.push_back(static_cast<int>(payloads[i].size()));
            data += payloads[i];
        }
        EXPECT_EQ(sizes, c.blocks) << c.w << "x" << c.h;
        EXPECT_EQ(data, std::string(reinterpret_cast<const char*>(picture->bits), PicBytes(picture)));
        DeletePic(picture);
    }

    // A mask of 1000 × 131 is 131,000 coverage bytes; removing the selection writes no data at all.
    std::vector<uint8_t> mask(131000, 200);
    // The two 41 records must bracket exactly two continuations of 65,500 bytes each, and the
    // clearing record carries 16 zero bytes.
    const size_t first = Codes(Chain()).size();
    g_tutorialHooks.selectionMask(1, 2, 1000, 131, mask.data());
    g_tutorialHooks.selectionMask(0, 0, 0, 0, nullptr);
    const std::vector<int> codes = Codes(Chain());
    EXPECT_EQ(std::vector<int>(codes.begin() + static_cast<long>(first), codes.end()),
              (std::vector<int>{41, 35, 35, 41}));
    EXPECT_EQ(Payloads(Chain()).back(), std::string(16, '\0'));
}

TEST_F(RecorderTest, SourceBitmapsAreRecordedAsTwentyFourBitRows)
{
    // The 3 × 2 RGBA pixels are filled 1 to 24, which makes every dropped fourth byte (4, 8, 12
    // and so on) easy to spot in the expected rows.
    Bitmap* picture = NewRGBAPic(3, 2);
    for (size_t i = 0; i < PicBytes(picture); ++i)
        picture->bits[i] = static_cast<uint8_t>(i + 1);
    g_tutorialHooks.sourceBitmap(picture);
    g_tutorialHooks.sourceBitmap(nullptr);
    const std::vector<std::string> p = Payloads(Chain());
    const std::vector<int> codes = Codes(Chain());
    // A bitmap writes a 42 record with its size, then its rows as one 35 block. Clearing it writes
    // a 42 record with four zero bytes and no data.
    ASSERT_EQ(std::vector<int>(codes.end() - 3, codes.end()), (std::vector<int>{42, 35, 42}));
    // Width 3 and height 2, as little-endian 16-bit values.
    EXPECT_EQ(p[p.size() - 3], std::string("\3\0\2\0", 4));
    // Each row: three pixels of blue, green, red, padded to 12 bytes.
    const std::string rows("\1\2\3\5\6\7\x09\x0A\x0B\0\0\0\x0D\x0E\x0F\x11\x12\x13\x15\x16\x17\0\0\0", 24);
    EXPECT_EQ(p[p.size() - 2], rows);
    EXPECT_EQ(p.back(), std::string(4, '\0'));
    DeletePic(picture);
}

TEST_F(RecorderTest, UndoCutsTheRecordingAndRedoBringsItBackByteForByte)
{
    Stroke(10, 10);
    // The chain after the first stroke is the point that the two undos must cut back to.
    const std::vector<std::string> oneStroke = Payloads(Chain());
    ASSERT_EQ(NewLayerCommand(doc), 1);   // records 24, then its undo record
    Stroke(20, 20);
    const std::vector<std::string> all = Payloads(Chain());
    const std::vector<int> allCodes = Codes(Chain());

    // Each Undo cuts the chain back to where the undone step's records began, so two undos leave
    // exactly the first stroke's payloads.
    ASSERT_EQ(Undo(doc), 1);   // the second stroke
    ASSERT_EQ(Undo(doc), 1);   // the new layer
    EXPECT_EQ(Payloads(Chain()), oneStroke);
    // Redo restores the cut records, so both codes and payloads must match the full chain, not
    // merely its length.
    ASSERT_EQ(Redo(doc), 1);
    ASSERT_EQ(Redo(doc), 1);
    EXPECT_EQ(Payloads(Chain()), all);
    EXPECT_EQ(Codes(Chain()), allCodes);
}

TEST_F(RecorderTest, AStrokeAfterAnUndoWritesAgainTheSettingsTheUndoCut)
{
    Stroke(10, 10);
    // The world's foreground is made to agree with the recorded colours, so the colours record
    // written again after the cut carries 0x00FF00 as 00 FF 00 00.
    g_world.foreground = 0x00FF00;
    g_tutorialHooks.colours(0x00FF00, 0xFFFFFF);
    g_tutorialHooks.magicTolerance(40);
    Stroke(20, 20);
    ASSERT_EQ(Undo(doc), 1);   // the second stroke alone: its records begin at its press
    // Undoing the second stroke cuts at its press, which leaves the tolerance (19), written just
    // before that press, as the newest record.
    EXPECT_EQ(Codes(Chain()).back(), 19);
    ASSERT_EQ(Undo(doc), 1);   // the first stroke, and with it the colours and the tolerance
    const size_t cutAt = Codes(Chain()).size();
    // Undoing the first stroke cuts right after the snapshot, which drops the colours and
    // tolerance written after it.
    EXPECT_EQ(cutAt, static_cast<size_t>(kSnapshotLength));

    // The new stroke first writes the colours record (7) again, then its three pointer records.
    // New work leaves nothing to redo.
    Stroke(30, 30);
    const std::vector<int> codes = Codes(Chain());
    // the colours come back before the new stroke; the tolerance is no tracked setting
    EXPECT_EQ(std::vector<int>(codes.begin() + static_cast<long>(cutAt), codes.end()),
              (std::vector<int>{7, 2, 2, 2}));
    EXPECT_EQ(Payloads(Chain())[cutAt], std::string("\0\xFF\0\0\xFF\xFF\xFF\0", 8));
    EXPECT_EQ(CanRedo(doc), 0);
}

TEST_F(RecorderTest, ASettingChangedAfterAnUndoEndsTheRedoInsteadOfOverwritingIt)
{
    Stroke(10, 10);
    g_tutorialHooks.paper("rough");
    g_world.paper = "rough";
    Stroke(20, 20);
    // Only the second stroke is undone, so the cut is at its press and the paper record (9)
    // written before it stays.
    ASSERT_EQ(Undo(doc), 1);
    g_tutorialHooks.brushSize(4);   // overwrites the cut records: they can never come back
    EXPECT_EQ(CanRedo(doc), 0);
    const std::vector<int> codes = Codes(Chain());
    // The size record (20) lands directly after the kept paper record.
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()), (std::vector<int>{9, 20}));
}

TEST_F(RecorderTest, RunningOutOfMemoryTellsAndAbandonsTheRecording)
{
    // The counter is a static because the lambda captures nothing. It lets two appends through and
    // fails every later one, so appending fails during the stroke.
    static int appendsLeft;
    appendsLeft = 2;
    SetAppendFunction([](unsigned char* chain, int type, int size) -> unsigned char* {
        return appendsLeft-- > 0 ? PT_AppendBlock(chain, type, size) : nullptr;
    });
    Stroke(10, 10);
    // The failure turns recording off, leaves no chain, returns the box to idle and posts a single
    // warning.
    EXPECT_FALSE(TheSession().recording);
    EXPECT_EQ(Chain(), nullptr);
    EXPECT_EQ(g_world.box, kBoxIdle);
    EXPECT_EQ(g_world.messages, (std::vector<std::string>{"WARNING: Memory not enough! System unstable now."}));
    // painting goes on: the stroke's undo record is there, without tutorial positions
    EXPECT_EQ(CanUndo(doc), 1);
    g_tutorialHooks.colours(1, 2);   // nothing to record into, nothing happens
    EXPECT_EQ(g_world.messages.size(), 1u);
}

}  // namespace
