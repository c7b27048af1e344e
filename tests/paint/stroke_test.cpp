// The stroke engine on the numbers that define it: where dabs land along segments, the carry
// between segments, resting pointers, pressure and its switches, and the undo record of a stroke.
#include <cmath>
#include <utility>
#include <vector>

#include "document/undo.h"
#include "paint/canvas_input.h"
#include "paint_fixture.h"

using namespace paint;

namespace {

std::vector<std::pair<double, double>> g_dabs;

void CountDab(Document*, Layer* layer, double x, double y)
{
    g_dabs.emplace_back(x + layer->props.x, y + layer->props.y);
    g_dab.dabReady = 0;
}

class StrokeTest : public PaintTest {
protected:
    Document* doc = nullptr;
    void SetUp() override
    {
        PaintTest::SetUp();
        doc = Blank(200, 100);
        SelectTool(kToolBrush);
        g_dab.routine = CountDab;
        g_dab.spacing = 4.0;
        g_dab.carry = 0.0;
        g_dab.dabReady = 0;
        g_dabs.clear();
    }
};

TEST_F(StrokeTest, CarryBetweenSegments)
{
    EXPECT_EQ(PaintSegment(doc, 0, 50, 10, 50), 1);
    ASSERT_EQ(g_dabs.size(), 2u);
    EXPECT_DOUBLE_EQ(g_dabs[0].first, 4);
    EXPECT_DOUBLE_EQ(g_dabs[1].first, 8);
    EXPECT_EQ(g_dab.carry, 0.0);   // what lies beyond the last dab is not carried
    EXPECT_EQ(PaintSegment(doc, 10, 50, 13, 50), 0);
    EXPECT_EQ(g_dab.carry, 3.0);
    EXPECT_EQ(g_dabs.size(), 2u);
    EXPECT_EQ(PaintSegment(doc, 13, 50, 15, 50), 1);
    ASSERT_EQ(g_dabs.size(), 3u);
    EXPECT_DOUBLE_EQ(g_dabs[2].first, 14);   // one pixel past the segment's start
}

TEST_F(StrokeTest, SegmentOfTwoSpacingsLaysOneDab)
{
    PaintSegment(doc, 20, 20, 20, 28);
    ASSERT_EQ(g_dabs.size(), 1u);
    EXPECT_DOUBLE_EQ(g_dabs[0].second, 24);
}

TEST_F(StrokeTest, RestingPointerLaysAtMostOneDabPerPress)
{
    EXPECT_EQ(PaintSegment(doc, 30, 30, 30, 30), 0);   // not ready: nothing
    g_dab.dabReady = 1;
    EXPECT_EQ(PaintSegment(doc, 30, 30, 30, 30), 1);
    EXPECT_EQ(PaintSegment(doc, 30, 30, 30, 30), 0);
    EXPECT_EQ(g_dabs.size(), 1u);
}

TEST_F(StrokeTest, SegmentsOutsideThePictureKeepTheCarry)
{
    g_dab.carry = 1.5;
    EXPECT_EQ(PaintSegment(doc, -500, -500, -400, -400), 0);
    EXPECT_EQ(g_dab.carry, 1.5);
    EXPECT_TRUE(g_dabs.empty());
}

TEST_F(StrokeTest, FarPointsAndZeroSpacingNeitherHangNorOverflow)
{
    PaintSegment(doc, -2000000000, 50, 2000000000, 50);
    // only the dabs that can reach the picture are laid
    EXPECT_LT(g_dabs.size(), 100u);
    EXPECT_GT(g_dabs.size(), 40u);
    g_dabs.clear();
    g_dab.spacing = 0.0;
    EXPECT_EQ(PaintSegment(doc, 0, 0, 100, 100), 0);
    EXPECT_TRUE(g_dabs.empty());
}

TEST_F(StrokeTest, HiddenLayerReceivesNothing)
{
    doc->current->props.stateFlags = 0;
    EXPECT_EQ(PaintSegment(doc, 0, 50, 40, 50), 0);
    EXPECT_TRUE(g_dabs.empty());
}

TEST_F(StrokeTest, PressureSwitchArithmetic)
{
    SetSliderSize(20);
    SetSizeSwitch(1);
    SetPressure(128);
    EXPECT_DOUBLE_EQ(g_dab.dabSize, 10);
    SetPressure(0);
    EXPECT_DOUBLE_EQ(g_dab.dabSize, 10);   // no pressure: the size stays
    SetSizeSwitch(0);
    EXPECT_DOUBLE_EQ(g_dab.dabSize, 20);   // the switch off gives the slider's size back
    // the airbrush keeps its size whatever the pressure
    SelectTool(kToolAirbrush);
    SetSizeSwitch(1);
    SetPressure(64);
    EXPECT_DOUBLE_EQ(g_dab.dabSize, 20);

    g_dab.stylusInUse = 1;
    SetColourSwitch(1);
    g_dab.pressure = 64;
    EXPECT_EQ(PressureColour(0xFF0000, 0xFFFFFF), 0xFFBFBFu);
    SetOpacitySwitch(1);
    EXPECT_EQ(PressureCoverage(200), 50);
    g_dab.stylusInUse = 0;
    EXPECT_EQ(PressureColour(0xFF0000, 0xFFFFFF), 0xFF0000u);   // no stylus: pressure plays no part
}

TEST_F(StrokeTest, PressureIsInterpolatedAlongTheSegment)
{
    std::vector<int> pressures;
    static std::vector<int>* seen;
    seen = &pressures;
    g_dab.routine = [](Document*, Layer*, double, double) { seen->push_back(g_dab.pressure); };
    g_dab.stylusInUse = 1;
    g_dab.opacityFlag = 1;
    g_dab.previousPressure = 0;
    g_dab.pressure = 200;
    PaintSegment(doc, 0, 50, 20, 50);   // dabs at 4, 8, 12, 16 of a total of 20
    const std::vector<int> expected = {0, 40, 80, 120};
    EXPECT_EQ(pressures, expected);
}

TEST_F(StrokeTest, AStrokeBecomesOneUndoRecordOfWhatItTouched)
{
    InstallUndoHistory();
    Document* d = Blank(60, 40);
    ASSERT_TRUE(d->history);
    SelectTool(kToolBrush);
    SetToolSize(4);
    SetForegroundColour(0x000000);
    BeginStroke(d);
    PaintSegment(d, 5, 20, 50, 20);
    EndStroke(d);
    EXPECT_EQ(Argb(d->current->pixels, 30, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(d->modified, 1u);
    ASSERT_EQ(CanUndo(d), 1);
    Undo(d);
    EXPECT_EQ(Argb(d->current->pixels, 30, 20), 0xFFFFFFFFu);
    Redo(d);
    EXPECT_EQ(Argb(d->current->pixels, 30, 20) & 0xFFFFFF, 0u);
}

TEST_F(StrokeTest, PaintingPastTheLayerGrowsIt)
{
    Layer* l = doc->current;
    ASSERT_EQ(l->pixels->width, 200);
    SelectTool(kToolBrush);
    SetToolSize(1);
    g_dab.dabReady = 1;
    PaintSegment(doc, 0, 0, 0, 0);
    EXPECT_EQ(l->props.x, -100);
    EXPECT_EQ(l->props.y, -100);
    EXPECT_EQ(l->pixels->width, 301);
    EXPECT_EQ(doc->backup->width, 301);   // the backup follows the current layer
}

TEST_F(StrokeTest, LegacyClickPaintsOneDab)
{
    SelectTool(1);   // a pencil of an earlier version
    g_dab.routine = CountDab;
    g_dabs.clear();
    PaintLegacySegment(doc, 40, 40, 40, 40);
    ASSERT_EQ(g_dabs.size(), 1u);
    EXPECT_DOUBLE_EQ(g_dabs[0].first, 40);
}

}  // namespace
