#include <gtest/gtest.h>

#include <cmath>

#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "select/flood_fill.h"
#include "select/gradient.h"
#include "select_fixture.h"

namespace {

using Fills = SelectTest;

// A layer at (3, 2) of 6 × 5 on a 14 × 10 canvas: a red frame around a grey centre; the pixel at
// (1, 1) of the layer is transparent.
Layer* FramedLayer(Document* doc)
{
    Layer* l = SolidLayer("paint", 3, 2, 6, 5, 0xFFFF0000);
    FillArgb(l->pixels, 1, 1, 4, 3, 0xFF808080);
    SetArgb(l->pixels, 1, 1, 0);
    InsertLayer(doc, l, doc->top);
    SelectLayer(doc, l);
    return l;
}

TEST_F(Fills, HiddenLayerAndPointsOffThePictureChangeNothing)
{
    Document* doc = Blank(14, 10);
    Layer* l = FramedLayer(doc);
    Rect changed;
    l->props.stateFlags &= static_cast<uint8_t>(~kLayerVisible);
    EXPECT_EQ(FloodFill(doc, l, 5, 4, 0x00FF00, 0, &changed), 0);
    EXPECT_EQ(PaintGradient(doc, l, kGradientColours, 0, 0, 9, 9, 0, 0xFFFFFF, &changed), 0);
    l->props.stateFlags |= kLayerVisible;
    EXPECT_EQ(FloodFill(doc, l, -1, 4, 0x00FF00, 0, &changed), 0);
    EXPECT_EQ(FloodFill(doc, l, 5, 10, 0x00FF00, 0, &changed), 0);
    EXPECT_EQ(Argb(l->pixels, 2, 2), 0xFF808080u);
    EXPECT_EQ(l->pixels->width, 6);
}

TEST_F(Fills, ToleranceZeroTakesOnlyTheSeedColourAndOpaquePixels)
{
    Document* doc = Blank(14, 10);
    Layer* l = FramedLayer(doc);
    SetArgb(l->pixels, 4, 3, 0xFF818080);   // one grey a shade off
    Rect changed;
    ASSERT_EQ(FloodFill(doc, l, 6, 4, 0x0000FF, 0, &changed), 1);
    EXPECT_EQ(changed, (Rect{4, 3, 8, 6}));
    EXPECT_EQ(Argb(l->pixels, 2, 1), 0xFF0000FFu);
    EXPECT_EQ(Argb(l->pixels, 4, 3), 0xFF818080u);   // not exactly the seed colour
    EXPECT_EQ(Argb(l->pixels, 1, 1), 0u);             // transparent: another class
    EXPECT_EQ(Argb(l->pixels, 0, 0), 0xFFFF0000u);    // the frame

    // With a tolerance the shade joins; the frame's red is far away.
    ASSERT_EQ(FloodFill(doc, l, 6, 4, 0x00FF00, 1, &changed), 1);
    EXPECT_EQ(Argb(l->pixels, 4, 3), 0xFF818080u);   // the blue it was next to is far from the shade
    ASSERT_EQ(FloodFill(doc, l, 4, 5, 0x00FF00, 255, &changed), 1);
    EXPECT_EQ(Argb(l->pixels, 0, 0), 0xFF00FF00u);    // everything opaque is within 255
    EXPECT_EQ(Argb(l->pixels, 1, 1), 0u);
}

TEST_F(Fills, TransparentSeedFillsExactlyItsRegionAcrossTheGrownLayer)
{
    Document* doc = Blank(14, 10);
    Layer* l = FramedLayer(doc);
    Rect changed;
    ASSERT_EQ(FloodFill(doc, l, 0, 0, 0x00FF00, 0, &changed), 1);
    // The layer now covers the picture and the whole transparent area outside the frame is filled.
    ASSERT_LT(l->props.x, 0);
    ASSERT_LE(l->props.y, 0);
    EXPECT_EQ(changed, (Rect{0, 0, 14, 10}));
    auto at = [l](int32_t x, int32_t y) { return Argb(l->pixels, x - l->props.x, y - l->props.y); };
    EXPECT_EQ(at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(at(13, 9), 0xFF00FF00u);
    EXPECT_EQ(at(3, 2), 0xFFFF0000u);   // the frame stays
    EXPECT_EQ(at(4, 3), 0u);            // the enclosed hole is not connected
    EXPECT_EQ(at(-1, 0), 0u);   // the grown bitmap reaches past the canvas; nothing is painted there

    // The hole alone, on its own.
    ASSERT_EQ(FloodFill(doc, l, 4, 3, 0x0000FF, 0, &changed), 1);
    EXPECT_EQ(changed, (Rect{4, 3, 5, 4}));
}

TEST_F(Fills, ALayerWithoutPixelsGrowsAndTheSelectionIsHonoured)
{
    Document* doc = Blank(8, 6);
    NewLayerCommand(doc);
    Layer* l = doc->current;
    ASSERT_EQ(l->pixels, nullptr);
    const uint8_t coverage[2] = {255, 128};
    ASSERT_EQ(SetSelectionRecord(doc, 2, 1, 2, 1, coverage), 1);
    Rect changed;
    ASSERT_EQ(FloodFill(doc, l, 0, 0, 0x204060, 0, &changed), 1);
    EXPECT_EQ(changed, (Rect{2, 1, 4, 2}));
    auto at = [l](int32_t x, int32_t y) { return Argb(l->pixels, x - l->props.x, y - l->props.y); };
    EXPECT_EQ(at(2, 1), 0xFF204060u);
    EXPECT_EQ(at(3, 1) >> 24, 128u);            // half selected: half covered
    EXPECT_EQ(at(3, 1) & 0xFFFFFF, 0x204060u);   // over transparency the colour is the paint's
    EXPECT_EQ(at(0, 0), 0u);
}

TEST_F(Fills, GradientRunsFromColourToColourWithoutBands)
{
    Document* doc = Blank(300, 4);
    Layer* l = doc->current;
    Rect changed;
    ASSERT_EQ(PaintGradient(doc, l, kGradientColours, 10, 0, 265, 0, 0x000000, 0x0000FF, &changed), 1);
    EXPECT_EQ(changed, (Rect{0, 0, 300, 4}));
    auto blue = [l](int32_t x, int32_t y) { return static_cast<int>(Argb(l->pixels, x, y) & 0xFF); };
    EXPECT_EQ(blue(0, 0), 0);     // before the anchor: the first colour
    EXPECT_EQ(blue(299, 3), 255);  // past the end: the second
    // Over each 8 × 4 block of the dither the mean follows the exact ramp within a quarter step, and
    // pixels are never more than one step off it: no plateaus, no bands.
    for (int32_t x0 = 16; x0 + 8 <= 256; x0 += 8) {
        double sum = 0, exact = 0;
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = x0; x < x0 + 8; ++x) {
                const double t = (x - 10) / 255.0 * 255.0;
                sum += blue(x, y);
                exact += t;
                EXPECT_LE(std::fabs(blue(x, y) - t), 1.0) << x;
            }
        EXPECT_NEAR(sum / 32, exact / 32, 0.25) << x0;
    }
}

TEST_F(Fills, RainbowsGoRoundTheHueCircleAndHonourTheSelection)
{
    double r, g, b;
    const struct {
        double t, r, g, b;
    } hues[] = {{0, 1, 0, 0}, {1.0 / 6, 1, 1, 0}, {1.0 / 3, 0, 1, 0}, {0.5, 0, 1, 1}, {2.0 / 3, 0, 0, 1}, {1, 1, 0, 0}};
    for (const auto& h : hues) {
        RainbowColour(h.t, &r, &g, &b);
        EXPECT_NEAR(r, h.r, 1e-9);
        EXPECT_NEAR(g, h.g, 1e-9);
        EXPECT_NEAR(b, h.b, 1e-9);
    }

    Document* doc = Blank(40, 40);
    Layer* l = doc->current;
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 20, 0, 39, 39, nullptr, 0, kCombineReplace), 1);
    Rect changed;
    ASSERT_EQ(PaintGradient(doc, l, kGradientRainbowRings, 20, 20, 38, 20, 0, 0, &changed), 1);
    EXPECT_EQ(changed, (Rect{20, 0, 40, 40}));
    EXPECT_EQ(Argb(l->pixels, 10, 10), 0xFFFFFFFFu);   // outside the selection: still white
    EXPECT_EQ(Argb(l->pixels, 20, 20), 0xFFFF0000u);   // the anchor is red
    EXPECT_EQ(Argb(l->pixels, 39, 39), 0xFFFF0000u);   // beyond the outer ring: its colour
    EXPECT_EQ(PaintGradient(doc, l, kGradientRainbowLine, 5, 5, 5, 5, 0, 0, &changed), 0);   // no length
}

}  // namespace
