// The canvas handlers: mapping window points, what a press, a drag and a release do per tool, the
// temporary tools, the repeat timer and the pointer records.
#include <string>
#include <utility>
#include <vector>

#include "document/compose.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "paint/canvas_input.h"
#include "paint/shapes.h"
#include "paint_fixture.h"

using namespace paint;

namespace {

std::vector<std::pair<double, double>> g_dabs;
std::vector<std::string> g_events;

// Stands in for the dab routine. It records each dab shifted by the layer's offset, so positions
// read as picture points even after a layer grows or moves. It clears dabReady after every dab.
void CountDab(Document*, Layer* layer, double x, double y)
{
    g_dabs.emplace_back(x + layer->props.x, y + layer->props.y);
    g_dab.dabReady = 0;
}

// A 1:1 view of a 200 × 100 picture whose top-left is at window point (10, 20).
constexpr ViewMapping kView{0, 0, 200, 100, 10, 20, 200, 100};

// Each case starts with the canvas input state reset, a blank 200 × 100 document as the current
// one, and hooks that log into g_events.
class CanvasTest : public PaintTest {
protected:
    Document* doc = nullptr;
    void SetUp() override
    {
        PaintTest::SetUp();
        ResetCanvasInput();
        doc = Blank(200, 100);
        g_dabs.clear();
        g_events.clear();
        // The message box hook logs "box caption: text" and answers 11 whatever it is asked.
        g_canvasHooks.messageBox = [](const char* text, const char* caption, int) {
            g_events.push_back(std::string("box ") + caption + ": " + text);
            return 11;
        };
        // Pointer records are logged as "record message x,y", so a test can compare the whole
        // sequence in order.
        g_tutorialHooks.pointerEvent = [](uint32_t m, int32_t x, int32_t y) {
            g_events.push_back("record " + std::to_string(m) + " " + std::to_string(x) + "," + std::to_string(y));
        };
    }
    // The routine and spacing are set after the tool is selected, so every dab lands in g_dabs 2
    // pixels apart.
    void Tool(int32_t tool)
    {
        SelectTool(tool);
        g_dab.routine = CountDab;
        g_dab.spacing = 2.0;
    }
    // window points of picture points
    int Press(int32_t x, int32_t y, uint32_t keys = kKeyLButton) { return CanvasPress(kView, keys, x + 10, y + 20); }
    // Move and Release shift picture points by the view's window origin (10, 20). Release defaults
    // to no keys because the button is already up.
    int Move(int32_t x, int32_t y, uint32_t keys = kKeyLButton) { return CanvasMove(kView, keys, x + 10, y + 20); }
    int Release(int32_t x, int32_t y, uint32_t keys = 0) { return CanvasRelease(kView, keys, x + 10, y + 20); }
};

TEST(CanvasMapping, WindowToPicture)
{
    int32_t px = 0, py = 0;
    // 320 picture pixels span 640 window pixels from window point (100, 50). A window offset of
    // 101 halves to 50, giving picture x 30 + 50, and 7 halves to 3.
    const ViewMapping zoomed{30, 40, 320, 240, 100, 50, 640, 480};   // 2:1
    WindowToPicture(zoomed, 100 + 101, 50 + 7, &px, &py);
    EXPECT_EQ(px, 30 + 50);
    EXPECT_EQ(py, 40 + 3);
    // The offset -3 halves to -1, not -2, so the result is 29.
    WindowToPicture(zoomed, 100 - 3, 50, &px, &py);   // left of the view: truncated toward zero
    EXPECT_EQ(px, 30 - 1);
    WindowToPicture(kView, 15, 27, &px, &py);
    EXPECT_EQ(px, 5);
    EXPECT_EQ(py, 7);
    // OnCanvas holds for x from 0 up to but not including the width 200.
    EXPECT_TRUE(OnCanvas(kView, 0, 0));
    EXPECT_FALSE(OnCanvas(kView, 200, 5));
    EXPECT_FALSE(OnCanvas(kView, -1, 5));
}

TEST_F(CanvasTest, ClickWithoutMovementPaintsNothingWithTheBrushButOneDabWithALegacyPencil)
{
    Tool(kToolBrush);
    Press(50, 50);
    Release(50, 50);
    EXPECT_TRUE(g_dabs.empty());
    // Tool 1 is a legacy pencil, which lays one dab at the click point.
    Tool(1);
    Press(50, 50);
    Release(50, 50);
    ASSERT_FALSE(g_dabs.empty());
    EXPECT_DOUBLE_EQ(g_dabs[0].first, 50);
}

TEST_F(CanvasTest, HeldAirbrushLaysOneDabWhereThePointerRests)
{
    Tool(kToolAirbrush);
    Press(60, 40);
    // Each tick answers true while the airbrush is held, yet two ticks at a resting pointer give
    // one dab.
    EXPECT_TRUE(CanvasTimer(kPaintRepeatTimer));
    EXPECT_TRUE(CanvasTimer(kPaintRepeatTimer));
    Release(60, 40);
    ASSERT_EQ(g_dabs.size(), 1u);
    EXPECT_DOUBLE_EQ(g_dabs[0].first, 60);
    // another tool stops the timer at its next tick
    bool stopped = false;
    // A captureless lambda cannot reach the local flag, so it goes through a static pointer.
    static bool* flag;
    flag = &stopped;
    g_canvasHooks.stopTimer = [](unsigned id) { *flag = id == kPaintRepeatTimer; };
    Tool(kToolBrush);
    CanvasTimer(kPaintRepeatTimer);
    EXPECT_TRUE(stopped);
}

TEST_F(CanvasTest, DragPaintsAndIsRecordedInViewCoordinates)
{
    g_tutorialHooks.recording = [] { return true; };
    Tool(kToolBrush);
    Press(10, 10);
    // The move to the press point lays nothing and leaves no record.
    Move(10, 10);   // the stray move right after the press
    Move(30, 10);
    Release(30, 10);
    // With spacing 2 from x = 10 to 30, dabs fall at 12, 14, …, 28, which makes 9.
    EXPECT_EQ(g_dabs.size(), 9u);   // 12 to 28: never on the end point
    const std::vector<std::string> expected = {"record 513 10,10", "record 512 30,10", "record 514 30,10"};
    EXPECT_EQ(g_events, expected);
    EXPECT_FALSE(StrokeInProgress());
}

TEST_F(CanvasTest, CloneNeedsASourceChosenWithCtrl)
{
    Tool(kToolClone);
    Press(20, 20);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0], "box Prompt: Please define the clone point with [CTRL] pressed.");
    EXPECT_FALSE(StrokeInProgress());
    Release(20, 20);
    g_events.clear();
    // Ctrl with the click only sets the clone source to (5, 6). It lays no dab.
    Press(5, 6, kKeyLButton | kKeyControl);
    Release(5, 6, kKeyControl);
    EXPECT_TRUE(g_dabs.empty());
    EXPECT_EQ(g_input.cloneX, 5);
    EXPECT_EQ(g_input.cloneY, 6);
    Tool(kToolClone);
    Press(50, 60);
    // The offset is the press point minus the source: 50 − 5 = 45 and 60 − 6 = 54.
    EXPECT_EQ(g_input.cloneOffsetX, 45);
    EXPECT_EQ(g_input.cloneOffsetY, 54);
    EXPECT_EQ(g_dabs.size(), 1u);   // a plain click paints
    Release(50, 60);
    // the offset stays for the next stroke
    Press(80, 60);
    // The offset is not worked out again from (80, 60).
    EXPECT_EQ(g_input.cloneOffsetX, 45);
    Release(80, 60);
}

TEST_F(CanvasTest, ShapeReleasedTooFarUsesTheLastMovePoint)
{
    Tool(kToolBrush);
    ToolBoxCommand(kCmdShapeLine);
    g_dab.routine = CountDab;
    g_dab.spacing = 2.0;
    Press(10, 50);
    Move(40, 50);
    EXPECT_TRUE(CurrentRubberBand().shown);
    // The release point is far off the picture, so the line ends at the last move point (40, 50).
    // No dab passes x = 40.
    Release(10 + 4000, 50);
    EXPECT_FALSE(CurrentRubberBand().shown);
    ASSERT_FALSE(g_dabs.empty());
    for (const auto& [x, y] : g_dabs) {
        EXPECT_LE(x, 40);
        EXPECT_DOUBLE_EQ(y, 50);
    }
}

TEST_F(CanvasTest, ShapeOutlines)
{
    // A star has 10 points. The first sits at the second point given, (150, 100).
    const Outline star = BuildOutline(kShapeStar, 100, 100, 150, 100);
    ASSERT_EQ(star.points.size(), 10u);
    EXPECT_EQ(star.points[0].x, 150);
    EXPECT_EQ(star.points[0].y, 100);
    EXPECT_TRUE(star.closed);
    const Outline tri = BuildOutline(kShapeTriangle, 0, 0, 0, -10);
    ASSERT_EQ(tri.points.size(), 3u);
    // The second corner is (0, −10) turned 120° about the centre: x = 10 · sin 120° ≈ 8.66, which
    // rounds to 9, and y = 5.
    EXPECT_EQ(tri.points[1].x, 9);    // 120° on: down and right
    EXPECT_EQ(tri.points[1].y, 5);
    const Outline rect = BuildOutline(kShapeRectangle, 5, 5, 1, 9);
    EXPECT_EQ(rect.points.size(), 4u);
    // The corners (5, 5) and (1, 9), given in either order, give this box, with the far edges one
    // past the larger coordinates.
    EXPECT_EQ(rect.box, (Rect{1, 5, 6, 10}));
    EXPECT_TRUE(BuildOutline(kShapeEllipse, 0, 0, 10, 4).ellipse);
}

TEST_F(CanvasTest, AltEyedropperComesAndGoesAtOnce)
{
    static bool altHeld = true;
    // Key 18 counts as held only while altHeld is true. altHeld is static so that the captureless
    // lambda can read it.
    g_canvasHooks.keyHeld = [](int key) { return key == 18 && altHeld; };
    ToolBoxCommand(kCmdBrush);
    EXPECT_TRUE(CanvasKeyDown(18));
    EXPECT_EQ(CurrentTool(), kToolEyedropper);
    // the eyedropper picks from the picture
    SetArgb(doc->current->pixels, 40, 30, 0xFF123456);
    RefreshDocumentRect(doc, nullptr);
    Press(40, 30);
    // The eyedropper takes the pixel's colour without its alpha.
    EXPECT_EQ(ForegroundColour(), 0x123456u);
    altHeld = false;
    // The move finds Alt up through keyHeld. It brings back the brush and ends the press.
    Move(41, 30);   // Alt found up while the button is still held
    EXPECT_EQ(CurrentTool(), kToolBrush);
    EXPECT_FALSE(StrokeInProgress());
    altHeld = true;
    // zoom in turns into zoom out
    SelectTool(kToolZoomIn);
    CanvasKeyDown(18);
    EXPECT_EQ(CurrentTool(), kToolZoomOut);
    CanvasKeyUp(18);
    EXPECT_EQ(CurrentTool(), kToolZoomIn);
    // refused while a stroke runs
    Tool(kToolBrush);
    Press(5, 5);
    // While a stroke runs, CanvasKeyDown answers false and the tool stays as it was.
    EXPECT_FALSE(CanvasKeyDown(18));
    EXPECT_EQ(CurrentTool(), kToolBrush);
    Release(5, 5);
}

TEST_F(CanvasTest, EventsWithoutADocumentChangeNothing)
{
    // With no document open, every handler answers 0 and lays nothing.
    CloseDocument(doc);
    Tool(kToolBrush);
    EXPECT_EQ(Press(5, 5), 0);
    EXPECT_EQ(Move(6, 6), 0);
    EXPECT_EQ(Release(6, 6), 0);
    EXPECT_TRUE(g_dabs.empty());
}

TEST_F(CanvasTest, PressOffTheCanvasIsIgnored)
{
    Tool(kToolBrush);
    // Picture x 250 lies past the width of 200, so the press does nothing.
    EXPECT_EQ(Press(250, 10), 0);
    EXPECT_FALSE(StrokeInProgress());
}

TEST_F(CanvasTest, MoveLayerDragsTheLayerUnderThePointerAndRecordsOneUndo)
{
    InstallUndoHistory();
    Document* d = Blank(100, 100);
    ToolBoxCommand(kCmdMoveLayer);
    Layer* base = d->current;
    // The layer is dragged from picture (20, 20) to (30, 30), a move of (10, 10). The move in
    // between adds no undo step of its own, so one Undo puts x back to 0.
    CanvasPress(kView, kKeyLButton, 10 + 20, 20 + 20);
    CanvasMove(kView, kKeyLButton, 10 + 25, 20 + 27);
    CanvasRelease(kView, 0, 10 + 30, 20 + 30);
    EXPECT_EQ(base->props.x, 10);
    EXPECT_EQ(base->props.y, 10);
    Undo(d);
    EXPECT_EQ(base->props.x, 0);
}

TEST_F(CanvasTest, ZoomToolZoomsAtTheReleasePoint)
{
    static int delta = 0, zx = 0, zy = 0;
    g_canvasHooks.zoomAt = [](Document*, int d, int32_t x, int32_t y) {
        delta = d;
        zx = x;
        zy = y;
    };
    ToolBoxCommand(kCmdZoom);
    Press(70, 30);
    // The zoom centres on the release point (71, 31), not on the press point.
    Release(71, 31);
    EXPECT_EQ(delta, 1);
    EXPECT_EQ(zx, 71);
    EXPECT_EQ(zy, 31);
}

}  // namespace
