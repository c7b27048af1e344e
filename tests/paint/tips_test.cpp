// Brush tips: head selection, the elliptical tip's geometry and its refusal of impossible values,
// and the legacy tips.
#include <cmath>

#include "paint/tips.h"
#include "paint_fixture.h"

using namespace paint;

namespace {

TEST(Tips, HeadForASize)
{
    const std::pair<double, int> cases[] = {{10, 19}, {0.4, 0}, {0.5, 0}, {1.0, 1}, {32, 63}, {500, 63}, {-3, 0}};
    for (auto [size, head] : cases)
        EXPECT_EQ(HeadIndexForSize(size), head) << size;
    EXPECT_DOUBLE_EQ(HeadRadius(19), 6.2);
    EXPECT_DOUBLE_EQ(HeadRadius(0), 0.5);
}

TEST(Tips, RoundTipIsCircularWhateverTheAngle)
{
    TipShape shape;
    shape.roundness = 1.0;
    Tip straight, turned;
    shape.angle = 0.0;
    ASSERT_EQ(BuildEllipticalTip(6.2, shape, &straight), 1);
    shape.angle = 1.1;
    ASSERT_EQ(BuildEllipticalTip(6.2, shape, &turned), 1);
    EXPECT_EQ(straight.width, 13);   // the 2r × 2r box, whole cells
    EXPECT_EQ(straight.height, 13);
    EXPECT_EQ(straight.mask, turned.mask);
    // symmetric, full in the middle, empty in the corners
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(straight.At(x, y), straight.At(12 - x, y));
            EXPECT_EQ(straight.At(x, y), straight.At(y, x));
        }
    EXPECT_EQ(straight.At(6, 6), 255);
    EXPECT_EQ(straight.At(0, 0), 0);
}

TEST(Tips, SpacingAndTurnedEllipseBox)
{
    TipShape shape;
    shape.roundness = 0.5;
    shape.step = 0.25;
    shape.angle = 3.14159265358979323846 / 2;
    Tip t;
    ASSERT_EQ(BuildEllipticalTip(10, shape, &t), 1);
    EXPECT_DOUBLE_EQ(t.spacing, 0.25 * 5);
    EXPECT_EQ(t.width, 10);    // turned a quarter: the short axis lies along x
    EXPECT_EQ(t.height, 20);
}

TEST(Tips, ImpossibleValuesBuildNoMask)
{
    TipShape shape;
    Tip t;
    EXPECT_EQ(BuildEllipticalTip(0, shape, &t), 0);
    EXPECT_TRUE(t.Empty());
    shape.roundness = 0.0;
    EXPECT_EQ(BuildEllipticalTip(5, shape, &t), 0);
    shape.roundness = 1.5;
    EXPECT_EQ(BuildEllipticalTip(5, shape, &t), 0);
    shape.roundness = 1.0;
    EXPECT_EQ(BuildEllipticalTip(NAN, shape, &t), 0);
    EXPECT_EQ(BuildEllipticalTip(1e9, shape, &t), 0);
}

TEST(Tips, BlurToolsFallLinearlyFromTheBlurRadius)
{
    TipShape shape;
    shape.profile = kProfileLinearFall;
    shape.blur = 0.5;
    Tip t;
    ASSERT_EQ(BuildEllipticalTip(10, shape, &t), 1);
    // centre row: full out to half the radius, falling to nothing at the edge
    EXPECT_EQ(t.At(10, 10), 255);
    EXPECT_EQ(t.At(13, 10), 255);   // 3.5 from the centre
    EXPECT_GT(t.At(16, 10), 0);
    EXPECT_LT(t.At(16, 10), 255);
    EXPECT_LT(t.At(18, 10), t.At(16, 10));
}

TEST(Tips, NoiseFieldIsReproducibleAndInRange)
{
    TipShape shape;
    BuildHeadTable(shape);
    const Tip& h = Head(30);
    ASSERT_EQ(h.noise.size(), h.mask.size());
    for (uint16_t n : h.noise)
        EXPECT_LE(n, 1000);
    const std::vector<uint16_t> before = h.noise;
    BuildHeadTable(shape);
    EXPECT_EQ(Head(30).noise, before);
}

TEST(Tips, LegacyTips)
{
    Tip round;
    ASSERT_EQ(BuildLegacyRoundTip(4, 3, &round), 1);
    EXPECT_EQ(round.width, 8);
    EXPECT_EQ(round.height, 6);
    EXPECT_DOUBLE_EQ(round.spacing, 1.0);   // 4 × 0.15 is below 1
    for (int32_t v : round.mask)
        EXPECT_EQ(v, 256);
    Tip soft;
    ASSERT_EQ(BuildLegacyEllipticalTip(20, 20, 0.0, 0.5, false, &soft), 1);
    EXPECT_DOUBLE_EQ(soft.spacing, 0.19 * 20);
    EXPECT_EQ(soft.At(20, 20), 256);   // inside the hard core
    EXPECT_EQ(soft.At(0, 0), 0);
    EXPECT_GT(soft.At(0, 20), 0);   // the soft rim at the edge
    EXPECT_LT(soft.At(0, 20), 256);
}

}  // namespace
