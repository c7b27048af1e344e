/*
 * Drives the selection tools through press, move and release calls, the way the pointer would, and
 * checks the selection each gesture leaves. Rectangle and ellipse drags combine with the old
 * selection according to the modifier keys. A press inside the selection moves its outline, and
 * the lasso works both by dragging and by clicking corner after corner. The fixture turns
 * antialiasing off, so every pixel is fully in or out, and it collects each area the drag code
 * reports as changed into shown.
 */
#include <gtest/gtest.h>

#include "select/selection_drag.h"
#include "select_fixture.h"

namespace {

class SelectionTools : public SelectTest {
protected:
    void SetUp() override
    {
        SelectTest::SetUp();
        // Without antialiasing, coverage is only 0 or 255, so Picture strings come out exact.
        SetSelectionAntialias(false);
        shown = Rect{};
        // shown is static because the hook is a captureless lambda; TearDown puts back a no-op so
        // the hook never outlives the fixture.
        g_selectionDragChanged = [](Document*, const Rect& r) { shown = Union(shown, r); };
    }
    void TearDown() override
    {
        // Cancelling with no document drops any lasso path or outline a test left open.
        CancelSelectionDrag(nullptr);
        g_selectionDragChanged = [](Document*, const Rect&) {};
        SelectTest::TearDown();
    }
    // A press, moves through the points and a release at the last.
    static void Drag(Document* doc, int32_t tool, uint32_t keys, std::initializer_list<MaskPoint> points)
    {
        // Needs at least two points: the first is the press and the last the release, with any
        // points between sent as moves.
        const MaskPoint* p = points.begin();
        ASSERT_EQ(SelectionPress(doc, tool, keys, p->x, p->y, 0), 1);
        for (++p; p + 1 < points.end(); ++p)
            ASSERT_EQ(SelectionMove(doc, tool, keys, p->x, p->y), 1);
        ASSERT_EQ(SelectionRelease(doc, tool, keys, p->x, p->y), 1);
    }
    static void Click(Document* doc, int32_t tool, int32_t x, int32_t y) { Drag(doc, tool, 0, {{x, y}, {x, y}}); }

    static inline Rect shown;
};

TEST_F(SelectionTools, RectanglesCombineByTheKeysAndAPressInsideMovesTheOutline)
{
    Document* doc = Blank(20, 12);
    // The release point sets the rectangle, not the furthest move: from (2, 2) to (5, 4) inclusive
    // gives right 6 and bottom 5.
    Drag(doc, kSelectRectangleTool, 0, {{2, 2}, {6, 6}, {5, 4}});
    EXPECT_EQ(SelectionBounds(doc), (Rect{2, 2, 6, 5}));
    // Control adds: a 5 × 3 ellipse from (10, 2) to (14, 4) joins the rectangle, so the bounds
    // reach right 15.
    Drag(doc, kSelectEllipseTool, kSelectKeyControl, {{10, 2}, {14, 4}});
    EXPECT_EQ(SelectionBounds(doc), (Rect{2, 2, 15, 5}));
    EXPECT_EQ(Picture(doc, Rect{10, 2, 15, 5}), "..#..\n#####\n..#..\n");
    // Shift subtracts: this box covers the whole ellipse, which leaves only the first rectangle.
    Drag(doc, kSelectRectangleTool, kSelectKeyShift, {{9, 0}, {19, 11}});
    EXPECT_EQ(SelectionBounds(doc), (Rect{2, 2, 6, 5}));

    // Dragging from inside: the outline goes along, and the screen saw it on the way.
    shown = Rect{};
    ASSERT_EQ(SelectionPress(doc, kSelectRectangleTool, 0, 3, 3, 0), 1);
    ASSERT_EQ(SelectionMove(doc, kSelectRectangleTool, 0, 8, 5), 1);
    EXPECT_EQ(SelectionDragState().kind, SelectionDragOutline::kMove);
    // Moving by (5, 2) shifts {2, 2, 6, 5} to {7, 4, 11, 7}, and the outline's bounds span both
    // places.
    EXPECT_EQ(SelectionDragState().Bounds(), (Rect{2, 2, 11, 7}));
    ASSERT_EQ(SelectionRelease(doc, kSelectRectangleTool, 0, 8, 5), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{7, 4, 11, 7}));
    EXPECT_FALSE(shown.Empty());
    EXPECT_EQ(SelectionDragState().kind, SelectionDragOutline::kNone);

    Click(doc, kSelectRectangleTool, 1, 1);   // a plain click outside drops the selection
    EXPECT_FALSE(HasSelection(doc));
}

TEST_F(SelectionTools, CursorOverTheSelectionSaysItCanBeDragged)
{
    Document* doc = Blank(20, 12);
    Drag(doc, kSelectRectangleTool, 0, {{2, 2}, {6, 6}});
    // Only the selection-making tools show the move cursor; the magic tool's press always selects
    // by colour, so it shows none.
    EXPECT_STREQ(SelectionCursorAt(doc, kSelectLassoTool, 3, 3), "selmove");
    EXPECT_EQ(SelectionCursorAt(doc, kSelectLassoTool, 9, 9), nullptr);
    EXPECT_EQ(SelectionCursorAt(doc, kSelectMagicTool, 3, 3), nullptr);
}

TEST_F(SelectionTools, LassoSelectsThePathItDrew)
{
    Document* doc = Blank(20, 12);
    // With four points, the press at (2, 2) and the release at (2, 8) are corners too, and pixel
    // centres inside give x 2 to 7 and y 2 to 7.
    Drag(doc, kSelectLassoTool, 0, {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
    EXPECT_EQ(SelectionBounds(doc), (Rect{2, 2, 8, 8}));
    EXPECT_EQ(SelectionCoverage(doc, 5, 5), 255);
}

TEST_F(SelectionTools, ClickedLassoTakesCornerAfterCornerUntilItIsClosed)
{
    Document* doc = Blank(20, 12);
    Click(doc, kSelectLassoTool, 2, 2);
    Click(doc, kSelectLassoTool, 10, 2);
    Click(doc, kSelectLassoTool, 10, 10);
    EXPECT_FALSE(HasSelection(doc));
    EXPECT_EQ(SelectionDragState().kind, SelectionDragOutline::kPath);
    EXPECT_EQ(SelectionDragState().path.size(), 3u);
    // (3, 1) lands close enough to the first corner (2, 2) to count as closing the path, so the
    // three corners become the selection.
    Click(doc, kSelectLassoTool, 3, 1);   // near the first corner: closed
    ASSERT_TRUE(HasSelection(doc));
    EXPECT_EQ(SelectionBounds(doc), (Rect{2, 2, 10, 10}));
    EXPECT_EQ(SelectionDragState().kind, SelectionDragOutline::kNone);

    // A second click on the last corner closes it too; another tool's press drops an open one.
    Click(doc, kSelectLassoTool, 12, 1);
    Click(doc, kSelectLassoTool, 18, 1);
    Click(doc, kSelectLassoTool, 18, 8);
    Click(doc, kSelectLassoTool, 18, 8);
    EXPECT_EQ(SelectionBounds(doc), (Rect{12, 1, 18, 7}));
    Click(doc, kSelectLassoTool, 1, 1);
    Click(doc, kSelectLassoTool, 5, 1);
    // Pressing with another tool drops the open two-corner path, which leaves nothing for
    // ClosePolygon to close.
    Drag(doc, kSelectRectangleTool, kSelectKeyControl, {{0, 10}, {1, 11}});
    EXPECT_EQ(ClosePolygon(doc), 0);
    // Enter closes one, Escape drops one.
    Click(doc, kSelectLassoTool, 1, 8);
    Click(doc, kSelectLassoTool, 6, 8);
    Click(doc, kSelectLassoTool, 6, 11);
    EXPECT_EQ(ClosePolygon(doc), 1);
    EXPECT_EQ(SelectionCoverage(doc, 5, 9), 255);
    Click(doc, kSelectLassoTool, 15, 8);
    EXPECT_EQ(CancelSelectionDrag(doc), 1);
    EXPECT_EQ(ClosePolygon(doc), 0);
}

TEST_F(SelectionTools, MagicSelectionIsOneClick)
{
    Document* doc = Blank(20, 12);
    // The selection is made on the press; the release finds nothing to finish and returns 0.
    EXPECT_EQ(SelectionPress(doc, kSelectMagicTool, 0, 4, 4, 0), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{0, 0, 20, 12}));   // the white background is one colour
    EXPECT_EQ(SelectionRelease(doc, kSelectMagicTool, 0, 4, 4), 0);
    // 201 is not one of the selection tool ids, so the press is refused.
    EXPECT_EQ(SelectionPress(doc, 201, 0, 4, 4, 0), 0);   // not a selection tool
}

}  // namespace
