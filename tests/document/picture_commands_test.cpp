// Whole-picture operations: where layers go, what the canvas becomes, one undo step, and nothing at all
// when nothing would change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/compose.h"
#include "document/picture_commands.h"
#include "document/undo.h"
#include "document/vkd_file.h"
#include "vkd_test_util.h"

namespace {

// Tutorial notifications as text, in call order. Canvas entries end with the two anchor codes
// written back to back.
std::vector<std::string> g_records;
// Counts canvasResized notifications across a whole test.
int g_resized = 0;

class PictureCommandsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ResetUndoUiHooks();
        InstallUndoHistory();
        // Undo data goes into the scratch directory, so a test can count the files a command
        // wrote.
        SetUndoFolder(dir.Path().string().c_str());
        g_records.clear();
        g_resized = 0;
        g_tutorialHooks.canvasSize = [](int32_t w, int32_t h, int ha, int va) {
            g_records.push_back("canvas " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(ha) +
                                std::to_string(va));
        };
        g_tutorialHooks.pictureSize = [](int32_t w, int32_t h) {
            g_records.push_back("size " + std::to_string(w) + "x" + std::to_string(h));
        };
        g_tutorialHooks.pictureTransform = [](uint32_t code) { g_records.push_back("transform " + std::to_string(code)); };
        g_documentHooks.canvasResized = [](Document*) { ++g_resized; };
    }
    void TearDown() override
    {
        DocTest::TearDown();
        ResetUndoUiHooks();
        // Cleared so later tests do not write into this fixture's directory.
        SetUndoFolder(nullptr);
    }

    // A canvas with a marked layer above the background: its top-left pixel red, the rest green.
    Document* WithLayer(int32_t w, int32_t h, int32_t lx, int32_t ly, int32_t lw, int32_t lh)
    {
        Document* doc = Blank(w, h);
        Layer* l = SolidLayer("mark", lx, ly, lw, lh, 0xFF00FF00);
        SetArgb(l->pixels, 0, 0, 0xFFFF0000);
        InsertLayer(doc, l, doc->top);
        SelectLayer(doc, l);
        // Composed up front so the composite already matches the layers before any command runs.
        ComposeDocument(doc, nullptr);
        return doc;
    }
    ScratchDir dir;
};

TEST_F(PictureCommandsTest, CanvasSizeMovesLayersByTheAnchor)
{
    struct Case {
        int h, v;
        int32_t dx, dy;
    };
    // 100 × 100 to 151 × 60: half of +51 is 25, half of -40 is -20.
    for (const Case& c : {Case{kAnchorLeft, kAnchorTop, 0, 0}, Case{kAnchorCentre, kAnchorMiddle, 25, -20},
                          Case{kAnchorRight, kAnchorBottom, 51, -40}}) {
        Document* doc = WithLayer(100, 100, 10, 30, 5, 5);
        // Canvas size moves every layer, the background included, and leaves their bitmaps at
        // their old size.
        ASSERT_EQ(CanvasSizeCommand(doc, 151, 60, c.h, c.v), 1);
        EXPECT_EQ(doc->width, 151);
        EXPECT_EQ(doc->height, 60);
        EXPECT_EQ(doc->composite->width, 151);
        EXPECT_EQ(doc->top->props.x, 10 + c.dx);
        EXPECT_EQ(doc->top->props.y, 30 + c.dy);
        EXPECT_EQ(doc->bottom->props.x, c.dx);
        EXPECT_EQ(doc->bottom->pixels->width, 100);   // pixels unchanged
        EXPECT_EQ(doc->modified, 1u);
        CloseDocument(doc);
    }
    EXPECT_EQ(g_records.back(), "canvas 151x60 52");
    // One notification per case; each case closes its own document.
    EXPECT_EQ(g_resized, 3);
}

TEST_F(PictureCommandsTest, NothingHappensWhenNothingChanges)
{
    // Same size, zero width and a height of 40000 are all refused. No flag, undo step,
    // notification or file is produced.
    Document* doc = WithLayer(100, 100, 10, 30, 5, 5);
    doc->modified = 0;
    EXPECT_EQ(CanvasSizeCommand(doc, 100, 100, kAnchorCentre, kAnchorMiddle), 0);
    EXPECT_EQ(ImageSizeCommand(doc, 100, 100), 0);
    EXPECT_EQ(CanvasSizeCommand(doc, 0, 100, kAnchorCentre, kAnchorMiddle), 0);
    EXPECT_EQ(CanvasSizeCommand(doc, 100, 40000, kAnchorCentre, kAnchorMiddle), 0);
    EXPECT_EQ(doc->modified, 0u);
    EXPECT_EQ(CanUndo(doc), 0);
    EXPECT_TRUE(g_records.empty());
    EXPECT_EQ(dir.EntryCount(), 0u);
}

// A 200×100 canvas turns to 100×200. The 10×20 layer at (30, 40) becomes 20×10, with x = 100 - (40
// + 20) = 40 and y = the old x, 30.
TEST_F(PictureCommandsTest, QuarterTurnOfTheDescribedCanvas)
{
    Document* doc = WithLayer(200, 100, 30, 40, 10, 20);
    ASSERT_EQ(Rotate90Command(doc), 1);
    EXPECT_EQ(doc->width, 100);
    EXPECT_EQ(doc->height, 200);
    Layer* l = doc->top;
    EXPECT_EQ(l->pixels->width, 20);
    EXPECT_EQ(l->pixels->height, 10);
    EXPECT_EQ(l->props.x, 40);
    EXPECT_EQ(l->props.y, 30);
    // The marked top-left pixel turns to the top-right corner.
    EXPECT_EQ(Argb(l->pixels, 19, 0), 0xFFFF0000u);
    EXPECT_EQ(Rgb(doc->composite, 40 + 19, 30), 0xFF0000u);
    EXPECT_EQ(doc->thumbWidth, 20);   // thumbnails follow the new shape
    EXPECT_EQ(doc->thumbHeight, 40);
    EXPECT_EQ(g_records.back(), "transform 3");
}

// The position mirrors across the canvas. A horizontal flip gives x = 200 - (30 + 10) = 160, and a
// vertical flip gives y = 100 - (40 + 20) = 40. The marked pixel moves to the matching corner of
// the layer.
TEST_F(PictureCommandsTest, FlipsAndHalfTurnPlaceLayersInTheMirror)
{
    struct Case {
        int (*op)(Document*);
        int32_t x, y;       // new layer position
        int32_t px, py;     // where the marked pixel lands in the layer
        const char* record;
    };
    // 200 × 100 canvas, 10 × 20 layer at (30, 40).
    for (const Case& c : {Case{FlipVerticalCommand, 30, 40, 0, 19, "transform 1"},
                          Case{FlipHorizontalCommand, 160, 40, 9, 0, "transform 2"},
                          Case{Rotate180Command, 160, 40, 9, 19, "transform 4"}}) {
        Document* doc = WithLayer(200, 100, 30, 40, 10, 20);
        ASSERT_EQ(c.op(doc), 1);
        EXPECT_EQ(doc->top->props.x, c.x) << c.record;
        EXPECT_EQ(doc->top->props.y, c.y) << c.record;
        EXPECT_EQ(Argb(doc->top->pixels, c.px, c.py), 0xFFFF0000u) << c.record;
        EXPECT_EQ(g_records.back(), c.record);
        CloseDocument(doc);
    }
    // Flips and half turns keep the canvas size, so no resize is announced.
    EXPECT_EQ(g_resized, 0);
}

// Doubling both sides doubles the position (10, 20 to 20, 40) and the size (30×10 to 60×20). Pixel
// (40, 15) lies away from the scaled red corner and stays green.
TEST_F(PictureCommandsTest, ImageSizeScalesLayersAndPositions)
{
    Document* doc = WithLayer(100, 50, 10, 20, 30, 10);
    ASSERT_EQ(ImageSizeCommand(doc, 200, 100), 1);
    EXPECT_EQ(doc->top->props.x, 20);
    EXPECT_EQ(doc->top->props.y, 40);
    EXPECT_EQ(doc->top->pixels->width, 60);
    EXPECT_EQ(doc->top->pixels->height, 20);
    EXPECT_EQ(doc->bottom->pixels->width, 200);
    EXPECT_EQ(Argb(doc->top->pixels, 40, 15), 0xFF00FF00u);
    EXPECT_EQ(g_records.back(), "size 200x100");
}

TEST_F(PictureCommandsTest, OneUndoStepPutsEverythingBack)
{
    g_documentHooks.readDocument = ReadLayeredDocument;
    Document* doc = WithLayer(200, 100, 30, 40, 10, 20);
    ASSERT_EQ(Rotate90Command(doc), 1);
    ASSERT_EQ(CanvasSizeCommand(doc, 300, 300, kAnchorRight, kAnchorBottom), 1);
    // The first undo reverses the canvas size and the second the quarter turn, restoring the size,
    // the position and the marked pixel.
    ASSERT_EQ(Undo(doc), 1);
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(doc->width, 200);
    EXPECT_EQ(doc->height, 100);
    EXPECT_EQ(doc->top->props.x, 30);
    EXPECT_EQ(doc->top->props.y, 40);
    EXPECT_EQ(Argb(doc->top->pixels, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(g_resized, 4);   // two changes and two undos, each told to the window
    // Redo reapplies the quarter turn, so the width is 100 again.
    ASSERT_EQ(Redo(doc), 1);
    EXPECT_EQ(doc->width, 100);
}

}  // namespace
