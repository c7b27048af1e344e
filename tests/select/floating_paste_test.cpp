#include <gtest/gtest.h>

#include "document/layer_list.h"
#include "select/floating_paste.h"
#include "select_fixture.h"

namespace {

using FloatingPasteTest = SelectTest;

// 3 × 2: red, green, blue on top; the bottom row transparent but for a grey last pixel.
Bitmap* Picture3x2()
{
    Bitmap* b = NewRGBAPic(3, 2);
    SetArgb(b, 0, 0, 0xFFFF0000);
    SetArgb(b, 1, 0, 0xFF00FF00);
    SetArgb(b, 2, 0, 0xFF0000FF);
    SetArgb(b, 2, 1, 0xFF808080);
    return b;
}

TEST_F(FloatingPasteTest, TurnsMirrorsAndSizesThenDropsIntoTheLayerAsOneChange)
{
    Document* doc = Blank(20, 10);
    Bitmap* pic = Picture3x2();
    ASSERT_EQ(StartFloatingPaste(doc, pic, 4, 3), 1);
    DeletePic(pic);   // the paste keeps its own copy
    const FloatingPaste* f = CurrentFloatingPaste();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FloatingPasteRect(), MakeRect(4, 3, 3, 2));

    ASSERT_EQ(TurnFloatingPaste(), 1);   // clockwise: the bottom-left corner comes to the top-left
    EXPECT_EQ(f->picture->width, 2);
    EXPECT_EQ(Argb(f->shown, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(Argb(f->shown, 0, 2), 0xFF808080u);
    ASSERT_EQ(MirrorFloatingPaste(true), 1);
    EXPECT_EQ(Argb(f->shown, 0, 0), 0xFFFF0000u);
    ASSERT_EQ(SizeFloatingPaste(8, 12), 1);
    EXPECT_EQ(f->shown->width, 8);
    EXPECT_EQ(f->picture->width, 2);
    ASSERT_EQ(RealSizeFloatingPaste(), 1);
    EXPECT_EQ(f->shown, f->picture);   // the real size shows the exact pixels
    MoveFloatingPaste(0, 0);

    const size_t undoBefore = g_recorded.placed.size();
    ASSERT_EQ(CommitFloatingPaste(), 1);
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
    Layer* l = doc->current;
    EXPECT_EQ(Argb(l->pixels, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Argb(l->pixels, 0, 2), 0xFF0000FFu);
    EXPECT_EQ(Argb(l->pixels, 1, 1), 0xFFFFFFFFu);   // a transparent pixel leaves the white below
    ASSERT_EQ(g_recorded.placed.size(), undoBefore + 1);
    EXPECT_EQ(g_recorded.placed.back().w, 2);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(Argb(l->pixels, 0, 0), 0xFFFFFFFFu);
}

TEST_F(FloatingPasteTest, DiscardingLeavesTheLayerAndAClosingDocumentTakesItAlong)
{
    Document* doc = Blank(20, 10);
    Bitmap* pic = Picture3x2();
    ASSERT_EQ(StartFloatingPaste(doc, pic, 50, 50), 1);
    EXPECT_EQ(CommitFloatingPaste(), 0);   // wholly off the canvas: nothing to drop
    ASSERT_EQ(StartFloatingPaste(doc, pic, 1, 1), 1);
    DiscardFloatingPaste();
    EXPECT_EQ(Argb(doc->current->pixels, 1, 1), 0xFFFFFFFFu);
    EXPECT_FALSE(CanUndo(doc));
    ASSERT_EQ(StartFloatingPaste(doc, pic, 1, 1), 1);
    CloseDocument(doc);
    EXPECT_EQ(CurrentFloatingPaste(), nullptr);
    DeletePic(pic);
}

}  // namespace
