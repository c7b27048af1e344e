/*
 * Checks the selection-editing entry points against a document: select all and none, finishing a
 * drag with each shape and combine mode, moving, replaying a stored record, saving and restoring
 * state, and selecting by colour. Each change that takes effect adds one undo step and sends one
 * tutorial record, while a call that changes nothing returns 0 and records nothing. The results
 * are always clipped to the canvas and trimmed to the covered pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/layer_list.h"
#include "select_fixture.h"

namespace {

using SelectionEdit = SelectTest;

TEST_F(SelectionEdit, SelectAllIsTheCanvasWithOneUndoAndOneTutorialRecord)
{
    Document* doc = Blank(600, 400);
    ASSERT_EQ(SelectAll(doc), 1);
    ASSERT_TRUE(HasSelection(doc));
    const Selection& s = *doc->selection;
    EXPECT_EQ(MakeRect(s.x, s.y, s.w, s.h), MakeRect(0, 0, 600, 400));
    // The mask is stored full-size, one byte per canvas pixel, 600 × 400 bytes here.
    EXPECT_TRUE(std::all_of(s.mask, s.mask + 600 * 400, [](uint8_t c) { return c == 255; }));
    ASSERT_EQ(g_recorded.selections.size(), 1u);
    EXPECT_EQ(g_recorded.selections[0].w, 600);
    // Making a selection starts the marching-ants timer once.
    EXPECT_EQ(g_recorded.timers, std::vector<int>{kAntsTimerId});
    EXPECT_TRUE(CanUndo(doc));

    EXPECT_EQ(SelectAll(doc), 0);   // nothing changes, nothing is recorded
    EXPECT_EQ(g_recorded.selections.size(), 1u);

    ASSERT_EQ(SelectNone(doc), 1);
    EXPECT_FALSE(HasSelection(doc));
    ASSERT_EQ(g_recorded.selections.size(), 2u);
    // A cleared selection is reported with zero width and height.
    EXPECT_EQ(g_recorded.selections[1].w, 0);
    EXPECT_EQ(g_recorded.selections[1].h, 0);
    EXPECT_EQ(SelectNone(doc), 0);

    // Undo walks back through both changes and redo forward again.
    ASSERT_EQ(Undo(doc), 1);
    // The first undo reverses SelectNone and brings the full canvas back; the second undo reverses
    // SelectAll.
    EXPECT_EQ(SelectionBounds(doc), MakeRect(0, 0, 600, 400));
    EXPECT_TRUE(HasSelection(doc));
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_FALSE(HasSelection(doc));
    ASSERT_EQ(Redo(doc), 1);
    EXPECT_TRUE(HasSelection(doc));
    EXPECT_EQ(g_recorded.selections.size(), 2u);   // undo and redo record nothing
}

TEST_F(SelectionEdit, DragsSelectInclusiveClampedRectanglesAndAClickDeselects)
{
    Document* doc = Blank(20, 10);
    // The corners may come in any order: x 15 to 40 is clamped to 15 to 19, and y from -5 to 8 to
    // 0 to 8, which gives {15, 0, 20, 9}.
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 15, 8, 40, -5, nullptr, 0, kCombineReplace), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{15, 0, 20, 9}));   // both corners included, the end clamped

    SetSelectionAntialias(false);
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeEllipse, 0, 0, 4, 2, nullptr, 0, kCombineAdd), 1);
    EXPECT_EQ(Picture(doc, Rect{0, 0, 5, 3}), "..#..\n#####\n..#..\n");
    EXPECT_EQ(SelectionBounds(doc), (Rect{0, 0, 20, 9}));

    // Subtracting a drag that meets nothing changes nothing.
    const size_t records = g_recorded.selections.size();
    ASSERT_TRUE(HasSelection(doc));
    // The selection has only x 0 to 4 and 15 to 19, so removing x 8 to 12 meets none of it.
    EXPECT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 8, 0, 12, 9, nullptr, 0, kCombineSubtract), 0);
    EXPECT_EQ(g_recorded.selections.size(), records);

    // A single-pixel drag adds nothing, but with Replace it works as a click that clears the
    // selection.
    EXPECT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 3, 3, 3, 3, nullptr, 0, kCombineAdd), 0);
    EXPECT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 3, 3, 3, 3, nullptr, 0, kCombineReplace), 1);
    EXPECT_FALSE(HasSelection(doc));
}

TEST_F(SelectionEdit, SubtractingEverythingLeavesNoSelectedPixel)
{
    Document* doc = Blank(30, 30);
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 5, 5, 9, 9, nullptr, 0, kCombineReplace), 1);
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 0, 0, 29, 29, nullptr, 0, kCombineSubtract), 1);
    EXPECT_FALSE(HasSelection(doc));
    // The selection record stays in place with zero size rather than being removed.
    ASSERT_NE(doc->selection, nullptr);
    EXPECT_EQ(doc->selection->w, 0);
    EXPECT_EQ(doc->selection->h, 0);
    EXPECT_EQ(g_recorded.selections.back().w, 0);
    // With the record empty, every canvas point may be painted again.
    EXPECT_TRUE(PointSelected(doc, 0, 0));
}

TEST_F(SelectionEdit, PolygonsKeepOnlyTheCanvasAndNeedThreePoints)
{
    Document* doc = Blank(10, 10);
    const MaskPoint two[] = {{1, 1}, {5, 5}};
    // Two points enclose no area, so the polygon is refused.
    EXPECT_EQ(FinishSelectionDrag(doc, kShapePolygon, 0, 0, 0, 0, two, 2, kCombineReplace), 0);
    SetSelectionAntialias(false);
    const MaskPoint big[] = {{-5, -5}, {6, -5}, {6, 4}, {-5, 4}};
    ASSERT_EQ(FinishSelectionDrag(doc, kShapePolygon, 0, 0, 0, 0, big, 4, kCombineReplace), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{0, 0, 6, 4}));
}

TEST_F(SelectionEdit, MovingAndReplayingSelectionsDropWhatLeavesTheCanvas)
{
    Document* doc = Blank(10, 10);
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 2, 2, 5, 5, nullptr, 0, kCombineReplace), 1);
    ASSERT_EQ(MoveSelection(doc, 6, -1), 1);
    // Moving {2, 2, 6, 6} by (6, -1) gives {8, 1, 12, 5}, and the canvas cuts it to right 10.
    EXPECT_EQ(SelectionBounds(doc), (Rect{8, 1, 10, 5}));
    ASSERT_EQ(Undo(doc), 1);
    // Undo brings back the whole rectangle, including the part the move pushed off the canvas.
    EXPECT_EQ(SelectionBounds(doc), (Rect{2, 2, 6, 6}));

    const uint8_t coverage[3 * 2] = {0, 0, 0, 0, 10, 255};
    ASSERT_EQ(SetSelectionRecord(doc, 8, -1, 3, 2, coverage), 1);
    // Row -1 is off the canvas, and of row 0 the 0 at x 8 is trimmed and the 255 at x 10 is
    // outside the 10-wide canvas; only x 9, with coverage 10, remains.
    EXPECT_EQ(SelectionBounds(doc), (Rect{9, 0, 10, 1}));
    EXPECT_EQ(SelectionCoverage(doc, 9, 0), 10);
    // A zero-size record clears the selection.
    ASSERT_EQ(SetSelectionRecord(doc, 0, 0, 0, 0, nullptr), 1);
    EXPECT_FALSE(HasSelection(doc));
}

TEST_F(SelectionEdit, SavedStatesAreCheckedBeforeTheyAreUsed)
{
    Document* doc = Blank(10, 10);
    ASSERT_EQ(FinishSelectionDrag(doc, kShapeRectangle, 1, 1, 3, 2, nullptr, 0, kCombineReplace), 1);
    std::vector<uint8_t> state(SelectionStateSize(doc->selection));
    WriteSelectionState(doc->selection, state.data());
    // A 16-byte header is followed by one byte per pixel, 3 × 2 for the selection from (1, 1) to
    // (3, 2).
    ASSERT_EQ(state.size(), 16u + 3 * 2);
    ASSERT_EQ(SelectNone(doc), 1);

    // A failed restore leaves the document as it was, so the selection stays empty.
    EXPECT_EQ(RestoreSelectionState(doc, state.data(), state.size() - 1), 0);   // short of its mask
    EXPECT_EQ(RestoreSelectionState(doc, state.data(), 15), 0);
    EXPECT_FALSE(HasSelection(doc));
    ASSERT_EQ(RestoreSelectionState(doc, state.data(), state.size()), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{1, 1, 4, 3}));
}

// A 12 × 8 canvas whose current layer (at 2, 1, 8 × 6) holds a red block beside a slightly different
// red one and a blue one, with a transparent ring around them.
class MagicSelection : public SelectionEdit {
protected:
    Document* Canvas()
    {
        // The layer offset (2, 1) places the first red at canvas x 3 to 5, the second red at x 6
        // and the blue at x 7 to 8, all on rows 2 to 5.
        Document* doc = Blank(12, 8);
        Layer* l = SolidLayer("paint", 2, 1, 8, 6, 0);
        FillArgb(l->pixels, 1, 1, 3, 4, 0xFFC80000);
        FillArgb(l->pixels, 4, 1, 1, 4, 0xFFC00A00);
        FillArgb(l->pixels, 5, 1, 2, 4, 0xFF0000FF);
        InsertLayer(doc, l, doc->top);
        SelectLayer(doc, l);
        return doc;
    }
};

TEST_F(MagicSelection, ToleranceDecidesWhichColoursJoin)
{
    Document* doc = Canvas();
    SetTolerance(0);
    // Tolerance 0 takes only the seed's exact red, which is canvas x 3 to 5.
    ASSERT_EQ(MagicSelect(doc, 4, 3, kCombineReplace), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{3, 2, 6, 6}));
    // The second red is truncate(0.3 × 8 + 0.59 × 10) = 8 away: within 8, not within 7.
    SetTolerance(8);
    ASSERT_EQ(MagicSelect(doc, 4, 3, kCombineReplace), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{3, 2, 7, 6}));
    SetTolerance(7);
    ASSERT_EQ(MagicSelect(doc, 4, 3, kCombineReplace), 1);
    EXPECT_EQ(SelectionBounds(doc), (Rect{3, 2, 6, 6}));
    // The tutorial hook receives each tolerance used, one per MagicSelect call.
    EXPECT_EQ(g_recorded.tolerances, (std::vector<uint32_t>{0, 8, 7}));
    // Adding the blue block joins both.
    ASSERT_EQ(MagicSelect(doc, 8, 2, kCombineAdd), 1);
    EXPECT_EQ(Picture(doc, Rect{2, 1, 10, 7}), "........\n.###.##.\n.###.##.\n.###.##.\n.###.##.\n........\n");
}

TEST_F(MagicSelection, TransparentSeedTakesTheTransparentAreaOverTheWholeCanvas)
{
    Document* doc = Canvas();
    // (0, 0) lies outside the layer's bitmap yet counts as transparent, so it joins the ring and
    // everything outside it.
    ASSERT_EQ(MagicSelect(doc, 0, 0, kCombineReplace), 1);   // beside the layer's bitmap
    EXPECT_EQ(SelectionBounds(doc), (Rect{0, 0, 12, 8}));
    EXPECT_EQ(SelectionCoverage(doc, 3, 2), 0);
    EXPECT_EQ(SelectionCoverage(doc, 2, 1), 255);   // the layer's transparent ring
    EXPECT_EQ(SelectionCoverage(doc, 11, 7), 255);
    // x 12 is one past the 12-wide canvas.
    EXPECT_EQ(MagicSelect(doc, 12, 0, kCombineReplace), 0);   // off the canvas
}

}  // namespace
