// Timelapses of a lesson painted with the real engine, decoded frame by frame with giflib: the frame
// count and size asked for, every frame with its own palette, the last frame the played picture after
// the same palette reduction, the finished picture first when asked, the crop; options that cannot
// work are refused with their reason and no file.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/compose.h"
#include "document/document.h"
#include "painted_lesson.h"
#include "raster/block_ops.h"
#include "tutor/headless_lesson.h"
#include "tutor/timelapse.h"

namespace {

using namespace tutor;

constexpr int32_t kW = 200, kH = 150;
constexpr int kStrokes = 24;

// A decoded animation: its screen and each frame's colours (0x00RRGGBB, rows top-down) and delay.
struct Animation {
    int width = 0, height = 0;
    std::vector<std::vector<uint32_t>> frames;
    std::vector<int> delays;
    bool ownPalettes = true;
    bool loops = false;
};

Animation Decode(const std::string& path)
{
    Animation a;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return a;
    if (DGifSlurp(gif) == GIF_OK) {
        a.width = gif->SWidth;
        a.height = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& im = gif->SavedImages[i];
            const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
            a.ownPalettes = a.ownPalettes && im.ImageDesc.ColorMap;
            std::vector<uint32_t> colours;
            for (int p = 0; p < im.ImageDesc.Width * im.ImageDesc.Height; ++p) {
                const GifColorType c = map->Colors[im.RasterBits[p]];
                colours.push_back(uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue);
            }
            a.frames.push_back(std::move(colours));
            GraphicsControlBlock gcb;
            a.delays.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : -1);
        }
        // the looping block comes before the first frame, which giflib files under that frame
        const SavedImage* first = gif->ImageCount ? &gif->SavedImages[0] : nullptr;
        for (int e = 0; first && e < first->ExtensionBlockCount; ++e)
            if (first->ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE)
                a.loops = true;
    }
    DGifCloseFile(gif, &error);
    return a;
}

// The colours of a picture reduced as the frames are.
std::vector<uint32_t> Reduced(const Bitmap* picture)
{
    IndexedPicture indexed;
    EXPECT_TRUE(ReduceFrame(picture, &indexed));
    std::vector<uint32_t> colours;
    for (uint8_t i : indexed.indices)
        colours.push_back(indexed.palette[i]);
    return colours;
}

class Timelapse : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::filesystem::temp_directory_path() / ("timelapse_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        lesson_ = (dir_ / "painted.tur").string();
        ASSERT_TRUE(lessons_test::WritePaintedLesson(lesson_, kW, kH, kStrokes));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    void SetUp() override { lessons_test::ResetEngine(); }
    void TearDown() override
    {
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
    }

    // The lesson played straight to its end: the composite (the caller deletes it).
    static Bitmap* Played()
    {
        SetNewDocumentDefaults(kW, kH, 0, "Untitled");
        Document* doc = CreateDocument(nullptr);
        Seekable lesson;
        EXPECT_EQ(OpenHeadlessLesson(lesson_.c_str(), lesson), 1);
        PlayUntil(lesson);
        CloseHeadlessLesson(lesson);
        ComposeDocument(doc, nullptr);
        Bitmap* copy = NewRGBPic(kW, kH);
        BlockBlockCopy(copy, 0, 0, kW, kH, doc->composite, 0, 0);
        CloseDocument(doc);
        return copy;
    }

    static inline std::filesystem::path dir_;
    static inline std::string lesson_;
};

TEST_F(Timelapse, FramesOfTheSizeAskedTheLastOneThePlayedPicture)
{
    // the user's own document is left alone
    SetNewDocumentDefaults(50, 40, 0, "Mine");
    Document* mine = CreateDocument(nullptr);
    const std::string gif = (dir_ / "full.gif").string();
    TimelapseOptions o;
    o.frames = 9;
    o.fps = 20;
    o.holdMillis = 3000;
    std::string error;
    ASSERT_EQ(RenderTimelapse(lesson_.c_str(), gif.c_str(), o, &error), 1) << error;
    EXPECT_EQ(CurrentDocument(), mine);
    EXPECT_EQ(OpenDocumentCount(), 1);
    CloseDocument(mine);

    const Animation a = Decode(gif);
    ASSERT_EQ(a.frames.size(), 9u);
    EXPECT_EQ(a.width, kW);
    EXPECT_EQ(a.height, kH);
    EXPECT_TRUE(a.ownPalettes);
    EXPECT_TRUE(a.loops);
    EXPECT_EQ(a.delays.front(), 5);
    EXPECT_EQ(a.delays.back(), 300);
    // the first frame is the blank paper, the picture grows from there
    EXPECT_EQ(a.frames.front(), std::vector<uint32_t>(kW * kH, 0xFFFFFF));
    EXPECT_NE(a.frames[4], a.frames.front());
    Bitmap* played = Played();
    EXPECT_EQ(a.frames.back(), Reduced(played));
    DeletePic(played);
}

TEST_F(Timelapse, FinishedPictureFirstScaledAndCropped)
{
    const std::string gif = (dir_ / "small.gif").string();
    const struct {
        const char* name;
        TimelapseOptions o;
        int frames, width, height;
    } cases[] = {
        // every 5 strokes of 24: positions 0, 5, ... 24 -> 6 frames, and the finished one first
        {"speed, final first, scaled", {.strokesPerFrame = 5, .width = 100, .finalFirst = true}, 7, 100, 75},
        {"crop", {.frames = 3, .crop = true, .cropRect = MakeRect(150, 100, 100, 100)}, 3, 50, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_EQ(RenderTimelapse(lesson_.c_str(), gif.c_str(), c.o, &error), 1) << error;
        const Animation a = Decode(gif);
        ASSERT_EQ(a.frames.size(), static_cast<size_t>(c.frames));
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        if (c.o.finalFirst) {
            EXPECT_EQ(a.frames.front(), a.frames.back());
            EXPECT_EQ(a.delays.front(), 200);
            EXPECT_NE(a.frames[1], a.frames.back());
        }
    }
}

TEST_F(Timelapse, UnusableOptionsAreRefusedWithTheirReason)
{
    const std::string gif = (dir_ / "refused.gif").string();
    const struct {
        TimelapseOptions o;
        const char* reason;
    } cases[] = {
        {{.crop = true, .cropRect = MakeRect(300, 10, 50, 50)}, "outside the 200 x 150 picture"},
        {{.crop = true, .cropRect = MakeRect(-80, -80, 50, 50)}, "outside"},
        {{.frames = 3, .strokesPerFrame = 2}, "give one of them"},
        {{.fps = 0}, "--fps"},
        {{.width = 100000}, "--width"},
        {{.width = 4000, .crop = true, .cropRect = MakeRect(0, 0, 1, 150)}, "smaller --width"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(RenderTimelapse(lesson_.c_str(), gif.c_str(), c.o, &error), 0);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(gif));
    }
    std::string error;
    EXPECT_EQ(RenderTimelapse((dir_ / "none.tur").string().c_str(), gif.c_str(), {}, &error), 0);
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
