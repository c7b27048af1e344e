// Scaled replay: a lesson rewritten for a picture of another size keeps its records in place and in
// proportion (positions, brush sizes, placed pictures, selections), paints the same picture at the
// new size, and refuses sizes it cannot honour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "painted_lesson.h"
#include "raster/stretch.h"
#include "tutor/headless_lesson.h"
#include "tutor/scaled_lesson.h"
#include "tutor/tutor_format.h"

namespace {

using namespace tutor;

// Appends a block of the given code, sized to the payload, and copies the bytes into its data. The
// append can return a different chain pointer, so callers must keep the returned one.
unsigned char* Add(unsigned char* chain, int code, std::vector<uint8_t> payload)
{
    chain = PT_AppendBlock(chain, code, static_cast<int>(payload.size()));
    std::copy(payload.begin(), payload.end(), PT_GetDataFromBlk(PT_GetLstBlk(chain)));
    return chain;
}

// Walks the chain from first block to last, adding each code to codes and collecting each payload.
// The block size counts six bytes besides the payload, and those six are dropped.
std::vector<std::vector<uint8_t>> Records(unsigned char* chain, std::vector<int>* codes)
{
    std::vector<std::vector<uint8_t>> out;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        codes->push_back(PT_GetDataTypeFromBlk(b));
        out.emplace_back(PT_GetDataFromBlk(b), PT_GetDataFromBlk(b) + PT_GetDataBlockSize(b) - 6);
    }
    return out;
}

TEST(ScaledLesson, RecordsAreScaledInProportion)
{
    // A 100 × 50 lesson holding one record of each kind the scaling rewrites. Scaling it to 200 ×
    // 100 doubles both axes.
    unsigned char* chain = PT_AllocBlockLink(100, 50);
    // Bytes 4 to 7 hold the point as 16-bit values: x = 10 and y = 0xFFFB, which is -5.
    chain = Add(chain, kRecPointer, {1, 2, 0, 0, 10, 0, 0xFB, 0xFF});   // press at (10, -5)
    chain = Add(chain, kRecBrushSize, {12});
    chain = Add(chain, kRecBrushSize, {40});                             // never applied: left alone
    chain = Add(chain, kRecSourcePoint, {7, 0, 0, 0, 3, 0, 0, 0});
    // a red 2 x 1 picture at (3, 4): one row of 8 bytes
    chain = Add(chain, kRecPlacedImage, {3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 24, 0, 0, 0});
    // One row of two 3-byte pixels with red as the third byte, padded from 6 bytes to 8.
    chain = Add(chain, kRecContinuation, {0, 0, 255, 0, 0, 255, 0, 0});
    // a 2 x 1 selection, left pixel in, right out
    chain = Add(chain, kRecSelectionMask, {1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0});
    chain = Add(chain, kRecContinuation, {255, 0});
    chain = Add(chain, kRecPictureSize, {50, 0, 0, 0, 25, 0, 0, 0});
    chain = Add(chain, 99, {1, 2, 3});                                    // unknown: kept as it is

    std::string error;
    // Scaling to the lesson's own size must give back every code and payload unchanged.
    unsigned char* same = ScaleLesson(chain, 100, 50, &error);
    ASSERT_NE(same, nullptr) << error;
    std::vector<int> codes, sameCodes;
    EXPECT_EQ(Records(same, &sameCodes), Records(chain, &codes));
    EXPECT_EQ(sameCodes, codes);
    PT_FreeBlockLink(same);

    unsigned char* twice = ScaleLesson(chain, 200, 100, &error);
    ASSERT_NE(twice, nullptr) << error;
    // The new chain's header holds the new paper size, 200 × 100.
    EXPECT_EQ(twice[0] | twice[1] << 8, 200);
    EXPECT_EQ(twice[2] | twice[3] << 8, 100);
    std::vector<int> c;
    const auto r = Records(twice, &c);
    ASSERT_EQ(c, (std::vector<int>{kRecPointer, kRecBrushSize, kRecBrushSize, kRecSourcePoint, kRecPlacedImage,
                                   kRecContinuation, kRecSelectionMask, kRecContinuation, kRecPictureSize, 99}));
    // At twice the size, the press moves to (20, -10). The first brush size, 12, becomes 24 while
    // the second, 40, stays. The source point (7, 3) becomes (14, 6).
    EXPECT_EQ(PositionX(Get32(r[0].data() + 4)), 20);
    EXPECT_EQ(PositionY(Get32(r[0].data() + 4)), -10);
    EXPECT_EQ(r[1][0], 24);
    EXPECT_EQ(r[2][0], 40);
    EXPECT_EQ(GetI32(r[3].data()), 14);
    EXPECT_EQ(GetI32(r[3].data() + 4), 6);
    // the picture: at (6, 8), 4 x 2, rows of 12 bytes, all red
    EXPECT_EQ(std::vector<int32_t>({GetI32(r[4].data()), GetI32(r[4].data() + 4), GetI32(r[4].data() + 8),
                                    GetI32(r[4].data() + 12)}),
              (std::vector<int32_t>{6, 8, 4, 2}));
    // 4 × 2 pixels at 3 bytes each make 24 bytes in rows of 12, which need no padding. The red
    // byte at offset 2 of each pixel must be 255.
    ASSERT_EQ(r[5].size(), 24u);
    for (size_t i = 0; i < 24; i += 3)
        EXPECT_EQ(r[5][i + 2], 255) << i;
    // the selection: 4 x 2, the left half in
    EXPECT_EQ(r[7], (std::vector<uint8_t>{255, 255, 0, 0, 255, 255, 0, 0}));
    // The picture size record 50 × 25 doubles to 100 × 50, and the unknown code 99 keeps its
    // bytes.
    EXPECT_EQ(GetI32(r[8].data()), 100);
    EXPECT_EQ(GetI32(r[8].data() + 4), 50);
    EXPECT_EQ(r[9], (std::vector<uint8_t>{1, 2, 3}));
    PT_FreeBlockLink(twice);

    // a big enlargement keeps an applied size applied
    unsigned char* large = ScaleLesson(chain, 1000, 500, &error);
    ASSERT_NE(large, nullptr) << error;
    std::vector<int> lc;
    EXPECT_EQ(Records(large, &lc)[1][0], 31);
    PT_FreeBlockLink(large);
    PT_FreeBlockLink(chain);
}

TEST(ScaledLesson, SizesThatCannotBeHonouredAreRefused)
{
    const struct {
        int w0, h0, w1, h1;
        const char* reason;
    } cases[] = {
        {1, 1, 600, 400, "1 x 1 paper is too far from the 600 x 400 picture"},
        {60000, 60000, 600, 400, "60000 x 60000 paper is too far"},
        {600, 400, 40000, 400, "cannot be painted on"},
        {600, 400, 0, 400, "cannot be painted on"},
        {0, 400, 600, 400, "has no size"},
    };
    // CheckScaling returns an empty string when scaling is possible and a reason otherwise.
    // ScaleLesson must refuse the same sizes by returning nullptr and reporting that very reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string reason = CheckScaling(c.w0, c.h0, c.w1, c.h1);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // Only lessons with a positive width are built as chains. The zero-width case is checked
        // through CheckScaling alone.
        if (c.w0 > 0) {
            unsigned char* chain = PT_AllocBlockLink(c.w0, c.h0);
            std::string error;
            EXPECT_EQ(ScaleLesson(chain, c.w1, c.h1, &error), nullptr);
            EXPECT_EQ(error, reason);
            PT_FreeBlockLink(chain);
        }
    }
    // Doubling the width while halving the height is accepted, so the two axes need not scale
    // alike.
    EXPECT_EQ(CheckScaling(629, 486, 1258, 243), "");
}

// Painted with the engine at 160 x 120 and played scaled onto 320 x 240, then brought back to the
// first size: the same picture, up to the dabs' own resampling.
TEST(ScaledLesson, AScaledLessonPaintsTheSamePictureLarger)
{
    // Naming the folder by process id keeps runs apart, and the folder is removed at the end.
    const auto dir = std::filesystem::temp_directory_path() / ("scaled_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "painted.tur").string();
    ASSERT_TRUE(lessons_test::WritePaintedLesson(path, 160, 120, 20));

    // Plays the painted lesson onto a fresh w × h document, scaling it first when w is not 160. It
    // then shrinks the composite back to 160 × 120 so that both results can be compared byte for
    // byte.
    auto play = [&path](int32_t w, int32_t h) {
        lessons_test::ResetEngine();
        SetNewDocumentDefaults(w, h, 0, "Untitled");
        Document* doc = CreateDocument(nullptr);
        Seekable lesson;
        EXPECT_EQ(OpenHeadlessLesson(path.c_str(), lesson), 1);
        std::string error;
        if (w != 160) {
            EXPECT_EQ(ScaleHeadlessLesson(lesson, w, h, &error), 1) << error;
        }
        PlayUntil(lesson);
        CloseHeadlessLesson(lesson);
        ComposeDocument(doc, nullptr);
        Bitmap* small = NewRGBPic(160, 120);
        BlockStretch(small, 0, 0, 160, 120, doc->composite, 0, 0, w, h);
        CloseDocument(doc);
        return small;
    };
    Bitmap* straight = play(160, 120);
    Bitmap* scaled = play(320, 240);
    Bitmap* blank = NewRGBPic(160, 120);
    std::fill(blank->bits, blank->bits + PicBytes(blank), uint8_t{255});
    // Gives the mean absolute difference per byte over the whole picture.
    auto difference = [](const Bitmap* a, const Bitmap* b) {
        double sum = 0;
        for (size_t i = 0; i < PicBytes(a); ++i)
            sum += std::abs(int(a->bits[i]) - int(b->bits[i]));
        return sum / double(PicBytes(a));
    };
    // A distance over 40 from white shows the lesson paints visibly. The scaled result must then
    // lie within a quarter of that distance from the straight one.
    const double apart = difference(straight, blank), near = difference(straight, scaled);
    EXPECT_GT(apart, 40.0);
    EXPECT_LT(near, apart / 4) << near << " against " << apart;
    DeletePic(straight);
    DeletePic(scaled);
    DeletePic(blank);
    std::filesystem::remove_all(dir);
}

}  // namespace
