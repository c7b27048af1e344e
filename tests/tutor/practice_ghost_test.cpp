// What practice draws over the canvas: the faint ghost with its start dot, the hint brightening the
// missed part, the pass sign, on 24- and 32-bit screens, placed by zoom and scroll and kept inside
// the clip and the buffer.
#include <gtest/gtest.h>

#include "raster/bitmap.h"
#include "tutor/practice_ghost.h"

namespace {

using namespace tutor;

Bitmap* White(int32_t w, int32_t h, int32_t bits = 24)
{
    Bitmap* b = NewPic(w, h, bits);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int i = 0; i < bits / 8; ++i)
                PicPixel(b, x, y)[i] = i == 3 ? 7 : 255;
    return b;
}

// A red stroke 10 pixels wide from (10, 30) to (110, 30).
PracticeShow Ghost()
{
    PracticeShow s;
    s.turn = true;
    s.ghost = {{10, 30, 255}, {60, 30, 255}, {110, 30, 255}};
    s.width = 10;
    s.colour = 0xFF0000;
    return s;
}

int Green(const Bitmap* b, int32_t x, int32_t y) { return PicPixel(b, x, y)[1]; }

TEST(PracticeGhost, FaintGhostBrighterWhereMissedAndTheSign)
{
    Bitmap* screen = White(140, 60);
    PracticeShow show = Ghost();
    show.hint = {{0.5, 1.0}};
    DrawPracticeOverlay(screen, Rect{0, 0, 140, 60}, show, GhostPlacement{});
    // Faint: red laid a third of the way over white.
    EXPECT_EQ(PicPixel(screen, 30, 30)[2], 255);
    EXPECT_NEAR(Green(screen, 30, 30), 178, 3);
    // The missed half shows strongly; the rim darkens the edge; off the stroke nothing changes.
    EXPECT_LT(Green(screen, 90, 30), 80);
    EXPECT_LT(Green(screen, 30, 34), Green(screen, 30, 30));
    EXPECT_EQ(Green(screen, 30, 10), 255);
    // The start dot.
    EXPECT_LT(Green(screen, 10, 30), 120);
    DeletePic(screen);

    // The sign after a pass, beside the stroke's end, without a ghost.
    screen = White(140, 60);
    PracticeShow passed;
    passed.passed = true;
    passed.signX = 100;
    passed.signY = 40;
    DrawPracticeOverlay(screen, Rect{0, 0, 140, 60}, passed, GhostPlacement{});
    const Rect sign = PracticeOverlayBounds(passed, GhostPlacement{});
    ASSERT_FALSE(sign.Empty());
    const uint8_t* rim = PicPixel(screen, sign.left + 4, (sign.top + sign.bottom) / 2);
    EXPECT_GT(rim[1], rim[2] + 60);   // green
    int changed = 0;
    for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 140; ++x)
            if (Green(screen, x, y) != 255 || PicPixel(screen, x, y)[0] != 255) {
                ++changed;
                EXPECT_TRUE(x >= sign.left && x < sign.right && y >= sign.top && y < sign.bottom) << x << "," << y;
            }
    EXPECT_GT(changed, 200);
    DeletePic(screen);
}

TEST(PracticeGhost, PlacementClipAndBufferEdges)
{
    // Zoomed in twice and scrolled: document (10, 30) lands at screen (25, 45).
    Bitmap* screen = White(300, 120, 32);
    const GhostPlacement zoom{2, 5, -15};
    const PracticeShow show = Ghost();
    const Rect bounds = PracticeOverlayBounds(show, zoom);
    EXPECT_LE(bounds.left, 25 - 10);
    EXPECT_GE(bounds.right, 225 + 10);
    // Only the clip is drawn; the alpha byte of a 32-bit screen is left alone.
    DrawPracticeOverlay(screen, Rect{0, 0, 100, 120}, show, zoom);
    EXPECT_LT(Green(screen, 60, 45), 255);
    EXPECT_EQ(Green(screen, 150, 45), 255);
    EXPECT_EQ(PicPixel(screen, 60, 45)[3], 7);
    DeletePic(screen);

    // A ghost running off every side of a small buffer, a clip larger than it, a one-point ghost.
    screen = White(20, 20);
    PracticeShow wide = Ghost();
    wide.ghost = {{-50, -50, 255}, {70, 70, 255}, {-20, 60, 255}};
    wide.width = 30;
    DrawPracticeOverlay(screen, Rect{-100, -100, 500, 500}, wide, GhostPlacement{});
    EXPECT_LT(Green(screen, 10, 10), 255);
    PracticeShow dab = Ghost();
    dab.ghost = {{5, 5, 255}};
    DrawPracticeOverlay(screen, Rect{0, 0, 20, 20}, dab, GhostPlacement{});
    DrawPracticeOverlay(nullptr, Rect{0, 0, 20, 20}, dab, GhostPlacement{});
    EXPECT_TRUE(PracticeOverlayBounds(PracticeShow{}, GhostPlacement{}).Empty());
    DeletePic(screen);
}

}  // namespace
