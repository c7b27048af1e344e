#include <gtest/gtest.h>

#include <string>

#include "document/selection.h"
#include "select_fixture.h"

namespace {

using MaskShapes = SelectTest;

TEST_F(MaskShapes, EllipseFollowsTheFormulaAndThinShapesBecomeLines)
{
    struct Case {
        int32_t w, h;
        const char* rows;
    } cases[] = {
        {3, 3, ".#.\n###\n.#.\n"},
        {5, 3, "..#..\n#####\n..#..\n"},
        {4, 4, "....\n.##.\n.##.\n....\n"},
        {1, 4, "#\n#\n#\n#\n"},       // the formula divides by zero: a one-pixel line
        {5, 1, "#####\n"},
        {2, 4, "##\n##\n##\n##\n"},   // no pixel centre inside: the thin bar itself
    };
    for (const Case& c : cases) {
        const CoverageMask m = EllipseMask(MakeRect(7, 9, c.w, c.h), false);
        ASSERT_FALSE(m.Empty()) << c.w << "x" << c.h;
        EXPECT_EQ(m.Bounds(), MakeRect(7, 9, c.w, c.h));
        EXPECT_EQ(Picture(m), c.rows) << c.w << "x" << c.h;
    }
}

TEST_F(MaskShapes, AntialiasedEllipseAveragesNineSamples)
{
    // 1 × 1 at three times the resolution is the 3 × 3 plus shape: five samples of nine.
    const CoverageMask dot = EllipseMask(MakeRect(0, 0, 1, 1), true);
    ASSERT_FALSE(dot.Empty());
    EXPECT_EQ(dot.bytes[0], (5 * 255 + 4) / 9);

    const CoverageMask m = EllipseMask(MakeRect(0, 0, 5, 5), true);
    ASSERT_FALSE(m.Empty());
    EXPECT_EQ(m.Row(2)[2], 255);
    EXPECT_GT(m.Row(0)[2], m.Row(0)[0]);   // the rim is partly covered, the corner less so
    EXPECT_LT(m.Row(0)[2], 255);
    for (int32_t j = 0; j < 5; ++j)         // symmetric in both directions
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(m.Row(j)[i], m.Row(j)[4 - i]);
            EXPECT_EQ(m.Row(j)[i], m.Row(4 - j)[i]);
        }
}

TEST_F(MaskShapes, PolygonUsesTheAlternateRule)
{
    // An outer square and, joined by an edge walked there and back, an inner one: the inner part is
    // inside twice, so it stays unselected.
    const MaskPoint ring[] = {{10, 10}, {16, 10}, {16, 16}, {10, 16}, {10, 10},
                              {12, 12}, {12, 14}, {14, 14}, {14, 12}, {12, 12}};
    const CoverageMask m = PolygonMask(ring, std::size(ring), false);
    ASSERT_FALSE(m.Empty());
    EXPECT_EQ(m.Bounds(), MakeRect(10, 10, 6, 6));
    EXPECT_EQ(Picture(m), "######\n######\n##..##\n##..##\n######\n######\n");

    // A right triangle: a pixel is inside when its centre is (centres on the slanted edge are not).
    const MaskPoint triangle[] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_EQ(Picture(PolygonMask(triangle, 3, false)), "###\n##.\n#..\n");
}

TEST_F(MaskShapes, PolygonWithoutAreaIsEmptyAndAntialiasedEdgesArePartial)
{
    const MaskPoint one[] = {{3, 3}};
    const MaskPoint line[] = {{0, 0}, {5, 5}, {10, 10}};
    EXPECT_TRUE(PolygonMask(one, 1, true).Empty());
    EXPECT_TRUE(PolygonMask(line, 2, false).Empty());
    EXPECT_TRUE(PolygonMask(line, 3, true).Empty());

    const MaskPoint square[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    EXPECT_EQ(Picture(PolygonMask(square, 4, true)), "###\n###\n###\n");
    const MaskPoint triangle[] = {{0, 0}, {3, 0}, {0, 3}};
    const CoverageMask t = PolygonMask(triangle, 3, true);
    EXPECT_EQ(t.Row(0)[0], 255);
    EXPECT_GT(t.Row(1)[1], 0);      // the diagonal runs through these
    EXPECT_LT(t.Row(1)[1], 255);
    EXPECT_EQ(t.Row(2)[2], 0);
}

TEST_F(MaskShapes, CombineModes)
{
    uint8_t oldBytes[2 * 2] = {255, 255, 255, 255};
    const Selection old{2, 2, 2, 2, oldBytes, 0, 0, 0};
    CoverageMask out;

    ASSERT_TRUE(CombineMasks(&old, MaskFrom(3, 3, {"##", "##"}), kCombineAdd, &out));
    EXPECT_EQ(out.Bounds(), MakeRect(2, 2, 3, 3));
    EXPECT_EQ(Picture(out), "##.\n###\n.##\n");

    ASSERT_TRUE(CombineMasks(&old, MaskFrom(3, 2, {"#", "#"}), kCombineSubtract, &out));
    EXPECT_EQ(out.Bounds(), MakeRect(2, 2, 1, 2));   // shrunk to what is left
    EXPECT_EQ(Picture(out), "#\n#\n");

    // Covering everything leaves nothing; not meeting changes nothing.
    ASSERT_TRUE(CombineMasks(&old, RectangleMask(MakeRect(0, 0, 10, 10)), kCombineSubtract, &out));
    EXPECT_TRUE(out.Empty());
    EXPECT_FALSE(CombineMasks(&old, RectangleMask(MakeRect(5, 5, 3, 3)), kCombineSubtract, &out));
    EXPECT_FALSE(CombineMasks(nullptr, RectangleMask(MakeRect(5, 5, 3, 3)), kCombineSubtract, &out));

    ASSERT_TRUE(CombineMasks(&old, RectangleMask(MakeRect(8, 8, 1, 1)), kCombineReplace, &out));
    EXPECT_EQ(out.Bounds(), MakeRect(8, 8, 1, 1));
}

}  // namespace
