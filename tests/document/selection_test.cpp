/*
 * Checks the selection queries on a document. With no mask, every canvas point is fully selected
 * and the bounds are the whole canvas. A mask decides coverage only inside its own rectangle and
 * gives 0 outside it. Bounds are exclusive on the right and bottom, so 600 × 400 gives {0, 0, 600,
 * 400}.
 */
#include <gtest/gtest.h>

#include "document/selection.h"
#include "doc_fixture.h"

namespace {

using SelectionQueries = DocTest;

// Columns run from 0 to 599 and rows from 0 to 399; one step past either edge is outside.
TEST_F(SelectionQueries, WithoutMaskEveryCanvasPointCountsAndNothingOutside)
{
    Document* doc = Blank(600, 400);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(HasSelection(doc));
    struct Case { int x, y; bool selected; } cases[] = {
        {0, 0, true}, {599, 399, true}, {-1, 0, false}, {0, -1, false}, {600, 0, false}, {0, 400, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointSelected(doc, c.x, c.y), c.selected) << c.x << "," << c.y;
    EXPECT_EQ(SelectionBounds(doc), (Rect{0, 0, 600, 400}));
}

// The mask rows are 3 wide: (7, 5) reads index (5 − 4) × 3 + (7 − 5) = 5, which holds 3.
TEST_F(SelectionQueries, MaskDecidesInsideItsRectangleOnly)
{
    Document* doc = Blank(20, 10);
    ASSERT_NE(doc, nullptr);
    uint8_t mask[3 * 2] = {255, 0, 128, 1, 2, 3};
    Selection sel{5, 4, 3, 2, mask, 0, 0, 0};
    doc->selection = &sel;
    EXPECT_TRUE(HasSelection(doc));
    EXPECT_EQ(SelectionCoverage(doc, 5, 4), 255);
    EXPECT_EQ(SelectionCoverage(doc, 6, 4), 0);
    EXPECT_EQ(SelectionCoverage(doc, 7, 4), 128);
    EXPECT_EQ(SelectionCoverage(doc, 7, 5), 3);
    EXPECT_EQ(SelectionCoverage(doc, 4, 4), 0);   // left of the rectangle
    EXPECT_EQ(SelectionCoverage(doc, 8, 5), 0);   // right of it
    EXPECT_EQ(SelectionCoverage(doc, 5, 6), 0);   // below it
    EXPECT_EQ(SelectionBounds(doc), (Rect{5, 4, 8, 6}));
    // sel lives on the stack, so the document must stop pointing at it before the test returns.
    doc->selection = nullptr;
}

}  // namespace
