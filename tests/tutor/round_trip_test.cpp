// A session painted with the engine while it records, played back into a fresh document through the
// same engine: the two pictures must agree pixel for pixel.  Strokes of several tools, colours and
// sizes (some too large for a size record), a brush shape set before the recording, changed during
// it and a preset chosen, a second layer with a blend mode, a rectangle selection that keeps strokes
// inside it, and a stylus pressure fed as the tablet feeds it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "../common/scratch_folder.h"
#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/document_hooks.h"
#include "document/tutorial_hooks.h"
#include "document/layer_commands.h"
#include "document/view_mapping.h"
#include "paint/brush_preset.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/tool_state.h"
#include "painted_lesson.h"
#include "select/selection_edit.h"
#include "tutor/playback.h"
#include "tutor/recorder.h"
#include "tutor/session.h"

namespace {

using namespace paint;

constexpr int32_t kW = 160, kH = 120;

std::vector<uint8_t> Composite(Document* doc)
{
    ComposeDocument(doc, nullptr);
    const Bitmap* c = doc->composite;
    return std::vector<uint8_t>(c->bits, c->bits + PicBytes(c));
}

// One stroke along a wave.  With the stylus, each move is fed as the tablet's packet step feeds it:
// the stylus comes into use at the press, a pressure record and the dab size it gives before each
// move, the pressure and size kept for the next segment after it, and the stylus lifted at the end.
void Stroke(const ViewMapping& v, int i, bool stylus)
{
    const int32_t y0 = 15 + (i * 23) % 90;
    for (int k = 0; k <= 12; ++k) {
        const int32_t x = 10 + k * 11, y = y0 + static_cast<int32_t>(8 * std::sin(k * 0.7 + i));
        if (k == 0) {
            if (stylus) {
                g_dab.stylusInUse = 1;
                g_tutorialHooks.stylusInUse(1);
            }
            CanvasPress(v, kKeyLButton, x, y);
            continue;
        }
        if (stylus) {
            const int p = 60 + (k * 17) % 190;
            g_tutorialHooks.pressure(p);
            SetPressure(p);
        }
        CanvasMove(v, kKeyLButton, x, y);
        if (stylus) {
            g_dab.previousPressure = g_dab.pressure;
            g_dab.previousSize = g_dab.dabSize;
        }
        if (k == 12)
            CanvasRelease(v, 0, x, y);
    }
    if (stylus) {
        g_dab.stylusInUse = 0;
        g_dab.pressure = 255;
        g_dab.dabSize = g_dab.sliderSize;
        RefreshTip();
        g_tutorialHooks.stylusInUse(0);
    }
}

TEST(LessonRoundTrip, PlayedLessonPaintsThePictureItWasRecordedFrom)
{
    ScratchFolder folder;
    const std::string lesson = folder.File("km1.tur");
    const ViewMapping v{0, 0, kW, kH, 0, 0, kW, kH};

    lessons_test::ResetEngine();
    SetNewDocumentDefaults(kW, kH, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    ASSERT_NE(doc, nullptr);
    ToolBoxCommand(kCmdBrush);
    // a shape the player's start-up values do not have: the lesson must carry it
    SetToolRoundness(0.45);
    SetToolAngle(30);
    SetToolBlur(0.6);
    ASSERT_EQ(tutor::BeginRecording(kW, kH), 1);
    const int tools[] = {kCmdBrush, kCmdPencil, kCmdOilBrush, kCmdCharcoal, kCmdMarker, kCmdWatercolour, kCmdEraser};
    const double sizes[] = {3, 32, 7, 40, 5, 9, 31, 60, 4};
    for (int i = 0; i < 21; ++i) {
        ToolBoxCommand(tools[i % 7]);
        SetColours(0x2040A0u + 0x301808u * static_cast<uint32_t>(i), 0xFFFFFF);
        SetToolSize(sizes[i % 9]);
        if (i == 5)
            SetToolRoundness(0.25);   // the option panel's sliders
        if (i == 9) {
            SetToolAngle(75);
            SetToolStep(0.6);
        }
        if (i == 14) {
            // a preset chosen in the brush tool box
            const BrushPreset preset{12, 0.3, 60, 0.1, 0.3, 200, {}};
            ApplyBrushPreset(preset);
            uint8_t record[kBrushPresetBytes];
            EncodeBrushPreset(preset, record);
            g_tutorialHooks.brushPreset(record);
        }
        if (i == 7) {
            NewLayerCommand(doc);
            SetBlendModeCommand(doc, 5);
        }
        if (i == 12)
            FinishSelectionDrag(doc, 0, 30, 20, 120, 90, nullptr, 0, 0);
        if (i == 17)
            SelectNone(doc);
        Stroke(v, i, i % 3 == 1);
    }
    const std::vector<uint8_t> painted = Composite(doc);
    ASSERT_EQ(PT_WriteBlockLink(tutor::TheSession().chain, lesson.c_str()), 1);
    tutor::AbandonRecording();
    CloseDocument(doc);

    lessons_test::ResetEngine();
    doc = CreateDocument(nullptr);
    ASSERT_NE(doc, nullptr);
    const std::vector<uint8_t> blank = Composite(doc);
    ASSERT_EQ(tutor::PlayHere(lesson.c_str()), 1);
    EXPECT_EQ(doc->layerCount, 2);
    const std::vector<uint8_t> played = Composite(doc);
    EXPECT_NE(played, blank);
    size_t differing = 0;
    for (size_t i = 0; i < painted.size(); ++i)
        differing += painted[i] != played[i];
    EXPECT_EQ(differing, 0u) << "of " << painted.size() << " bytes";
    CloseDocument(doc);
}

TEST(LessonRoundTrip, ThePaintersOwnSettingsComeBackWhenTheLessonEnds)
{
    ScratchFolder folder;
    const std::string lesson = folder.File("km1.tur");
    const ViewMapping v{0, 0, kW, kH, 0, 0, kW, kH};
    ASSERT_NE(lessons_test::FreshPaper(kW, kH), nullptr);
    ASSERT_EQ(tutor::BeginRecording(kW, kH), 1);
    SetColours(0x123456, 0x654321);
    ToolBoxCommand(kCmdOilBrush);
    SetToolSize(40);
    SetToolRoundness(0.3);
    Stroke(v, 0, false);
    ASSERT_EQ(PT_WriteBlockLink(tutor::TheSession().chain, lesson.c_str()), 1);
    tutor::AbandonRecording();

    ASSERT_NE(lessons_test::FreshPaper(kW, kH), nullptr);
    SetColours(0xFF0000, 0xFFFFFF);
    ToolBoxCommand(kCmdPencil);
    SetToolSize(7);
    SetToolRoundness(0.8);
    ASSERT_EQ(tutor::PlayHere(lesson.c_str()), 1);
    EXPECT_EQ(ForegroundColour(), 0xFF0000u);
    EXPECT_EQ(BackgroundColour(), 0xFFFFFFu);
    EXPECT_EQ(CurrentTool(), kToolPencil);
    EXPECT_EQ(ToolSize(), 7.0);
    EXPECT_DOUBLE_EQ(g_options.shape.roundness, 0.8);
}

}  // namespace
