/*
 * Checks the recent-file list and the brush presets against their fixed-size binary files. Record
 * builds each recent-file record in zeros, folder at offset 0 and name at kMaxPath, and the tests
 * check loading, cutting of unterminated fields, the six-entry limit with newest first and
 * case-blind duplicates, and byte-exact saving. The brush tests encode presets with
 * EncodeBrushPreset and mix good, damaged and short records in one file. They check that loading
 * keeps good records and gives defaults elsewhere, and that saving and reloading round-trips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/brush_presets.h"
#include "app/recent_files.h"
#include "../common/scratch_folder.h"

namespace {

std::string Record(const std::string& folder, const std::string& name)
{
    // Starts as kRecentRecordSize zero bytes so each field is terminated and unused bytes are
    // zero, which the byte-exact comparison of a saved record relies on.
    std::string r(app::kRecentRecordSize, '\0');
    r.replace(0, folder.size(), folder);
    // The name field starts at kMaxPath, right after the folder field.
    r.replace(app::kMaxPath, name.size(), name);
    return r;
}

// prefix, number, suffix; appended in order, since "literal" + std::string makes GCC 12 at -O3 warn
// of an overlapping copy
std::string Numbered(const char* prefix, int i, const char* suffix = "")
{
    return std::string(prefix).append(std::to_string(i)).append(suffix);
}

TEST(RecentFiles, ReadsAtMostSixRecordsAndStopsAtAShortOne)
{
    ScratchFolder dir;
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += Record(Numbered("C:\\art", i), Numbered("p", i, ".vkd"));
    dir.Write("MRUSYS.DAT", seven);
    app::RecentFiles list;
    EXPECT_EQ(app::LoadRecentFiles(dir.File("MRUSYS.DAT").c_str(), &list), 6);
    EXPECT_EQ(list.count, 6);
    EXPECT_STREQ(list.folder[0], "C:\\art0");
    EXPECT_STREQ(list.name[5], "p5.vkd");

    // The second record is cut to 519 bytes; the count of 1 shows a partial record is dropped, not
    // read in part.
    dir.Write("MRUSYS.DAT", Record("C:\\a", "one.vkd") + Record("C:\\b", "two.vkd").substr(0, 519));
    EXPECT_EQ(app::LoadRecentFiles(dir.File("MRUSYS.DAT").c_str(), &list), 1);
    EXPECT_STREQ(list.name[0], "one.vkd");

    // A missing file gives 0 and resets count, though list still holds the entries read above.
    EXPECT_EQ(app::LoadRecentFiles(dir.File("missing.dat").c_str(), &list), 0);
    EXPECT_EQ(list.count, 0);
}

TEST(RecentFiles, AFieldWithoutItsTerminatorIsCutAtItsEnd)
{
    ScratchFolder dir;
    // With no zero byte anywhere, each field is cut to kMaxPath - 1 characters so a terminator
    // still fits.
    dir.Write("MRUSYS.DAT", std::string(app::kRecentRecordSize, 'x'));
    app::RecentFiles list;
    ASSERT_EQ(app::LoadRecentFiles(dir.File("MRUSYS.DAT").c_str(), &list), 1);
    EXPECT_EQ(std::strlen(list.folder[0]), size_t(app::kMaxPath - 1));
    EXPECT_EQ(std::strlen(list.name[0]), size_t(app::kMaxPath - 1));
}

TEST(RecentFiles, SavingWritesOneRecordPerEntryAndAddingKeepsTheNewestFirst)
{
    ScratchFolder dir;
    app::RecentFiles list;
    // Eight adds into a six-entry list: p0 and p1 fall off the end and p7 leads.
    for (int i = 0; i < 8; ++i)
        app::AddRecentFile(&list, "C:\\art", Numbered("p", i, ".vkd").c_str());
    EXPECT_EQ(list.count, 6);
    EXPECT_STREQ(list.name[0], "p7.vkd");
    EXPECT_STREQ(list.name[5], "p2.vkd");
    // It matches p4 despite the case, so it moves to the front with its new spelling and count
    // stays 6; p7 down to p5 shift one place, and p3 and p2 keep theirs.
    app::AddRecentFile(&list, "c:\\ART", "P4.VKD");  // the same file, written differently
    EXPECT_EQ(list.count, 6);
    EXPECT_STREQ(list.name[0], "P4.VKD");
    EXPECT_STREQ(list.name[1], "p7.vkd");
    EXPECT_STREQ(list.name[5], "p2.vkd");

    const std::string path = dir.File("MRUSYS.DAT");
    ASSERT_EQ(app::SaveRecentFiles(path.c_str(), list), 1);
    std::string bytes = dir.Read("MRUSYS.DAT");
    // Record 1 must equal Record byte for byte, so the saver pads every field with zeros.
    ASSERT_EQ(bytes.size(), size_t(6 * app::kRecentRecordSize));
    EXPECT_EQ(bytes.substr(app::kRecentRecordSize, app::kRecentRecordSize), Record("C:\\art", "p7.vkd"));
    app::RecentFiles back;
    EXPECT_EQ(app::LoadRecentFiles(path.c_str(), &back), 6);
    EXPECT_STREQ(back.folder[0], "c:\\ART");

    app::RecentFiles empty;
    // An empty list still succeeds and leaves a zero-byte file.
    ASSERT_EQ(app::SaveRecentFiles(path.c_str(), empty), 1);
    EXPECT_EQ(dir.Read("MRUSYS.DAT").size(), 0u);
}

TEST(BrushPresets, MissingRecordsAreGeneratedAndDamagedOnesReplaced)
{
    ScratchFolder dir;
    paint::BrushPreset presets[app::kBrushPresetCount];
    // A missing file reports 0 records read and still fills every slot with its default.
    EXPECT_EQ(app::LoadBrushPresets(dir.File("fp0023.sys").c_str(), presets), 0);
    for (int i = 0; i < app::kBrushPresetCount; ++i)
        EXPECT_EQ(presets[i].size, app::DefaultBrushPreset(i).size);

    paint::BrushPreset custom;
    custom.size = 33.5;
    custom.roundness = 0.25;
    custom.angle = 30;
    custom.blur = 0.5;
    custom.strength = 200;
    // A spare byte is set to show that bytes with no meaning are still carried through encoding
    // and loading.
    custom.spare[3] = 4;
    uint8_t good[paint::kBrushPresetBytes], notANumber[paint::kBrushPresetBytes], tooRound[paint::kBrushPresetBytes];
    paint::EncodeBrushPreset(custom, good);
    paint::BrushPreset bad = custom;
    bad.blur = std::numeric_limits<double>::quiet_NaN();
    paint::EncodeBrushPreset(bad, notANumber);
    bad = custom;
    bad.roundness = 2;
    paint::EncodeBrushPreset(bad, tooRound);
    // little-endian doubles at 0, 8, ...; the strength at 40, the spare bytes kept
    EXPECT_EQ(good[7], 0x40);  // high byte of 33.5
    EXPECT_EQ(good[40], 200);
    EXPECT_EQ(good[47], 4);

    std::string file(reinterpret_cast<char*>(good), sizeof good);
    file += std::string(reinterpret_cast<char*>(notANumber), sizeof notANumber);
    file += std::string(reinterpret_cast<char*>(tooRound), sizeof tooRound);
    file += std::string(reinterpret_cast<char*>(good), 47);  // short: ends reading
    dir.Write("fp0023.sys", file);
    // The count of 3 includes the NaN and too-round records, read even though their contents are
    // replaced.
    EXPECT_EQ(app::LoadBrushPresets(dir.File("fp0023.sys").c_str(), presets), 3);
    EXPECT_EQ(presets[0].size, 33.5);
    EXPECT_EQ(presets[0].strength, 200u);
    EXPECT_EQ(presets[0].spare[3], 4);
    // Slots 1 and 2 held damaged records and slot 3 got nothing but the short tail; all three end
    // as defaults.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(presets[i].size, app::DefaultBrushPreset(i).size) << i;

    ASSERT_EQ(app::SaveBrushPresets(dir.File("fp0023.sys").c_str(), presets), 1);
    EXPECT_EQ(dir.Read("fp0023.sys").size(), size_t(app::kBrushPresetCount * paint::kBrushPresetBytes));
    paint::BrushPreset back[app::kBrushPresetCount];
    // All kBrushPresetCount records load back, including the defaults written in place of the
    // damaged ones.
    EXPECT_EQ(app::LoadBrushPresets(dir.File("fp0023.sys").c_str(), back), app::kBrushPresetCount);
    EXPECT_EQ(back[0].roundness, 0.25);
    EXPECT_EQ(back[0].angle, 30);
}

TEST(BrushPresets, NamesSayWhatTheBrushIs)
{
    struct {
        int index;
        const char* name;
    } cases[] = {{1, "Hard round 6"}, {9, "Soft round 16"}, {13, "Flat 12"}, {17, "Oval 10"}, {19, "Dotted 8"},
                 {21, "Glaze 20"}, {23, "Hard round 1"}};
    // The name comes from the preset alone: BrushPresetName gets only the default for each index,
    // and index 23 reads "Hard round 1".
    for (const auto& c : cases)
        EXPECT_EQ(app::BrushPresetName(app::DefaultBrushPreset(c.index)), c.name);
}

}  // namespace
