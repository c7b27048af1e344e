// Saving recordings: the first free km%d.tur of the tutorial folder, the thumbnail beside it, and
// older lessons told apart from current ones.
#include <gtest/gtest.h>

#include "common/scratch_folder.h"
#include "document/compose.h"
#include "raster/bmp_file.h"
#include "tutor/old_lessons.h"
#include "tutor/tutorial_files.h"
#include "tutor_fixture.h"

namespace {

using namespace tutor;

class FilesTest : public TutorTest {
protected:
    ScratchFolder folder;
    void SetUp() override
    {
        TutorTest::SetUp();
        SetProgramFolder(folder.Path().c_str());
        std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "glib" / "tutor");
    }
    void TearDown() override
    {
        SetProgramFolder(nullptr);
        TutorTest::TearDown();
    }
    std::string Record(int32_t w, int32_t h)
    {
        Blank(w, h);
        EXPECT_EQ(BeginRecording(w, h), 1);
        return SaveRecording();
    }
};

TEST_F(FilesTest, RecordingsTakeTheFirstFreeNumberWithAThumbnailBeside)
{
    folder.Write("glib/tutor/km1.tur", "x");
    folder.Write("glib/tutor/km2.tur", "x");
    const std::string path = Record(1000, 400);
    EXPECT_EQ(path, folder.Path() + "\\glib\\tutor\\km3.tur");
    EXPECT_FALSE(TheSession().recording);
    EXPECT_EQ(Chain(), nullptr);
    EXPECT_EQ(g_world.box, kBoxIdle);

    unsigned char* chain = PT_ReadBlockLink(folder.File("glib/tutor/km3.tur").c_str());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(Codes(chain), (std::vector<int>{6, 7, 8, 42, 9, 12}));
    PT_FreeBlockLink(chain);
    Bitmap* thumb = PT_GetBITMAPFile(folder.File("glib/tutor/km3.thm").c_str());
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->width, 60);
    EXPECT_EQ(thumb->height, 24);
    EXPECT_EQ(Rgb(thumb, 30, 12), 0xFFFFFFu);   // the white paper
    DeletePic(thumb);

    folder.Remove("glib/tutor/km1.tur");
    EXPECT_EQ(Record(300, 600), folder.Path() + "\\glib\\tutor\\km1.tur");
    thumb = PT_GetBITMAPFile(folder.File("glib/tutor/km1.thm").c_str());
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->width, 30);
    EXPECT_EQ(thumb->height, 60);
    DeletePic(thumb);
}

TEST_F(FilesTest, AFolderThatCannotTakeTheFileLeavesNothingAndTellsNothing)
{
    SetProgramFolder((folder.Path() + "/missing").c_str());
    EXPECT_EQ(Record(20, 20), "");
    EXPECT_EQ(Chain(), nullptr);
    EXPECT_TRUE(g_world.messages.empty());
}

TEST_F(FilesTest, ThumbnailSizesKeepTheLongerSideAtSixty)
{
    const int32_t cases[][4] = {{1000, 400, 60, 24}, {300, 600, 30, 60}, {60, 60, 60, 60}, {5000, 20, 60, 1}};
    for (const auto& c : cases) {
        int32_t w = 0, h = 0;
        ThumbnailSize(c[0], c[1], &w, &h);
        EXPECT_EQ(w, c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(h, c[3]) << c[0] << "x" << c[1];
    }
}

TEST_F(FilesTest, OlderLessonsAreChainsThatBeginWithAnOlderRecord)
{
    const std::string older = folder.File("old.tur"), current = folder.File("new.tur");
    unsigned char* chain = PT_AllocBlockLink(629, 486);
    chain = Add(chain, kOldColours, U32s({1, 2}));
    ASSERT_EQ(PT_WriteBlockLink(chain, older.c_str()), 1);
    PT_FreeBlockLink(chain);
    chain = PT_AllocBlockLink(10, 10);
    chain = Add(chain, kRecColours, U32s({1, 2}));
    chain = Add(chain, kOldColours, U32s({1, 2}));
    ASSERT_EQ(PT_WriteBlockLink(chain, current.c_str()), 1);
    PT_FreeBlockLink(chain);

    chain = ReadOldLesson(older.c_str());
    ASSERT_NE(chain, nullptr);
    PT_FreeBlockLink(chain);
    EXPECT_EQ(ReadOldLesson(current.c_str()), nullptr);
    EXPECT_EQ(ReadOldLesson(folder.File("none.tur").c_str()), nullptr);
}

}  // namespace
