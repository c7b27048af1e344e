// The persisted settings of the painting tools: every key read under its own name with its own
// default, written back the same way.
#include <map>
#include <string>

#include "paint/tool_ids.h"
#include "paint_fixture.h"

using namespace paint;

namespace {

// Acts as the saved settings. A key missing from it makes a read return its fallback.
std::map<std::string, int> g_store;
// If a key is read twice, only the last fallback is kept.
std::map<std::string, int> g_asked;   // the default each key was read with

// The reader records each fallback and returns the stored value or that fallback. The writer
// stores into g_store. The lambdas capture nothing, so they work through the globals.
SettingsStore MapStore()
{
    return SettingsStore{[](const char* key, int fallback) {
                             g_asked[key] = fallback;
                             auto it = g_store.find(key);
                             return it == g_store.end() ? fallback : it->second;
                         },
                         [](const char* key, int value) { g_store[key] = value; }};
}

// Both maps are emptied so that no test sees values saved or read by an earlier one.
class ToolSettingsTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        g_store.clear();
        g_asked.clear();
    }
};

TEST_F(ToolSettingsTest, EveryKeyIsReadWithItsDefault)
{
    // With an empty store, every read returns its default.
    LoadToolSettings(MapStore());
    const std::map<std::string, int> expected = {
        {"BRUSH_PRESS_STYLUS_SIZE", 1},   {"BRUSH_PRESS_STYLUS_OPACITY", 0}, {"BRUSH_PRESS_STYLUS_COLOR", 0},
        {"JET_PRESS_STYLUS_OPACITY", 1},  {"JET_PRESS_STYLUS_COLOR", 0},     {"TUBE_PRESS_STYLUS_SIZE", 1},
        {"TUBE_PRESS_STYLUS_OPACITY", 0}, {"TUBE_PRESS_STYLUS_COLOR", 0},    {"MARK_PRESS_STYLUS_SIZE", 1},
        {"MARK_PRESS_STYLUS_OPACITY", 0}, {"MARK_PRESS_STYLUS_COLOR", 0},    {"PENC_PRESS_STYLUS_SIZE", 1},
        {"PENC_PRESS_STYLUS_OPACITY", 0}, {"PENC_PRESS_STYLUS_COLOR", 0},    {"CARB_PRESS_STYLUS_SIZE", 1},
        {"CARB_PRESS_STYLUS_OPACITY", 0}, {"CARB_PRESS_STYLUS_COLOR", 0},    {"CHALK_PRESS_STYLUS_SIZE", 1},
        {"CHALK_PRESS_STYLUS_OPACITY", 0}, {"CHALK_PRESS_STYLUS_COLOR", 0},  {"SMUDGE_PRESS_STYLUS_PRESS", 1},
        {"BLUR_PRESS_STYLUS_SIZE", 0},    {"BLUR_PRESS_STYLUS_OPACITY", 1},  {"SHARP_PRESS_STYLUS_SIZE", 0},
        {"SHARP_PRESS_STYLUS_OPACITY", 1}, {"DODGE_PRESS_STYLUS_SIZE", 0},   {"DODGE_PRESS_STYLUS_EXPOSE", 1},
        {"REDEYE_PRESS_STYLUS_SIZE", 0},  {"REDEYE_PRESS_STYLUS_EXPOSE", 1}, {"CLONE_PRESS_STYLUS_SIZE", 0},
        {"CLONE_PRESS_STYLUS_OPACITY", 1}, {"RUBBER_PRESS_STYLUS_SIZE", 0},  {"RUBBER_PRESS_STYLUS_OPACITY", 1},
        {"SMUDGE_PRESS_STYLUS_SIZE", 0},  {"SMUDGE_PRESS_STYLUS_POWER", 128}, {"SMUDGE_PRESS_STYLUS_FINGER", 1},
        {"CLONE_LOCKONLAYER", 1},         {"RUBBER_TRANS", 0},               {"AUTO_LAYER_PICK", 1},
        {"BLUR_BLUR_SEQ", 1},             {"BLUR_MARK_SEQ", 1},              {"BLUR_PENC_SEQ", 1},
        {"BLUR_SHARP_SEQ", 1},            {"BLUR_BRUSH_SEQ", 1},             {"BLUR_JET_SEQ", 1},
        {"BLUR_BURN_SEQ", 1},             {"BLUR_DARKEN_SEQ", 1},            {"BLUR_CLONE_SEQ", 1},
        {"BLUR_REVERT_SEQ", 1},           {"BLUR_ERASER_SEQ", 1},            {"BLUR_ANTIREDEYE_SEQ", 1},
        {"BLUR_FINGER_SEQ", 1},           {"BLUR_TYPER_SEQ", 1},             {"PBRUSH_SEQ", 1},
        {"BIGBRUSH_SEQ", 1},              {"WETBRUSH_SEQ", 1},               {"THICKBRUSH_SEQ", 1},
        {"TRANSBRUSH_SEQ", 1},
    };
    // Comparing the whole map checks that every key is read, that there are no extra keys, and
    // that each key has its own default.
    EXPECT_EQ(g_asked, expected);
}

TEST_F(ToolSettingsTest, ValuesSurviveAWriteAndARead)
{
    // Only these keys are saved. Every other key falls back to its default.
    g_store = {{"RUBBER_TRANS", 1}, {"SMUDGE_PRESS_STYLUS_POWER", 40}, {"JET_PRESS_STYLUS_OPACITY", 0},
               {"BLUR_JET_SEQ", 9}, {"BLUR_BRUSH_SEQ", 4}};
    LoadToolSettings(MapStore());
    EXPECT_EQ(g_toolSettings.eraseToTransparency, 1);
    EXPECT_EQ(g_toolSettings.fingerPower, 40);
    // JET_PRESS_STYLUS_OPACITY 0 turns off the airbrush opacity switch, against its default of 1.
    EXPECT_EQ(EffectiveSwitches(kToolAirbrush, 0).opacity, 0);
    // BLUR_JET_SEQ gives the airbrush head number 9.
    EXPECT_EQ(BrushHeadNumber(kToolAirbrush), 9);
    EXPECT_EQ(BrushHeadNumber(kToolPaintTube), 4);   // shares the brush's key
    int which = 0;
    ToggleSettingCommand(50102, &which);             // chalk size switch off
    // Saving writes back the chalk size switch, toggled from its default of 1 to 0, and keeps the
    // stored finger power of 40.
    SaveToolSettings(MapStore());
    EXPECT_EQ(g_store["CHALK_PRESS_STYLUS_SIZE"], 0);
    EXPECT_EQ(g_store["SMUDGE_PRESS_STYLUS_POWER"], 40);
    // After the reset, the values below can only come from the store. Chalk and pencil keep
    // separate size keys under the same pencil tool.
    ResetToolSettings();
    LoadToolSettings(MapStore());
    EXPECT_EQ(EffectiveSwitches(kToolPencil, kMediumChalk).size, 0);
    EXPECT_EQ(EffectiveSwitches(kToolPencil, kMediumPencil).size, 1);
}

TEST_F(ToolSettingsTest, ToolsWithoutASizeSwitchNeverGetOne)
{
    // The brush size switch is on, yet only the brush and the big brush report it. The oil brush,
    // big thick brush and watercolour report 0.
    g_store = {{"BRUSH_PRESS_STYLUS_SIZE", 1}};
    LoadToolSettings(MapStore());
    EXPECT_EQ(EffectiveSwitches(kToolBrush, 0).size, 1);
    EXPECT_EQ(EffectiveSwitches(kToolOilBrush, 0).size, 0);
    EXPECT_EQ(EffectiveSwitches(kToolBigThick, 0).size, 0);
    EXPECT_EQ(EffectiveSwitches(kToolBigBrush, 0).size, 1);
    EXPECT_EQ(EffectiveSwitches(kToolWatercolour, 0).size, 0);
    // The stylus eraser reports the same opacity switch as the eraser.
    EXPECT_EQ(EffectiveSwitches(kToolStylusEraser, 0).opacity, EffectiveSwitches(kToolEraser, 0).opacity);
}

}  // namespace
