// The layer transform inside the program: Ctrl+T makes the transform tool current, the painting
// engine's canvas handlers carry its presses and drags to the transform, the pointer shows what a
// press would do, and Enter, Escape or another tool's button give the earlier tool back.
#include "app/transform_input.h"

#include <gtest/gtest.h>

#include "../document/doc_fixture.h"
#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/picture_desk.h"
#include "app/resource.h"
#include "document/layer_transform.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "document/view_mapping.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"
#include "platform/headless/headless_host.h"
#include "widgets/messages.h"

using namespace app;

namespace {

int g_passedOn = 0;
int Next(int, intptr_t)
{
    ++g_passedOn;
    return 1;
}

struct TransformInputTest : ::testing::Test {
    TransformInputTest() : host(1024, 768)
    {
        previous = platform::SetHost(&host);
        ResetDocumentHooks();
        ResetTutorialHooks();
        ResetUndoUiHooks();
        paint::ResetCanvasHooks();
        paint::ResetToolState();
        paint::ResetCanvasInput();
        SetDefaultEffectParams();
        InstallDocumentDesk({0, 0, 1024, 768}, DeskScreen{[](const platform::Rect&) {}, [](int, intptr_t) {}, nullptr, nullptr});
        InstallPictureDesk(PictureScreen{nullptr, nullptr, 1024, 768});
        SetNewDocumentDefaults(300, 200, 0, "Untitled");
        doc = CreateFirstDocument("");
        layer = SolidLayer("shape", 10, 20, 100, 50, 0xFF3366CC);
        InsertLayer(doc, layer, doc->top);
        SelectLayer(doc, layer);
        paint::SelectTool(paint::kToolPencil);
        view = WindowOf(doc)->Mapping();
        g_passedOn = 0;
    }
    ~TransformInputTest() override
    {
        ReleasePictureDesk();
        ReleaseDocumentDesk();
        paint::ResetCanvasHooks();
        paint::ResetCanvasInput();
        ResetDocumentHooks();
        ResetTutorialHooks();
        platform::SetHost(previous);
    }
    // A picture point as the window point the mouse message carries.
    platform::Point At(int32_t x, int32_t y) const
    {
        int32_t sx = 0, sy = 0;
        DocumentToScreen(view, x, y, &sx, &sy);
        return {sx, sy};
    }
    static intptr_t Param(platform::Point p) { return (static_cast<intptr_t>(p.y) << 16) | (p.x & 0xFFFF); }
    void Drag(platform::Point from, platform::Point to, uint32_t keys = 0)
    {
        ASSERT_EQ(paint::CanvasPress(view, keys | paint::kKeyLButton, from.x, from.y), 1);
        paint::CanvasMove(view, keys | paint::kKeyLButton, (from.x + to.x) / 2, (from.y + to.y) / 2);
        paint::CanvasMove(view, keys | paint::kKeyLButton, to.x, to.y);
        paint::CanvasRelease(view, keys, to.x, to.y);
    }

    platform::HeadlessHost host;
    platform::WindowHost* previous;
    Document* doc = nullptr;
    Layer* layer = nullptr;
    ViewMapping view{};
};

TEST_F(TransformInputTest, TheCanvasDragsTheTransformAndEnterGivesTheToolBack)
{
    ASSERT_EQ(PictureCommand(IDM_TRANSFORM_LAYER, 0), 1);
    ASSERT_EQ(doc->transformActive, 1u);
    EXPECT_EQ(paint::CurrentTool(), paint::kToolTransform);

    // inside the outline: a move by (40, 30); the layer itself waits for Enter.  A recording lesson
    // gets no pointer records of it (played back with another tool they would paint).
    static int pointerRecords;
    pointerRecords = 0;
    g_tutorialHooks.pointerEvent = [](uint32_t, int32_t, int32_t) { ++pointerRecords; };
    Drag(At(40, 40), At(80, 70));
    EXPECT_EQ(pointerRecords, 0);
    EXPECT_EQ(doc->dragActive, 0u);
    const TransformPoint p1 = TransformPointAt(doc, 1);
    EXPECT_EQ(p1.x, 50);
    EXPECT_EQ(p1.y, 50);
    EXPECT_EQ(layer->props.x, 10);

    ASSERT_EQ(PictureCommand(TransformKey(widgets::kKeyEnter), 0), 1);
    EXPECT_EQ(doc->transformActive, 0u);
    EXPECT_EQ(layer->props.x, 50);
    EXPECT_EQ(layer->props.y, 50);
    EXPECT_EQ(paint::CurrentTool(), paint::kToolPencil);
    // the pencil paints again: the transform no longer sees the canvas
    EXPECT_EQ(paint::CanvasPress(view, paint::kKeyLButton, At(5, 5).x, At(5, 5).y), 1);
    paint::CanvasRelease(view, 0, At(5, 5).x, At(5, 5).y);
    EXPECT_EQ(layer->props.x, 50);
}

TEST_F(TransformInputTest, ThePointerShowsWhatAPressWouldDo)
{
    EXPECT_EQ(TransformCursorAt(Param(At(40, 40))), kTransformCursorNone);   // no transform yet
    ASSERT_EQ(PictureCommand(IDM_TRANSFORM_LAYER, 0), 1);
    const struct {
        int32_t x, y;
        int cursor;
    } cases[] = {
        {40, 40, kTransformCursorMove},      // inside
        {112, 72, kTransformCursorSizeNWSE}, // P5's handle, 2 right and 2 below
        {60, 20, kTransformCursorSizeNS},    // P2
        {10, 45, kTransformCursorSizeWE},    // P8
        {200, 150, kTransformCursorTurn},    // outside the outline
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransformCursorAt(Param(At(c.x, c.y))), c.cursor) << c.x << "," << c.y;
    // a handle's drag keeps its cursor wherever the pointer goes
    const platform::Point handle = At(110, 45), far = At(250, 45);
    ASSERT_EQ(paint::CanvasPress(view, paint::kKeyLButton, handle.x, handle.y), 1);
    paint::CanvasMove(view, paint::kKeyLButton, far.x, far.y);
    EXPECT_EQ(TransformCursorAt(Param(At(40, 40))), kTransformCursorSizeWE);
    paint::CanvasRelease(view, 0, far.x, far.y);
    EXPECT_EQ(TransformPointAt(doc, 4).x, 250);
    // Escape: the layer as it was, the pencil back, the usual cursor
    ASSERT_EQ(PictureCommand(TransformKey(widgets::kKeyEscape), 0), 1);
    EXPECT_EQ(layer->pixels->width, 100);
    EXPECT_EQ(paint::CurrentTool(), paint::kToolPencil);
    EXPECT_EQ(TransformCursorAt(Param(At(40, 40))), kTransformCursorNone);
}

TEST_F(TransformInputTest, ALayerFillingTheCanvasTurnsFromBeyondThePicture)
{
    Layer* full = SolidLayer("full", 0, 0, 300, 200, 0xFF22AA44);
    InsertLayer(doc, full, doc->top);
    SelectLayer(doc, full);
    ASSERT_EQ(PictureCommand(IDM_TRANSFORM_LAYER, 0), 1);
    // right of the picture at the centre's height, dragged round to below the centre: a quarter turn
    const platform::Point from = At(350, 100), to = At(150, 300);
    EXPECT_EQ(TransformCursorAt(Param(from)), kTransformCursorTurn);
    Drag(from, to);
    const TransformPoint p1 = TransformPointAt(doc, 1);
    EXPECT_NEAR(p1.x, 250, 1);
    EXPECT_NEAR(p1.y, -50, 1);
    ASSERT_EQ(PictureCommand(TransformKey(widgets::kKeyEnter), 0), 1);
    EXPECT_NEAR(full->pixels->width, 200, 2);
    EXPECT_NEAR(full->pixels->height, 300, 2);
    // other tools still leave the outside of the picture alone
    EXPECT_EQ(paint::CanvasPress(view, paint::kKeyLButton, from.x, from.y), 0);
}

TEST_F(TransformInputTest, ChoosingAToolAppliesTheTransformFirst)
{
    ASSERT_EQ(PictureCommand(IDM_TRANSFORM_LAYER, 0), 1);
    Drag(At(40, 40), At(60, 40));
    // the brush's button reaches the file slot of the chain before the tools' slot
    EXPECT_EQ(PictureFileCommand(paint::kCmdBrush, 0, Next), 1);
    EXPECT_EQ(g_passedOn, 1);
    EXPECT_EQ(doc->transformActive, 0u);
    EXPECT_EQ(layer->props.x, 30);
    EXPECT_EQ(CanUndo(doc), 1);
    // other commands leave an edited transform alone
    ASSERT_EQ(PictureCommand(IDM_TRANSFORM_LAYER, 0), 1);
    EXPECT_EQ(PictureFileCommand(IDM_FLIP_VERTICAL, 0, Next), 1);
    EXPECT_EQ(doc->transformActive, 1u);
}

}  // namespace
