// The per-pixel routines on known pixels: one dab with a full tip on a small layer, for every rule
// the brushes and retouch tools are defined by.
#include <vector>

#include "document/layer_list.h"
#include "paint/bristles.h"
#include "paint/retouch.h"
#include "paint/routines.h"
#include "paint/stamp.h"
#include "paint/tool_buffers.h"
#include "paint_fixture.h"
#include "raster/block_ops.h"

using namespace paint;

namespace {

class RoutineTest : public PaintTest {
protected:
    Document* doc = nullptr;
    Layer* layer = nullptr;
    Tip tip;
    void SetUp() override
    {
        PaintTest::SetUp();
        doc = Blank(40, 40);
        layer = doc->current;
        FillLayer(0x00000000);
    }
    void FillLayer(uint32_t argb)
    {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                SetArgb(layer->pixels, x, y, argb);
    }
    // A 2 × 2 tip of one value, current for the tool; a dab at (11, 11) covers pixels 10 and 11.
    void UseFlatTip(int32_t tool, int value)
    {
        SelectTool(tool);
        tip = Tip{};
        tip.width = tip.height = 2;
        tip.spacing = 1.0;
        tip.mask.assign(4, value);
        tip.noise.assign(4, 1000);
        UseTip(&tip);
    }
    uint32_t At(int x, int y) { return Argb(layer->pixels, x, y); }
};

TEST_F(RoutineTest, BrushOverBlend)
{
    struct Case {
        int tipValue;
        uint32_t before, after;
    } cases[] = {
        {255, 0x00000000, 0xFFFF0000},   // full coverage on nothing: the paint, opaque
        {128, 0x00000000, 0x80FF0000},   // half coverage on nothing: the paint at alpha 128
        {255, 0xFF00FF00, 0xFFFF0000},   // full coverage replaces
    };
    for (const Case& c : cases) {
        FillLayer(c.before);
        UseFlatTip(kToolBrush, c.tipValue);
        SetForegroundColour(0xFF0000);
        GeneralMediaRoutine(doc, layer, 11, 11);
        EXPECT_EQ(At(10, 10), c.after) << c.tipValue;
        EXPECT_EQ(At(12, 10), c.before);
    }
    // black at coverage 128 over opaque white
    FillLayer(0xFFFFFFFF);
    UseFlatTip(kToolBrush, 128);
    SetForegroundColour(0x000000);
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF7F7F7Fu);
}

TEST_F(RoutineTest, AirbrushLaysASixteenthPerDab)
{
    UseFlatTip(kToolAirbrush, 255);
    SetForegroundColour(0x0000FF);
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(11, 11), 0x0F0000FFu);
}

TEST_F(RoutineTest, MarkerDarkensAndNeverLightensNorPaintsNothing)
{
    FillLayer(0xFFFFFFFF);
    UseFlatTip(kToolMarker, 255);
    SetForegroundColour(0x00FF00);
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF80FF80u);   // red and blue, painted 0, down to 128; green kept
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF40FF40u);   // and darker again
    FillLayer(0xFF606060);
    SetForegroundColour(0xFFFFFF);
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF606060u);   // white paint does not lighten
    FillLayer(0x00000000);
    SetForegroundColour(0x000000);
    UseFlatTip(kToolMarker, 128);
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0u);             // no paint where there is nothing
}

TEST_F(RoutineTest, MediumTextureLetsItsShareThrough)
{
    Bitmap* texture = NewRGBPic(4, 4);
    BlockSet(texture, 0, 0, 4, 4, 0xFFFFFF);
    uint8_t* p = PicPixel(texture, 2, 2);
    p[0] = p[1] = 0;
    p[2] = 0;   // black: raised to 10 when prepared
    ASSERT_TRUE(PrepareTexture(texture));
    SetMediumPicture(texture);
    EXPECT_EQ(MediumValue(2, 2), 10);
    EXPECT_EQ(MediumValue(4 + 2, 2 - 4), 10);   // the texture tiles
    UseFlatTip(kToolPencil, 255);
    SetForegroundColour(0x000000);
    GeneralMediaRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10) >> 24, 10u);   // (10, 10) lies on texture (2, 2)
    EXPECT_EQ(At(11, 10) >> 24, 255u);
}

TEST_F(RoutineTest, HighlighterAndDarkenerStepByOneLevelAtMost)
{
    FillLayer(0xFF646464);
    UseFlatTip(kToolHighlighter, 255);
    HighlighterRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF656565u);
    FillLayer(0xFF050505);
    UseFlatTip(kToolDarkener, 255);
    for (int i = 0; i < 40; ++i)
        DarkenerRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF000000u);
    FillLayer(0x00646464);
    HighlighterRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0x00646464u);   // nothing there: nothing changes
}

TEST_F(RoutineTest, BlurLeavesAnEvenAreaAndSoftensALonePixelSlowly)
{
    FillLayer(0xFF336699);
    UseFlatTip(kToolBlur, 255);
    BlurRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF336699u);
    FillLayer(0xFFFFFFFF);
    SetArgb(layer->pixels, 10, 10, 0xFF000000);
    BlurRoutine(doc, layer, 11, 11);
    // filtered value 127 (black 8 : white 8), reached by at most 7/255 in one dab
    EXPECT_EQ(At(10, 10), 0xFF030303u);
}

TEST_F(RoutineTest, SharpenRaisesContrast)
{
    FillLayer(0xFF808080);
    SetArgb(layer->pixels, 10, 10, 0xFF909090);
    UseFlatTip(kToolSharpen, 255);
    SharpenRoutine(doc, layer, 11, 11);
    EXPECT_GT(At(10, 10) & 0xFF, 0x90u);
}

TEST_F(RoutineTest, EraserToTransparencyOrToTheBackColour)
{
    FillLayer(0xFF123456);
    UseFlatTip(kToolEraser, 255);
    g_toolSettings.eraseToTransparency = 1;
    EraserRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0x00123456u);
    g_toolSettings.eraseToTransparency = 0;
    SetBackgroundColour(0xABCDEF);
    FillLayer(0xFF123456);
    EraserRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFFABCDEFu);
    FillLayer(0x00000000);
    EraserRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFFABCDEFu);   // the back colour also lands on nothing
}

TEST_F(RoutineTest, CloneReadsTheLockedSourceLayer)
{
    FillLayer(0xFF000000);
    Layer* top = NewLayer("top");
    top->pixels = NewRGBAPic(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            SetArgb(top->pixels, x, y, 0xFF00FF00);
    InsertLayer(doc, top, doc->top);
    SelectLayer(doc, top);
    g_input.cloneLayer = top;           // chosen while the top layer was current
    g_input.cloneOffsetX = 5;
    g_input.cloneOffsetY = 0;
    SelectLayer(doc, layer);            // painting on the bottom layer now
    UseFlatTip(kToolClone, 255);
    g_toolSettings.cloneLockOnLayer = 1;
    for (int i = 0; i < 10; ++i)
        CloneRoutine(doc, layer, 11, 11);
    const uint32_t cloned = At(10, 10);
    EXPECT_GT((cloned >> 8) & 0xFF, 200u);   // a quarter of the coverage per dab builds up
    EXPECT_EQ(cloned & 0xFF00FF, 0u);
    // a source point off the source layer leaves the pixel as it was
    FillLayer(0xFF000000);
    g_input.cloneOffsetX = 30;
    CloneRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF000000u);
}

TEST_F(RoutineTest, RedEyeTakesTheRedOut)
{
    FillLayer(0xFFE01010);
    UseFlatTip(kToolRedEye, 255);
    SetForegroundColour(0xFF0000);
    RedEyeRoutine(doc, layer, 11, 11);
    const uint32_t p = At(10, 10);
    EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);   // grey
    FillLayer(0xFF10E010);                   // green is not red: left alone
    RedEyeRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF10E010u);
}

TEST_F(RoutineTest, WetBrushLoadsThenDragsItsPaint)
{
    FillLayer(0xFFFFFFFF);
    UseFlatTip(kToolWatercolour, 255);
    PrepareToolBuffers(kToolWatercolour);
    g_toolSettings.colourLoad = 1;
    SetForegroundColour(0x0000FF);
    g_dab.dabReady = 1;
    WetRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFFFFFFFFu);   // the first dab only loads
    WetRoutine(doc, layer, 11, 11);
    EXPECT_EQ(At(10, 10), 0xFF0000FFu);   // the next lays the load
}

TEST_F(RoutineTest, StampPrintsItsFramesInTurn)
{
    // three frames of 2 × 2: red, green, blue; the blue one with a transparent corner
    Bitmap* strip = NewRGBAPic(6, 2);
    const uint32_t colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                SetArgb(strip, f * 2 + x, y, colours[f]);
    SetArgb(strip, 4, 0, 0x000000FF);
    ASSERT_EQ(SetStampPicture(strip, 0), 1);
    DeletePic(strip);
    SelectTool(kToolStamp);
    SetToolSize(32);   // frames drawn at their own size: (32 + 5) × 2 / 37 = 2
    ASSERT_EQ(ScaledStampWidth(), 2);
    FillLayer(0xFF808080);
    const uint32_t expected[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000};
    for (uint32_t e : expected) {
        StampRoutine(doc, layer, 11, 11);
        EXPECT_EQ(At(11, 11), e);
    }
    // the third frame's transparent corner left the pixel under it
    StampRoutine(doc, layer, 11, 11);   // green
    FillLayer(0xFF808080);
    StampRoutine(doc, layer, 11, 11);   // blue
    EXPECT_EQ(At(10, 10), 0xFF808080u);
    EXPECT_EQ(At(11, 10), 0xFF0000FFu);
    ReleaseStamp();
}

}  // namespace
