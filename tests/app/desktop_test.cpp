/*
 * Tests loading, laying out and drawing the desktop picture. LoadDesktopPicture fills a Desktop,
 * SetDesktopLayout places it within a work area, and DrawDesktop paints it onto a screen bitmap
 * within a clip. Each test gets a fresh 40 x 30 screen, and TearDown frees both the desktop and
 * the screen. Colours are read back one pixel at a time and compared with what BlockSet wrote.
 */
#include "app/desktop.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "document/document_hooks.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "../common/scratch_folder.h"

namespace {

// Packs the pixel's first three bytes, first byte lowest, so the result compares directly with the
// colour values the tests write.
Colour At(const Bitmap* b, int x, int y)
{
    const uint8_t* p = PicPixel(b, x, y);
    return p[0] | p[1] << 8 | p[2] << 16;
}

// A 4 × 2 picture: left half red, right half blue, written as a BMP file.
std::string WritePattern(const ScratchFolder& dir, const char* name)
{
    Bitmap* b = NewRGBPic(4, 2);
    BlockSet(b, 0, 0, 2, 2, 0xFF0000);
    BlockSet(b, 2, 0, 2, 2, 0x0000FF);
    std::string path = dir.File(name);
    EXPECT_EQ(PT_PutBITMAPFile(b, path.c_str()), 1);
    DeletePic(b);
    return path;
}

// The same Desktop is reloaded several times within one test, and TearDown frees only its final
// state.
struct DesktopTest : ::testing::Test {
    void SetUp() override { screen = NewRGBPic(40, 30); }
    void TearDown() override
    {
        app::FreeDesktop(&desktop);
        DeletePic(screen);
    }
    app::Desktop desktop;
    Bitmap* screen = nullptr;
    ScratchFolder dir;
};

TEST_F(DesktopTest, EmptyPathGivesTheForegroundColourAndMissingFilesTheDefaultOrNothing)
{
    // An empty path yields a 5-pixel-wide picture in the given colour, which covers the whole
    // screen once drawn.
    ASSERT_TRUE(app::LoadDesktopPicture(&desktop, "", nullptr, 0x808080));
    EXPECT_EQ(desktop.picture->width, 5);
    app::DrawDesktop(desktop, screen, {0, 0, 40, 30});
    EXPECT_EQ(At(screen, 0, 0), 0x808080u);
    EXPECT_EQ(At(screen, 39, 29), 0x808080u);

    std::string fallback = WritePattern(dir, "backg.pcy");
    ASSERT_TRUE(app::LoadDesktopPicture(&desktop, dir.File("gone.bmp").c_str(), fallback.c_str(), 0));
    EXPECT_EQ(desktop.picture->width, 4);

    // When both the path and the fallback are missing, the load fails, no picture is kept, and
    // drawing shows only kDesktopBackdrop.
    EXPECT_FALSE(app::LoadDesktopPicture(&desktop, dir.File("gone.bmp").c_str(), dir.File("also.bmp").c_str(), 0));
    EXPECT_EQ(desktop.picture, nullptr);
    app::DrawDesktop(desktop, screen, {0, 0, 40, 30});
    EXPECT_EQ(At(screen, 20, 15), app::kDesktopBackdrop);
}

TEST_F(DesktopTest, OtherPictureTypesComeThroughTheImporterAndAFailedImportGivesTheDefault)
{
    // the importer's stand-in takes pictures named *.png and gives 7 x 3
    ResetDocumentHooks();
    // The hooks are reset before and after this test, so the fake importer cannot leak into other
    // tests.
    g_documentHooks.importRaster = [](const char* path) -> Bitmap* {
        const std::string p = path;
        return p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0 ? NewRGBPic(7, 3) : nullptr;
    };
    std::string fallback = WritePattern(dir, "backg.pcy");
    ASSERT_TRUE(app::LoadDesktopPicture(&desktop, dir.File("photo.png").c_str(), fallback.c_str(), 0));
    EXPECT_EQ(desktop.picture->width, 7);
    ASSERT_TRUE(app::LoadDesktopPicture(&desktop, dir.File("photo.jpg").c_str(), fallback.c_str(), 0));
    EXPECT_EQ(desktop.picture->width, 4) << "a picture nobody can read gives the default pattern";
    ResetDocumentHooks();
}

TEST_F(DesktopTest, TheThreeLayouts)
{
    std::string path = WritePattern(dir, "p.bmp");
    ASSERT_TRUE(app::LoadDesktopPicture(&desktop, path.c_str(), nullptr, 0));

    // Tiling repeats the 4 x 2 pattern, so x = 4 wraps to column 0 (red) and x = 39 lands on
    // column 3 (blue).
    app::SetDesktopLayout(&desktop, app::kPaperTiled, {0, 0, 40, 30});
    app::DrawDesktop(desktop, screen, {0, 0, 40, 30});
    EXPECT_EQ(At(screen, 0, 0), 0xFF0000u);
    EXPECT_EQ(At(screen, 2, 0), 0x0000FFu);
    EXPECT_EQ(At(screen, 4, 7), 0xFF0000u);   // repeats from the top-left corner
    EXPECT_EQ(At(screen, 39, 29), 0x0000FFu);

    app::SetDesktopLayout(&desktop, app::kPaperCentred, {0, 0, 40, 30});
    app::DrawDesktop(desktop, screen, {0, 0, 40, 30});
    // Centring gives ((40 - 4) / 2, (30 - 2) / 2) = (18, 14), so the picture covers x 18 to 21 and
    // y 14 to 15.
    EXPECT_EQ(At(screen, 18, 14), 0xFF0000u);  // the picture sits at (18, 14)
    EXPECT_EQ(At(screen, 21, 15), 0x0000FFu);
    EXPECT_EQ(At(screen, 0, 0), app::kDesktopBackdrop);
    EXPECT_EQ(At(screen, 22, 14), app::kDesktopBackdrop);

    // The picture is stretched over the 40-pixel-wide work area, so each colour half becomes 20
    // pixels wide.
    app::SetDesktopLayout(&desktop, app::kPaperStretched, {0, 10, 40, 30});
    app::DrawDesktop(desktop, screen, {0, 0, 40, 30});
    EXPECT_EQ(At(screen, 5, 20), 0xFF0000u);
    EXPECT_EQ(At(screen, 35, 20), 0x0000FFu);
    EXPECT_EQ(At(screen, 5, 5), app::kDesktopBackdrop);  // outside the work area

    // drawing touches nothing outside the clip
    BlockSet(screen, 0, 0, 40, 30, 0x123456);
    // The stretched layout stays in place, so x = 10 inside the clip is red, while x = 9 keeps the
    // colour written just before.
    app::DrawDesktop(desktop, screen, {10, 15, 20, 25});
    EXPECT_EQ(At(screen, 9, 20), 0x123456u);
    EXPECT_EQ(At(screen, 10, 20), 0xFF0000u);
}

}  // namespace
