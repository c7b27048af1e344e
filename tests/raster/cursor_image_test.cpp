// Cursor files read as pictures: the image with its alpha, the hotspot, the mask of older images,
// and damaged files refused.
#include "raster/cursor_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/little_endian.h"

namespace {

using little_endian::Put16;
using little_endian::Put32;

// A 2 × 2 cursor: bottom-up colour rows of `bits` per pixel, then the AND mask rows.
std::vector<uint8_t> Cursor(int bits, const std::vector<uint8_t>& rows, const std::vector<uint8_t>& mask, int hotX,
                            int hotY)
{
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, 1);
    out.push_back(2), out.push_back(2), out.push_back(0), out.push_back(0);
    Put16(out, hotX);
    Put16(out, hotY);
    Put32(out, uint32_t(40 + rows.size() + mask.size()));
    Put32(out, 22);
    Put32(out, 40);
    Put32(out, 2);
    Put32(out, 4);  // colour rows and mask rows
    Put16(out, 1);
    Put16(out, bits);
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    out.insert(out.end(), rows.begin(), rows.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

const std::vector<uint8_t> kMask = {0x40, 0, 0, 0, 0, 0, 0, 0};  // bottom row: the right pixel shows through

TEST(CursorImage, TheImageKeepsItsAlphaAndTheMaskMakesHoles)
{
    // bottom row: red half see-through, and a pixel the mask clears; top row: opaque green, blue
    std::vector<uint8_t> rows = {0, 0, 255, 128, 9, 9, 9, 255, 0, 255, 0, 255, 255, 0, 0, 255};
    std::vector<uint8_t> file = Cursor(32, rows, kMask, 1, 0);
    int32_t hx = -1, hy = -1;
    Bitmap* b = DecodeCursorImage(file.data(), file.size(), &hx, &hy);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bitsPerPixel, 32);
    EXPECT_EQ(hx, 1);
    EXPECT_EQ(hy, 0);
    const uint8_t* bottomLeft = PicPixel(b, 0, 1);
    EXPECT_EQ(bottomLeft[2], 255);
    EXPECT_EQ(bottomLeft[3], 128);
    EXPECT_EQ(PicPixel(b, 1, 1)[3], 0) << "the mask lets the screen through";
    EXPECT_EQ(PicPixel(b, 0, 0)[1], 255);
    EXPECT_EQ(PicPixel(b, 1, 0)[3], 255);
    DeletePic(b);

    // an older 24-bit image: opaque but for the mask
    std::vector<uint8_t> rgb = {0, 0, 255, 9, 9, 9, 0, 0, 0, 255, 0, 255, 0, 0, 0, 0};
    file = Cursor(24, rgb, kMask, 0, 1);
    b = DecodeCursorImage(file.data(), file.size(), &hx, &hy);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(PicPixel(b, 0, 1)[3], 255);
    EXPECT_EQ(PicPixel(b, 1, 1)[3], 0);
    EXPECT_EQ(hy, 1);
    DeletePic(b);
}

TEST(CursorImage, DamagedFilesAreRefused)
{
    std::vector<uint8_t> good = Cursor(32, std::vector<uint8_t>(16, 255), kMask, 0, 0);
    int32_t hx, hy;
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_EQ(DecodeCursorImage(good.data(), cut, &hx, &hy), nullptr) << "cut at " << cut;
    struct {
        size_t at;
        uint8_t value;
    } damage[] = {{2, 3}, {4, 0}, {18, 200}, {22 + 8, 2}, {22 + 14, 7}, {6, 4}};
    for (const auto& d : damage) {
        std::vector<uint8_t> bad = good;
        bad[d.at] = d.value;
        EXPECT_EQ(DecodeCursorImage(bad.data(), bad.size(), &hx, &hy), nullptr) << "byte " << d.at;
    }
    EXPECT_EQ(LoadCursorImage("/no/such/cursor.ncr", &hx, &hy), nullptr);
}

}  // namespace
