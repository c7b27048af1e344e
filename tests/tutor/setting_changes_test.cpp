// The settings overlay's words for each record that changes a setting, silence for the others, and
// the player telling the watcher of every record in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "painted_lesson.h"
#include "paint/tool_ids.h"
#include "tutor/headless_lesson.h"
#include "tutor/setting_changes.h"
#include "tutor/tutor_format.h"

namespace {

using namespace tutor;

// The value is split into 4 little-endian bytes: 0x01020304 gives {04, 03, 02, 01}.
std::vector<uint8_t> U32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// Each case runs one record through DescribeChange and checks the kind and the text it produces.
TEST(SettingChanges, EachSettingIsSaidAsAPainterReadsIt)
{
    // A 48-byte preset record with a double size at offset 0. The size 17.4 is said as "size 17".
    std::vector<uint8_t> preset(48, 0);
    const double size = 17.4;
    std::memcpy(preset.data(), &size, 8);
    // The paper record is a 20-byte, zero-padded name. The all-zero case below is said as "No
    // paper".
    std::vector<uint8_t> paper(20, 0);
    std::memcpy(paper.data(), "paper3.dat", 10);
    const struct {
        int code;
        std::vector<uint8_t> payload;
        SettingChange::Kind kind;
        const char* text;
    } cases[] = {
        {kRecToolCommand, U32(paint::kCmdOilBrush), SettingChange::Tool, "Oil paint brush"},
        {kRecBrushSize, {12}, SettingChange::Size, "Size 12"},
        {kRecPreset, preset, SettingChange::Size, "Preset, size 17"},
        {kRecStrength, {128}, SettingChange::Strength, "Strength 50 %"},
        {kRecColours, {0x30, 0x20, 0x10, 0, 255, 255, 255, 0}, SettingChange::Colour, "#102030"},
        {kRecPaper, paper, SettingChange::Paper, "Paper: paper3.dat"},
        {kRecPaper, std::vector<uint8_t>(20, 0), SettingChange::Paper, "No paper"},
        {kRecStylusSwitches, U32(5), SettingChange::Stylus, "Stylus: size on, opacity off, colour on"},
        {kRecNewLayer, {0}, SettingChange::NewLayer, "New layer"},
        {kRecBlendMode, {4}, SettingChange::BlendMode, "Blend: Screen"},
    };
    // Every case in the table must be described, and with exactly the expected kind and text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SettingChange change;
        ASSERT_TRUE(DescribeChange(c.code, c.payload.data(), static_cast<uint32_t>(c.payload.size()), &change));
        EXPECT_EQ(change.kind, c.kind);
        EXPECT_EQ(change.text, c.text);
    }
    // Beyond the text, the tool change must carry a nonzero tool. The colours change must carry
    // the foreground read from the first 4 bytes as little-endian: 30 20 10 00 gives 0x102030.
    SettingChange tool, colour;
    const auto oil = U32(paint::kCmdOilBrush);
    ASSERT_TRUE(DescribeChange(kRecToolCommand, oil.data(), 4, &tool));
    EXPECT_NE(tool.tool, 0);
    const std::vector<uint8_t> colours = {0x30, 0x20, 0x10, 0, 255, 255, 255, 0};
    ASSERT_TRUE(DescribeChange(kRecColours, colours.data(), 8, &colour));
    EXPECT_EQ(colour.colour, 0x102030u);

    // records that change no setting shown, settings the player skips, damaged and unknown ones
    const struct {
        int code;
        std::vector<uint8_t> payload;
    } silent[] = {
        {kRecPointer, {1, 2, 0, 0, 5, 0, 5, 0}}, {kRecBrushSize, {40}}, {kRecBlendMode, {200}},
        {kRecColours, {1, 2, 3}},                {kRecCaption, {2, 'A', 0}}, {77, {1}},
        {kRecToolCommand, U32(paint::kCmdShapeLine)},
    };
    // None of these records is described: a pointer record, a brush size of 40 and a blend mode of
    // 200 where 12 and 4 were, a 3-byte colours record against the 8 bytes above, a caption, code
    // 77 and the shape-line command.
    for (const auto& c : silent) {
        SettingChange change;
        EXPECT_FALSE(DescribeChange(c.code, c.payload.data(), static_cast<uint32_t>(c.payload.size()), &change))
            << c.code;
    }
}

// Builds a five-record lesson and checks that g_watchRecord hears each record once, in file order.
// A later seek must report only the records it plays past a snapshot, not those it repeats.
TEST(SettingChanges, ThePlayerTellsTheWatcherOfEveryRecordInOrder)
{
    lessons_test::ResetEngine();
    SetNewDocumentDefaults(40, 30, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    // The chain is sized like the 40 x 30 document, and each record gets its code's fixed payload
    // size.
    unsigned char* chain = PT_AllocBlockLink(40, 30);
    const int codes[] = {kRecColours, kRecNewLayer, kRecPointer, kRecPointer, kRecBlendMode};
    const uint8_t press[8] = {1, 2, 0, 0, 5, 0, 5, 0}, release[8] = {2, 2, 0, 0, 5, 0, 5, 0};
    for (int code : codes) {
        const int size = FixedPayloadSize(code);
        chain = PT_AppendBlock(chain, code, size);
        // A pointer record that follows another pointer record gets the release bytes (first byte
        // 2); every other record gets the press bytes. With these codes only the fourth record is
        // a release.
        const bool second = code == kRecPointer && PT_GetFstBlk(chain) != PT_GetLstBlk(chain) &&
                            PT_GetDataTypeFromBlk(PT_GetPreBlk(chain, PT_GetLstBlk(chain))) == kRecPointer;
        std::memcpy(PT_GetDataFromBlk(PT_GetLstBlk(chain)), second ? release : press, static_cast<size_t>(size));
    }
    const std::string path = ::testing::TempDir() + "watched.tur";
    ASSERT_EQ(PT_WriteBlockLink(chain, path.c_str()), 1);
    PT_FreeBlockLink(chain);

    static std::vector<int> seen;
    seen.clear();
    // seen is static so that the captureless lambda can push into it.
    g_watchRecord = [](int code, const uint8_t*, uint32_t) { seen.push_back(code); };
    Seekable lesson;
    ASSERT_EQ(OpenHeadlessLesson(path.c_str(), lesson), 1);
    lesson.store.intervalMicros = 0;   // a snapshot before every record
    PlayUntil(lesson);
    // The first full play reports all five codes in the order they were appended.
    EXPECT_EQ(seen, std::vector<int>(std::begin(codes), std::end(codes)));
    // back to the snapshot at the press: the colours are repeated silently
    seen.clear();
    // Going back to stroke 0 restores a snapshot, and the colours and new-layer records before it
    // are not reported again.
    ASSERT_EQ(SeekTo(lesson, 0), 1);
    EXPECT_EQ(seen, std::vector<int>{});
    // forward from the snapshot after the stroke: only the blend mode is played
    ASSERT_EQ(SeekTo(lesson, 1), 1);
    // Only the blend mode lies past the snapshot taken after the stroke, so it is the single
    // record reported.
    EXPECT_EQ(seen, std::vector<int>{kRecBlendMode});
    CloseHeadlessLesson(lesson);
    // The watcher is set back to a no-op so that later tests do not push into this test's vector.
    g_watchRecord = [](int, const uint8_t*, uint32_t) {};
    CloseDocument(doc);
}

}  // namespace
