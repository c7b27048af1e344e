// Text drawings (white on black) turned into picture pixels and mask coverage.
#include <gtest/gtest.h>

#include "pic_fixture.h"
#include "raster/text_mask.h"

namespace {

// A plain drawing whose grey at (x, y) comes from grey(x, y).
PicPtr Drawn(int32_t w, int32_t h, const std::function<uint8_t(int32_t, int32_t)>& grey)
{
    // The grey is repeated in the red, green and blue bytes, so grey 128 becomes 0x808080.
    return MakePic(w, h, 24, [&](int32_t x, int32_t y) { return grey(x, y) * 0x010101u; });
}

TEST(TextMask, HardEdgesCutAtHalfBrightAndCarryTheOpacity)
{
    // 127 and 128 sit on either side of the half-bright cut: the expectations below give alpha 0
    // for 127 and full alpha for 128. Even the uncovered pixels still take the text colour in
    // their low bytes.
    const uint8_t greys[] = {0, 127, 128, 255};
    PicPtr drawn = Drawn(4, 1, [&](int32_t x, int32_t) { return greys[x]; });
    PicPtr dst(NewRGBAPic(6, 2));
    WritePx(dst.get(), 1, 0, 0xFF00FF00);   // what lay there goes: the text picture is the text alone
    ASSERT_EQ(TextToALPHA(dst.get(), 1, 0, drawn.get(), 0x123456, 255), 1);
    EXPECT_EQ(ReadPx(dst.get(), 1, 0), 0x00123456u);
    EXPECT_EQ(ReadPx(dst.get(), 2, 0), 0x00123456u);
    EXPECT_EQ(ReadPx(dst.get(), 3, 0), 0xFF123456u);
    EXPECT_EQ(ReadPx(dst.get(), 4, 0), 0xFF123456u);
    EXPECT_EQ(ReadPx(dst.get(), 5, 0), 0u) << "beyond the drawing nothing is written";

    // A covered pixel's alpha is the opacity argument, so a second draw at 128 leaves alpha 128
    // where the first left 255.
    ASSERT_EQ(TextToALPHA(dst.get(), 1, 0, drawn.get(), 0x123456, 128), 1);
    EXPECT_EQ(ReadPx(dst.get(), 4, 0) >> 24, 128u);
}

TEST(TextMask, SmoothTextAveragesEachOversampledBlock)
{
    // three blocks side by side: all white, half white, one white pixel
    const int32_t s = kTextOversample;
    // Each s × s block becomes one destination pixel, and its alpha is the block's average
    // brightness, truncated. Eight white pixels out of 16 give 127, and one out of 16 gives 15.
    PicPtr drawn = Drawn(3 * s, s, [&](int32_t x, int32_t y) -> uint8_t {
        if (x < s)
            return 255;
        if (x < 2 * s)
            return y < s / 2 ? 255 : 0;
        return x == 2 * s && y == 0 ? 255 : 0;
    });
    PicPtr dst(NewRGBAPic(3, 1));
    ASSERT_EQ(TextToALPHAAntiA(dst.get(), 0, 0, drawn.get(), 0xFF0000, 255), 1);
    EXPECT_EQ(ReadPx(dst.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ReadPx(dst.get(), 1, 0) >> 24, 127u);
    EXPECT_EQ(ReadPx(dst.get(), 2, 0) >> 24, 15u);
}

TEST(TextMask, ClippedToTheDestinationOnEverySide)
{
    PicPtr drawn = Drawn(5, 5, [](int32_t, int32_t) { return 255; });
    struct Case {
        int32_t x, y;
        // A 5 × 5 drawing on a 4 × 4 picture: at (-3, -3) and at (2, 2) only a 2 × 2 corner lands,
        // at (-10, 0) and (0, 9) nothing does, and at (0, 0) the whole destination is covered.
        int covered;
    } cases[] = {{-3, -3, 4}, {2, 2, 4}, {-10, 0, 0}, {0, 9, 0}, {0, 0, 16}};
    for (const Case& c : cases) {
        PicPtr dst(NewRGBAPic(4, 4));
        ASSERT_EQ(TextToALPHA(dst.get(), c.x, c.y, drawn.get(), 0, 255), 1);
        int covered = 0;
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                covered += ReadPx(dst.get(), x, y) >> 24 == 255;
        EXPECT_EQ(covered, c.covered) << "at " << c.x << ", " << c.y;
    }
}

TEST(TextMask, MaskKeepsGreyLevelsOrAveragesBlocks)
{
    // Row 0 holds the greys 0, 60, 120 and 180, and row 1 is black.
    PicPtr drawn = Drawn(4, 2, [](int32_t x, int32_t y) { return static_cast<uint8_t>(y == 0 ? x * 60 : 0); });
    AlphaMask* mask = NewAlphaMask(5, 2, 0x00FF00);
    // With a block size of 1 the greys are copied as they are, shifted right by one. Mask cell 0
    // keeps its 0, cell 2 gets drawing column 1 (60) and cell 4 gets column 3 (180).
    ASSERT_EQ(TextToALPHA2(mask, 1, 0, drawn.get(), 1, 255), 1);
    EXPECT_EQ(AlphaMaskRow(mask, 0)[0], 0);
    EXPECT_EQ(AlphaMaskRow(mask, 0)[2], 60);
    EXPECT_EQ(AlphaMaskRow(mask, 0)[4], 180);
    EXPECT_EQ(AlphaMaskColour(mask), 0x00FF00u);
    // 2 x 2 blocks: (0 + 60 + 0 + 0) / 4 and (120 + 180) / 4
    ASSERT_EQ(TextToALPHA2(mask, 0, 1, drawn.get(), 2, 255), 1);
    EXPECT_EQ(AlphaMaskRow(mask, 1)[0], 15);
    EXPECT_EQ(AlphaMaskRow(mask, 1)[1], 75);
    DeleteAlphaMask(mask);
}

TEST(TextMask, UnusableArgumentsWriteNothing)
{
    PicPtr drawn = Drawn(2, 2, [](int32_t, int32_t) { return 255; });
    PicPtr plain(NewRGBPic(2, 2));
    PicPtr rgba(NewRGBAPic(2, 2));
    AlphaMask* mask = NewAlphaMask(2, 2, 0);
    // Each call breaks one condition: a destination without alpha, a null destination, a null
    // drawing, a block size of 0, or a null mask.
    EXPECT_EQ(TextToALPHA(plain.get(), 0, 0, drawn.get(), 0, 255), 0) << "text pictures carry alpha";
    EXPECT_EQ(TextToALPHA(nullptr, 0, 0, drawn.get(), 0, 255), 0);
    EXPECT_EQ(TextToALPHAAntiA(rgba.get(), 0, 0, nullptr, 0, 255), 0);
    EXPECT_EQ(TextToALPHA2(mask, 0, 0, drawn.get(), 0, 255), 0);
    EXPECT_EQ(TextToALPHA2(nullptr, 0, 0, drawn.get(), 1, 255), 0);
    // The refused calls left the RGBA picture and the mask as they were.
    EXPECT_EQ(ReadPx(rgba.get(), 0, 0), 0u);
    EXPECT_EQ(AlphaMaskRow(mask, 0)[0], 0);
    DeleteAlphaMask(mask);
}

}  // namespace
