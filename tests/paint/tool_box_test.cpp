// The tool-box command handler: what a tool button does, in which order, and what it leaves alone.
#include <string>
#include <vector>

#include "document/tutorial_hooks.h"
#include "paint/tool_table.h"
#include "paint_fixture.h"

using namespace paint;

namespace {

// Each hook appends one line here, so a test can compare the exact order of side effects. It is
// cleared before any step whose effects are checked on their own.
std::vector<std::string> g_log;
// The tutorial's playing hook returns this value, so a test sets it to true to make the handler
// act as during playback.
bool g_playing = false;

void Log(const std::string& s) { g_log.push_back(s); }

// Replaces each canvas and tutorial hook with a lambda that logs its name and arguments, such as
// "panel 205 202". It also resets the log and turns playback off.
void InstallLoggingHooks()
{
    g_log.clear();
    g_playing = false;
    g_canvasHooks.endTextEntry = [](Document*) { Log("text"); };
    g_canvasHooks.commitFloating = [](Document*) { Log("paste"); };
    g_canvasHooks.setCursor = [](const char* n) { Log(std::string("cursor ") + (n ? n : "-")); };
    g_canvasHooks.toolChanged = [](int32_t t) { Log("tool " + std::to_string(t)); };
    g_canvasHooks.selectBrushHead = [](int32_t, int c) { Log("head " + std::to_string(c)); };
    g_canvasHooks.openOptionPanel = [](int32_t t, int c) { Log("panel " + std::to_string(t) + " " + std::to_string(c)); };
    g_canvasHooks.startTimer = [](unsigned id, unsigned ms) { Log("timer " + std::to_string(id) + " " + std::to_string(ms)); };
    g_tutorialHooks.toolCommand = [](uint32_t c) { Log("record " + std::to_string(c)); };
    // This reads g_playing at each call, so a test can switch playback on after the hooks are
    // installed.
    g_tutorialHooks.playing = [] { return g_playing; };
}

// Each test starts with a 40 by 30 blank document, an empty log and fresh logging hooks.
class ToolBoxTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        Blank(40, 30);
        InstallLoggingHooks();
    }
};

TEST_F(ToolBoxTest, ButtonCommitsPendingWorkThenSelectsToolHeadPanelAndRecords)
{
    // Sets a head number for the airbrush before the button is pressed, so that the head hook has
    // a value to report.
    SetBrushHeadNumber(kToolAirbrush, 7);
    ASSERT_EQ(ToolBoxCommand(kCmdAirbrush), 1);
    EXPECT_EQ(CurrentTool(), kToolAirbrush);
    // The pending text entry and the floating paste are committed first, before the cursor, tool,
    // head, timer and panel. The recording of command 202 comes last. The table below maps command
    // 202 to tool 205 with the jet cursor.
    const std::vector<std::string> expected = {"text",      "paste",      "cursor jet", "tool 205",
                                               "head 1107", "timer 101 40", "panel 205 202", "record 202"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(ToolBoxTest, PressingTheActiveButtonAgainChangesNothing)
{
    ToolBoxCommand(kCmdBrush);
    SetToolSize(14);
    // The log is cleared so that only the effects of the repeated press are checked. Size 14 must
    // survive it.
    g_log.clear();
    EXPECT_EQ(ToolBoxCommand(kCmdBrush), 1);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(ToolSize(), 14);
    // another command of the same tool is a real change (pencil to charcoal)
    ToolBoxCommand(kCmdPencil);
    g_log.clear();
    // Pencil and charcoal share a tool, but the medium changes, so the handler does not treat this
    // as a repeat press.
    ToolBoxCommand(kCmdCharcoal);
    EXPECT_EQ(g_input.medium, kMediumCharcoal);
    EXPECT_FALSE(g_log.empty());
}

TEST_F(ToolBoxTest, DuringPlaybackNoPanelOpensAndNoHeadIsChosen)
{
    g_playing = true;
    ToolBoxCommand(kCmdEraser);
    EXPECT_EQ(CurrentTool(), kToolEraser);
    for (const std::string& s : g_log) {
        // rfind with a start position of 0 matches only at the start of the string, so this checks
        // that no log line begins with "panel" or "head".
        EXPECT_EQ(s.rfind("panel", 0), std::string::npos) << s;
        EXPECT_EQ(s.rfind("head", 0), std::string::npos) << s;
    }
}

TEST_F(ToolBoxTest, CommandTableCoversEveryButtonOfTheToolBox)
{
    // Several commands lead to the same tool and differ in cursor or medium. For example, 50024
    // and 50017 both select 206 with "fill", and 50022, 224 and 223 all select 221.
    struct Case {
        int command;
        int32_t tool;
        const char* cursor;
    } cases[] = {
        {50023, 201, "cbrush"}, {50032, 202, "brush"}, {204, 203, "water"},    {205, 204, "sharp"},
        {202, 205, "jet"},      {50024, 206, "fill"},  {50017, 206, "fill"},   {209, 207, "absorb"},
        {50010, 207, "absorb"}, {40027, 208, "stand"}, {40028, 211, "stand"},  {40025, 212, "stand"},
        {40029, 244, "lasso"},  {215, 209, "typer"},   {50018, 210, "fill"},   {206, 214, "light"},
        {207, 216, "dark"},     {208, 217, "stamp"},   {213, 219, "light"},    {211, 220, "magic"},
        {50022, 221, "pencil"}, {224, 221, "Carb"},    {223, 221, "chalk"},    {220, 222, "legend"},
        {222, 223, "mike"},     {50031, 224, "pbrush"}, {50020, 236, "fill"},  {50019, 237, "fill"},
        {50121, 238, "pbrush"}, {50122, 239, "pbrush"}, {50123, 240, "pbrush"}, {50124, 241, "pbrush"},
        {225, 242, "lmove"},    {50027, 243, "rubber"}, {50145, 245, "move"},  {141, 303, "zoom+"},
    };
    for (const Case& c : cases) {
        g_log.clear();
        ASSERT_EQ(ToolBoxCommand(c.command), 1) << c.command;
        EXPECT_EQ(CurrentTool(), c.tool) << c.command;
        // The cursor line is the third entry, after "text" and "paste". If the log has fewer
        // entries, at() throws, which fails the test.
        EXPECT_EQ(g_log.at(2), std::string("cursor ") + c.cursor) << c.command;
    }
    // A command outside the table returns 0.
    EXPECT_EQ(ToolBoxCommand(12345), 0);
}

TEST_F(ToolBoxTest, ShapeCommandsSetTheShapeMode)
{
    const std::pair<int, int32_t> cases[] = {{50116, kShapeLine},    {50117, kShapeRectangle}, {50119, kShapeEllipse},
                                             {50118, kShapeStar},    {50120, kShapeTriangle},  {50115, kShapeFree}};
    // Each shape command stores both the shape mode and the command number itself.
    for (auto [command, mode] : cases) {
        EXPECT_EQ(ToolBoxCommand(command), 1);
        EXPECT_EQ(g_input.shapeMode, mode);
        EXPECT_EQ(g_input.shapeCommand, command);
    }
}

TEST_F(ToolBoxTest, SwitchCommandFlipsStoredAndCurrentSwitch)
{
    ToolBoxCommand(kCmdBrush);
    EXPECT_EQ(g_dab.sizeFlag, 1);   // brush size switch defaults on
    // The brush is the current tool, so command 1700 turns off both the stored brush size switch
    // and the live flag in g_dab.
    ToolBoxCommand(1700);
    EXPECT_EQ(g_toolSettings.stored[kGroupBrush].size, 0);
    EXPECT_EQ(g_dab.sizeFlag, 0);
    // a switch of another tool changes only what is stored
    ToolBoxCommand(1703);
    EXPECT_EQ(g_toolSettings.stored[kGroupAirbrush].opacity, 0);
    EXPECT_EQ(g_dab.opacityFlag, 0);
    // These two commands set the erase mode outright, to 1 and then to 0, instead of toggling it.
    ToolBoxCommand(kCmdEraseToTransparency);
    EXPECT_EQ(g_toolSettings.eraseToTransparency, 1);
    ToolBoxCommand(kCmdEraseToBackColour);
    EXPECT_EQ(g_toolSettings.eraseToTransparency, 0);
}

TEST_F(ToolBoxTest, SelectingAToolSetsItsRoutineAndSpacing)
{
    SelectTool(kToolBrush);
    EXPECT_NE(g_dab.routine, nullptr);
    SetToolSize(10);
    // Size 10 makes the brush use the head 19 tip.
    EXPECT_EQ(g_dab.tipWidth, Head(19).width);
    SelectTool(kToolWatercolour);
    EXPECT_EQ(g_dab.spacing, 1.0);
    SelectTool(kToolEyedropper);
    // The eyedropper has no dab routine.
    EXPECT_EQ(g_dab.routine, nullptr);
}

}  // namespace
