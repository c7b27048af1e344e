#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "raster/bmp_file.h"
#include "scratch_folder.h"
#include "document/document_hooks.h"
#include "paint/stamp.h"
#include "select/effect_strips.h"

namespace {

// A strip of `frames` frames of side `side`, the lower half of frame f filled with the colour f + 1
// (opaque), the upper half transparent.
Bitmap* Strip(int frames, int32_t side)
{
    Bitmap* b = NewRGBAPic(frames * side, side);
    for (int f = 0; f < frames; ++f)
        FillArgb(b, f * side, side / 2, side, side - side / 2, 0xFF000000u | static_cast<uint32_t>(f + 1));
    return b;
}

class EffectStrips : public ::testing::Test {
protected:
    // 25 effects e00.mgc .. e24.mgc with i + 1 frames of 4 × 4 (at most 12); e07 is damaged.
    std::vector<std::string> Files()
    {
        std::vector<std::string> files;
        for (int i = 0; i < 25; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "e%02d.mgc", i);
            files.push_back(dir.File(name));
            if (i == 7) {
                dir.Write(name, "BM not a picture");
                continue;
            }
            Bitmap* b = Strip(std::min(i + 1, 12), 4);
            EXPECT_TRUE(PT_PutBITMAPFile(b, files.back().c_str()));
            DeletePic(b);
        }
        return files;
    }
    void TearDown() override { ReleaseEffectBrowser(&browser); }

    ScratchFolder dir;
    EffectBrowser browser;
};

TEST_F(EffectStrips, PagesMoveByTenOrThePlacesAndTheLastPageEndsWithTheLastFile)
{
    const std::vector<std::string> files = Files();
    browser.slotCount = 10;
    ShowEffectPage(&browser, files, 0);
    EXPECT_EQ(browser.slots[0].path, files[0]);
    EXPECT_EQ(browser.slots[9].path, files[9]);
    EXPECT_EQ(browser.slots[7].path, files[7]);   // the damaged file keeps its place, empty
    EXPECT_EQ(browser.slots[7].thumbnail, nullptr);
    ASSERT_NE(browser.slots[6].thumbnail, nullptr);
    EXPECT_EQ(browser.slots[6].thumbnail->width, kEffectThumbSide);
    EXPECT_EQ(Argb(browser.slots[6].thumbnail, 20, 30), 0xFF000001u);   // the first frame
    EXPECT_EQ(Argb(browser.slots[6].thumbnail, 20, 10) >> 24, 0u);     // with its alpha

    const int firsts[] = {10, 15, 15};
    for (int expected : firsts) {
        NextEffectPage(&browser, files);
        EXPECT_EQ(browser.first, expected);
        EXPECT_EQ(browser.slots[0].path, files[static_cast<size_t>(expected)]);
        EXPECT_EQ(browser.slots[9].path, files[static_cast<size_t>(expected) + 9]);
    }
    EXPECT_EQ(NextEffectPage(&browser, files), 0);
    EXPECT_EQ(PreviousEffectPage(&browser, files), 1);
    EXPECT_EQ(browser.first, 5);
    EXPECT_EQ(PreviousEffectPage(&browser, files), 1);
    EXPECT_EQ(PreviousEffectPage(&browser, files), 0);
    EXPECT_EQ(browser.first, 0);

    // A narrow panel has fewer places, and its pages hold as many, so no effect is stepped over; a
    // short folder shows what there is.
    browser.slotCount = 3;
    ShowEffectPage(&browser, files, 0);
    EXPECT_EQ(browser.slots[2].path, files[2]);
    EXPECT_TRUE(browser.slots[3].path.empty());
    NextEffectPage(&browser, files);
    EXPECT_EQ(browser.slots[0].path, files[3]);
    ShowEffectPage(&browser, files, 21);
    NextEffectPage(&browser, files);
    EXPECT_EQ(browser.first, 22);
    EXPECT_EQ(browser.slots[2].path, files[24]);
    PreviousEffectPage(&browser, files);
    EXPECT_EQ(browser.first, 19);
    browser.slotCount = 10;
    const std::vector<std::string> few(files.begin(), files.begin() + 4);
    NextEffectPage(&browser, few);
    EXPECT_EQ(browser.first, 0);
    ShowEffectPage(&browser, {}, 0);
    EXPECT_TRUE(browser.slots[0].path.empty());
}

// A chosen effect as the engine prints it: scaled for the brush size, frame after frame.
TEST_F(EffectStrips, ChosenStripIsScaledForTheBrushAndPrintsItsFramesInTurn)
{
    Bitmap* strip = Strip(3, 74);
    ASSERT_EQ(paint::SetStampPicture(strip, EffectFrameCount(strip)), 1);
    DeletePic(strip);
    EXPECT_EQ(paint::ScaleStamp(32), 74);
    EXPECT_EQ(paint::ScaleStamp(0), 10);

    ResetDocumentHooks();
    SetNewDocumentDefaults(40, 40, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    Layer* layer = doc->current;
    std::vector<uint32_t> printed;
    for (int dab = 0; dab < 4; ++dab) {
        paint::StampRoutine(doc, layer, 20, 20);
        printed.push_back(Argb(layer->pixels, 18, 22));
    }
    EXPECT_EQ(printed, (std::vector<uint32_t>{0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000001u}));
    // the frames' transparent upper half left the white background as it was
    EXPECT_EQ(Argb(layer->pixels, 18, 16), 0xFFFFFFFFu);
    CloseDocument(doc);
    paint::ReleaseStamp();
}

}  // namespace
