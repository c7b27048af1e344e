// The free layer transform: its starting outline, the hit test's handles and regions, drags, and what
// Enter and Escape leave in the layer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doc_fixture.h"
#include "document/compose.h"
#include "document/layer_transform.h"
#include "document/undo.h"
#include "raster/pic_copy.h"
#include "vkd_test_util.h"

namespace {

int g_tool = 7;
std::vector<std::string> g_messages;

class LayerTransformTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ResetUndoUiHooks();
        ResetTransformHooks();
        InstallUndoHistory();
        g_tool = 7;
        g_messages.clear();
        g_transformHooks.currentTool = [] { return g_tool; };
        g_transformHooks.selectTool = [](int t) { g_tool = t; };
        g_documentHooks.messageBox = [](const char* text, const char*) {
            g_messages.push_back(text);
            return int(kAnswerYes);
        };
        doc = Blank(300, 200);
        layer = SolidLayer("shape", 10, 20, 100, 50, 0xFF3366CC);
        SetArgb(layer->pixels, 0, 0, 0xFFFF0000);
        InsertLayer(doc, layer, doc->top);
        SelectLayer(doc, layer);
    }
    void TearDown() override
    {
        DocTest::TearDown();
        ResetTransformHooks();
        ResetUndoUiHooks();
    }
    TransformPoint P(int n) const { return TransformPointAt(doc, n); }
    Document* doc = nullptr;
    Layer* layer = nullptr;
};

bool Same(TransformPoint a, int32_t x, int32_t y) { return a.x == x && a.y == y; }

TEST_F(LayerTransformTest, StartingOutlineIsTheLayersRectangle)
{
    ASSERT_EQ(StartLayerTransform(doc), 1);
    EXPECT_EQ(g_tool, kTransformTool);
    EXPECT_TRUE(Same(P(1), 10, 20));
    EXPECT_TRUE(Same(P(2), 60, 20));
    EXPECT_TRUE(Same(P(3), 110, 20));
    EXPECT_TRUE(Same(P(4), 110, 45));
    EXPECT_TRUE(Same(P(5), 110, 70));
    EXPECT_TRUE(Same(P(6), 60, 70));
    EXPECT_TRUE(Same(P(7), 10, 70));
    EXPECT_TRUE(Same(P(8), 10, 45));
    EXPECT_TRUE(Same(P(kTransformCentre), 60, 45));
    EXPECT_EQ(TransformAngle(doc), 0);
    EXPECT_EQ(StartLayerTransform(doc), 0);   // already active
}

TEST_F(LayerTransformTest, HitTestFindsHandlesRegionsAndSectors)
{
    ASSERT_EQ(StartLayerTransform(doc), 1);
    int handle = -1;
    // 2 right and 2 below P5 is on its handle; 3 right is not (the square's right edge is outside).
    EXPECT_EQ(TransformHitTest(doc, 112, 72, &handle), 7);
    EXPECT_EQ(handle, 5);
    EXPECT_GE(TransformHitTest(doc, 113, 72, &handle), kTransformTurnFirst);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(TransformHitTest(doc, 7, 17, &handle), 3);   // P1: up-left
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(TransformHitTest(doc, 60, 20, &handle), 2);   // P2: up
    EXPECT_EQ(handle, 2);
    EXPECT_EQ(TransformHitTest(doc, 40, 40, &handle), kTransformMove);
    EXPECT_EQ(TransformHitTest(doc, 200, 45, &handle), kTransformTurnFirst + 0);   // right of it
    EXPECT_EQ(TransformHitTest(doc, 60, 150, &handle), kTransformTurnFirst + 6);   // below it
}

TEST_F(LayerTransformTest, EnterWithoutADragKeepsThePixels)
{
    Bitmap* before = BackupDIB(layer->pixels);
    ASSERT_EQ(StartLayerTransform(doc), 1);
    ASSERT_EQ(ApplyLayerTransform(doc), 1);
    EXPECT_EQ(doc->transformActive, 0u);
    EXPECT_EQ(g_tool, 7);
    EXPECT_EQ(layer->props.x, 10);
    EXPECT_EQ(layer->props.y, 20);
    ASSERT_EQ(layer->pixels->width, 100);
    ASSERT_EQ(layer->pixels->height, 50);
    EXPECT_EQ(std::memcmp(layer->pixels->bits, before->bits, PicBytes(before)), 0);
    EXPECT_EQ(CanUndo(doc), 1);
    DeletePic(before);
}

TEST_F(LayerTransformTest, HandleDragsStretchTheLayer)
{
    ASSERT_EQ(StartLayerTransform(doc), 1);
    // The right edge's middle handle dragged 50 to the right (and any distance down).
    TransformPress(doc, 110, 45);
    TransformMove(doc, 160, 60, false);
    TransformRelease(doc);
    EXPECT_TRUE(Same(P(3), 160, 20));
    EXPECT_TRUE(Same(P(5), 160, 70));
    EXPECT_TRUE(Same(P(1), 10, 20));
    EXPECT_EQ(doc->transformLayer.pixels->width, 150);   // the preview follows
    // The bottom-right corner with Shift keeps the proportions: dragged far right, it grows both ways.
    TransformPress(doc, 160, 70);
    TransformMove(doc, 310, 70, true);
    TransformRelease(doc);
    const double ratio = double(P(5).x - P(1).x) / double(P(5).y - P(1).y);
    EXPECT_NEAR(ratio, 3.0, 0.05);
    EXPECT_GT(P(5).y, 70);
    ASSERT_EQ(ApplyLayerTransform(doc), 1);
    EXPECT_EQ(layer->props.x, 10);
    EXPECT_EQ(layer->props.y, 20);
    EXPECT_EQ(layer->pixels->width, P(3).x - P(1).x);
    EXPECT_EQ(Argb(layer->pixels, 0, 0), 0xFFFF0000u);   // the marked corner stays top-left
    ASSERT_EQ(Undo(doc), 1);
    EXPECT_EQ(layer->pixels->width, 100);
}

TEST_F(LayerTransformTest, MoveAndTurn)
{
    ASSERT_EQ(StartLayerTransform(doc), 1);
    TransformPress(doc, 40, 40);
    TransformMove(doc, 70, 45, false);
    TransformRelease(doc);
    EXPECT_TRUE(Same(P(1), 40, 25));
    EXPECT_EQ(doc->transformLayer.props.x, 40);
    // A quarter turn clockwise, dragged from right of the centre to below it.
    const TransformPoint c = P(kTransformCentre);
    TransformPress(doc, c.x + 100, c.y);
    TransformMove(doc, c.x, c.y + 100, false);
    TransformRelease(doc);
    EXPECT_EQ(TransformAngle(doc), 90);
    ASSERT_EQ(ApplyLayerTransform(doc), 1);
    EXPECT_NEAR(layer->pixels->width, 50, 2);
    EXPECT_NEAR(layer->pixels->height, 100, 2);
    // Centred where it was: the marked corner, turned, lies at the top right.
    EXPECT_NEAR(layer->props.x + layer->pixels->width / 2, c.x, 1);
    EXPECT_NEAR(layer->props.y + layer->pixels->height / 2, c.y, 1);
    EXPECT_EQ(Argb(layer->pixels, layer->pixels->width - 1, 0) & 0xFFFF0000u, 0xFFFF0000u);
}

TEST_F(LayerTransformTest, EscapeLeavesTheLayerAndTextLayersAreRefused)
{
    Bitmap* before = BackupDIB(layer->pixels);
    ASSERT_EQ(StartLayerTransform(doc), 1);
    TransformPress(doc, 110, 45);
    TransformMove(doc, 200, 45, false);
    CancelLayerTransform(doc);
    EXPECT_EQ(doc->transformActive, 0u);
    EXPECT_EQ(doc->transformLayer.pixels, nullptr);
    EXPECT_EQ(g_tool, 7);
    EXPECT_EQ(std::memcmp(layer->pixels->bits, before->bits, PicBytes(before)), 0);
    EXPECT_EQ(CanUndo(doc), 0);
    DeletePic(before);

    layer->props.kind = kLayerKindText;
    EXPECT_EQ(StartLayerTransform(doc), 0);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], "Text Layer can't be transformed!");
    EXPECT_EQ(doc->transformActive, 0u);
}

TEST_F(LayerTransformTest, ThePreviewTakesTheLayersPlaceInTheComposite)
{
    ASSERT_EQ(StartLayerTransform(doc), 1);
    TransformPress(doc, 40, 40);
    TransformMove(doc, 140, 140, false);
    TransformRelease(doc);
    ComposeDocument(doc, nullptr);
    EXPECT_EQ(Rgb(doc->composite, 15, 25), 0xFFFFFFu);   // the old place shows the background
    EXPECT_EQ(Rgb(doc->composite, 115, 125), 0x3366CCu);
    EXPECT_EQ(layer->props.x, 10);                        // the layer itself has not moved
}

}  // namespace
