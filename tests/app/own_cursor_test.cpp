#include "app/own_cursor.h"

#include <gtest/gtest.h>

namespace {

uint8_t Alpha(const Bitmap* b, int32_t x, int32_t y) { return PicPixel(b, x, y)[3]; }

TEST(OwnCursor, TheOutlineRunsRoundTheTipAndTheToolSitsOnItsHotspot)
{
    Bitmap* tool = NewRGBAPic(4, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            uint8_t* p = PicPixel(tool, x, y);
            p[2] = 255, p[3] = 255;  // opaque red
        }
    app::OwnCursorPicture c = app::MakeOwnCursor(tool, {1, 1}, 20, 20, 0);
    ASSERT_NE(c.image, nullptr);
    const platform::Point h = c.hotSpot;
    // the tool picture's hotspot lies on the pointer
    EXPECT_EQ(PicPixel(c.image, h.x - 1, h.y - 1)[2], 255);
    EXPECT_EQ(Alpha(c.image, h.x + 2, h.y + 2), 255);
    // the outline: a dark line at the radius, clear inside and outside it
    for (platform::Point on : {platform::Point{h.x + 10, h.y}, platform::Point{h.x, h.y - 10}, platform::Point{h.x - 10, h.y}}) {
        EXPECT_GT(Alpha(c.image, on.x, on.y), 200);
        EXPECT_LT(PicPixel(c.image, on.x, on.y)[0], 100);
    }
    EXPECT_EQ(Alpha(c.image, h.x + 5, h.y + 5), 0);
    EXPECT_EQ(Alpha(c.image, h.x + 13, h.y), 0);
    DeletePic(c.image);

    // a flat tip turned upright: long up and down, narrow across
    c = app::MakeOwnCursor(nullptr, {}, 20, 6, 90);
    ASSERT_NE(c.image, nullptr);
    EXPECT_GT(Alpha(c.image, c.hotSpot.x, c.hotSpot.y + 10), 200);
    EXPECT_GT(Alpha(c.image, c.hotSpot.x + 3, c.hotSpot.y), 200);
    EXPECT_EQ(Alpha(c.image, c.hotSpot.x + 8, c.hotSpot.y), 0);
    DeletePic(c.image);

    // a fine tip: the tool picture alone
    c = app::MakeOwnCursor(tool, {1, 1}, 2, 2, 0);
    ASSERT_NE(c.image, nullptr);
    EXPECT_EQ(c.image->width, 4);
    EXPECT_EQ(c.hotSpot.x, 1);
    DeletePic(c.image);
    EXPECT_EQ(app::MakeOwnCursor(nullptr, {}, 1, 1, 0).image, nullptr);
    DeletePic(tool);
}

}  // namespace
