/*
 * Keeps the current tool, medium, colours, pattern and option-panel shape, and turns them into the
 * dab engine's tip and spacing in g_dab. ToolBoxCommand ends any text entry, commits any floating
 * selection, sets medium, tool (routine and tip) and brush head, then, unless a tutorial is
 * playing, copies the tool's stored pressure switches and opens its panel. The shape setters clamp
 * their value, rebuild the head table and refresh the tip; the single-value ones also hand the
 * tutorial hooks a brush preset. Legacy tools share one cached tip keyed by tool and size.
 */
#include "paint/tool_state.h"

#include <algorithm>
#include <cmath>

#include "document/document.h"
#include "document/tutorial_hooks.h"
#include "paint/bristles.h"
#include "paint/brush_preset.h"
#include "paint/canvas_hooks.h"
#include "paint/routines.h"
#include "paint/stamp.h"
#include "paint/stroke.h"
#include "paint/textures.h"
#include "paint/tool_buffers.h"
#include "paint/tool_table.h"
#include "raster/pic_copy.h"

namespace paint {

InputState g_input;
ToolOptions g_options;

namespace {

Colour g_foreground = 0x000000;
Colour g_background = 0xFFFFFF;
Bitmap* g_pattern = nullptr;
// The -1 tool and size below guarantee that the first legacy selection builds this tip.
Tip g_legacyTip;
int32_t g_legacyTipTool = -1;
double g_legacyTipSize = -1.0;

// Repeat timer that SelectBrushHead starts for the airbrush and paint tube, every 40 ms.
constexpr unsigned kRepeatTimer = 101;
constexpr unsigned kRepeatMillis = 40;

bool UsesLinearFall(int32_t tool) { return tool == kToolBlur || tool == kToolSharpen; }

// The small heads of these tools use the crisp custom tips.
bool UsesCustomTips(int32_t tool) { return tool == kToolBrush || tool == kToolMarker || tool == kToolPencil; }

// Legacy tips: the pencil and the erasers are round, the others elliptical with a hardness of their
// kind; the water tools fall off in a straight line.
void BuildLegacyTip(int32_t tool, double size)
{
    // Half the size, at least 0.5: size 0.4 gives radius 0.5, size 10 gives 5.
    const double r = std::max(0.5, size / 2.0);
    switch (LegacyKindOf(tool)) {
    case kLegacyPencil:
    case kLegacyEraser:
        BuildLegacyRoundTip(r, r, &g_legacyTip);
        break;
    case kLegacyBrush: BuildLegacyEllipticalTip(r, r, 0.0, 0.5, false, &g_legacyTip); break;
    case kLegacyMarker: BuildLegacyEllipticalTip(r, r, 0.0, 0.8, false, &g_legacyTip); break;
    case kLegacyPaintTube: BuildLegacyEllipticalTip(r, r, 0.0, 0.9, false, &g_legacyTip); break;
    case kLegacyAirbrush: BuildLegacyEllipticalTip(r, r, 0.0, 0.0, false, &g_legacyTip); break;
    case kLegacyOilBrush:
    case kLegacyWater:
    case kLegacyWatercolour: {
        // Only these legacy identifiers take the straight fall; the others of the three kinds get
        // the soft rim.
        const bool fall = tool == 3 || tool == 26 || tool == 28 || tool == 109 || tool == 121 || tool == 122 ||
                          tool == 123;
        BuildLegacyEllipticalTip(r, r, 0.0, 0.4, fall, &g_legacyTip);
        break;
    }
    default:
        BuildLegacyRoundTip(r, r, &g_legacyTip);
        break;
    }
    // Recorded so SetLegacySize rebuilds only when the tool or size changes.
    g_legacyTipTool = tool;
    g_legacyTipSize = size;
}

void CopySwitchesOf(int32_t tool)
{
    // Reads g_input.medium, so for tool 221 the medium must be selected first.
    const PressureSwitches s = EffectiveSwitches(tool, g_input.medium);
    SetSizeSwitch(s.size);
    SetOpacitySwitch(s.opacity);
    SetColourSwitch(s.colour);
}

}  // namespace

// ---- colours ----

Colour ForegroundColour() { return g_foreground; }
Colour BackgroundColour() { return g_background; }

void SetColours(Colour foreground, Colour background)
{
    // Masked to 24 bits, so any top byte is dropped before the hooks see the colours.
    g_foreground = foreground & 0xFFFFFF;
    g_background = background & 0xFFFFFF;
    g_tutorialHooks.colours(g_foreground, g_background);
    g_canvasHooks.refreshColourBox();
}

void SetForegroundColour(Colour colour) { SetColours(colour, g_background); }
void SetBackgroundColour(Colour colour) { SetColours(g_foreground, colour); }

int SetPattern(const Bitmap* pattern)
{
    // The copy is made before the old pattern is freed, so a failed copy returns 0 and the old
    // pattern stays; a null pattern clears it.
    Bitmap* copy = nullptr;
    if (pattern) {
        copy = BackupDIB(pattern);
        if (!copy)
            return 0;
    }
    DeletePic(g_pattern);
    g_pattern = copy;
    return 1;
}

const Bitmap* Pattern() { return g_pattern; }

// ---- tips ----

void RefreshTip()
{
    const int32_t tool = g_input.tool;
    const double size = g_dab.dabSize;
    if (IsLegacyTool(tool)) {
        SetLegacySize(size);
        return;
    }
    // The stamp uses no tip; spacing is the scaled stamp width, or 1 when that is 0 or less.
    if (tool == kToolStamp) {
        UseTip(nullptr);
        g_dab.stampWidth = ScaleStamp(size);
        g_dab.spacing = g_dab.stampWidth > 0 ? g_dab.stampWidth : 1.0;
        return;
    }
    // Identifiers 238 to 241, the four big brushes, get their tip from the big brush routine and
    // the panel shape.
    if (tool >= kToolBigBrush && tool <= kToolBigThick) {
        UseTip(&BigBrushTip(size, g_options.shape));
        return;
    }
    const TipShape& built = HeadTableShape();
    const TipProfile profile = UsesLinearFall(tool) ? kProfileLinearFall : kProfileSoftRim;
    // The table is rebuilt only when the profile must change between blur or sharpen and the other
    // tools; the rebuild uses the panel's current shape.
    if (built.profile != profile) {
        TipShape shape = g_options.shape;
        shape.profile = profile;
        BuildHeadTable(shape);
    }
    if (tool == kToolOilBrush) {
        // seven bristles: small sizes use head 5 and spread with the size, larger ones a head that
        // grows with the size and spread as wide as their tip
        if (size < 8.0) {
            UseTip(&Head(5));
            // Size 7 gives spread 2 with head 5. From size 8 the head index is floor(2 × ((size +
            // 7) / 7 + 1)) - 1: size 8 gives floor(6.29) - 1 = 5, size 15 gives floor(8.29) - 1 =
            // 7, and the spread becomes the tip's larger side.
            g_dab.bristleSpread = (size + 7.0) / 7.0;
        } else {
            UseTip(&Head(std::max(0, static_cast<int>(std::floor(2.0 * ((size + 7.0) / 7.0 + 1.0))) - 1)));
            g_dab.bristleSpread = std::max(g_dab.tipWidth, g_dab.tipHeight);
        }
        return;
    }
    const int head = HeadIndexForSize(size);
    // Size 2 gives head 3: the brush, marker and pencil take custom tip 3, other tools head 3.
    if (UsesCustomTips(tool) && head < kCustomTipHeads)
        UseTip(&CustomTip(head));
    else
        UseTip(&Head(head));
    // Set after UseTip so that it holds over whatever spacing the tip brought.
    if (tool == kToolWatercolour)
        g_dab.spacing = 1.0;
    // Reached only by tools on the head-table path; the earlier branches return without preparing
    // buffers.
    PrepareToolBuffers(tool);
}

void SetLegacySize(double size)
{
    g_dab.legacySize = size;
    // An exact comparison, so any change of size rebuilds the tip.
    if (g_legacyTipTool != g_input.tool || g_legacyTipSize != size)
        BuildLegacyTip(g_input.tool, size);
    // Spacing is read before UseTip and put back after it, so the legacy tip's own spacing is in
    // force.
    const double spacing = g_legacyTip.spacing;
    UseTip(&g_legacyTip);
    g_dab.spacing = spacing;
}

// ---- tools ----

int32_t CurrentTool() { return g_input.tool; }

int32_t SelectTool(int32_t tool)
{
    const int32_t previous = g_input.tool;
    g_input.tool = tool;
    // The routine is set before the tip, and the tip before the hooks hear of the change.
    g_dab.routine = RoutineForTool(tool);
    if (IsLegacyTool(tool)) {
        // Clearing the cached tool forces a rebuild on every legacy selection, even with the same
        // tool and size.
        g_legacyTipTool = -1;
        g_dab.previousLegacySize = g_dab.dabSize;
        SetLegacySize(g_dab.dabSize);
    } else {
        RefreshTip();
    }
    g_canvasHooks.toolChanged(tool);
    return previous;
}

void SelectMedium(int32_t medium)
{
    g_input.medium = medium;
    LoadMediumTexture(medium);
}

void SelectBrushHead(int32_t tool)
{
    // While a tutorial plays, nothing here runs: no head selection, no timer, no tip refresh.
    if (g_tutorialHooks.playing())
        return;
    if (FindTool(tool) && FindTool(tool)->headKey)
        g_canvasHooks.selectBrushHead(tool, kCmdFirstBrushHead + BrushHeadNumber(tool));
    if (tool == kToolAirbrush || tool == kToolPaintTube)
        g_canvasHooks.startTimer(kRepeatTimer, kRepeatMillis);
    if (tool == kToolOilBrush || (tool >= kToolBigBrush && tool <= kToolBigThick))
        RefreshTip();
}

namespace {

int ShapeCommand(int command)
{
    switch (command) {
    case kCmdShapeFree: return kShapeFree;
    case kCmdShapeLine: return kShapeLine;
    case kCmdShapeRectangle: return kShapeRectangle;
    case kCmdShapeEllipse: return kShapeEllipse;
    case kCmdShapeStar: return kShapeStar;
    case kCmdShapeTriangle: return kShapeTriangle;
    default: return -1;
    }
}

}  // namespace

int ToolBoxCommand(int command)
{
    const int shape = ShapeCommand(command);
    // A shape command only changes how the drag is read; it is recorded and handled.
    if (shape >= 0) {
        g_input.shapeMode = shape;
        g_input.shapeCommand = command;
        g_tutorialHooks.toolCommand(static_cast<uint32_t>(command));
        return 1;
    }
    int which = -1;
    const int group = ToggleSettingCommand(command, &which);
    if (group != -2) {
        // the switch in force follows when it belongs to the current tool
        if (group >= 0 && group == SwitchGroupOf(g_input.tool, g_input.medium)) {
            const PressureSwitches s = EffectiveSwitches(g_input.tool, g_input.medium);
            if (which == 0)
                SetSizeSwitch(s.size);
            else if (which == 1)
                SetOpacitySwitch(s.opacity);
            else
                SetColourSwitch(s.colour);
        }
        return 1;
    }
    if (command == kCmdSelectionButton) {
        if (!g_tutorialHooks.playing())
            g_canvasHooks.openOptionPanel(kToolSelectRect, command);
        return 1;
    }
    const ToolButton* button = FindToolButton(command);
    if (!button)
        return 0;
    // Pressing the active button again returns before anything is ended, selected or recorded.
    if (command == g_input.activeCommand && button->tool == g_input.tool)
        return 1;   // the button already active: nothing changes
    Document* doc = CurrentDocument();
    if (doc) {
        // Any text entry and floating selection are finished on the document before the tool
        // changes.
        g_canvasHooks.endTextEntry(doc);
        g_canvasHooks.commitFloating(doc);
    }
    g_canvasHooks.setCursor(button->cursor);
    if (button->medium >= 0)
        SelectMedium(button->medium);
    SelectTool(button->tool);
    SelectBrushHead(button->tool);
    g_input.activeCommand = command;
    // During playback the switches and panels stay as the tutorial sets them.
    if (!g_tutorialHooks.playing()) {
        CopySwitchesOf(button->tool);
        g_canvasHooks.openOptionPanel(button->tool, command);
    }
    g_tutorialHooks.toolCommand(static_cast<uint32_t>(command));
    return 1;
}

// ---- option panel values ----

void SetToolSize(double size)
{
    // Written as !(size > 0) so that NaN, zero and negative sizes all become 0.5.
    if (!(size > 0.0))
        size = 0.5;
    size = std::min(size, 1000.0);
    SetSliderSize(size);
    // The tutorial gets the size as an integer capped at 255, although sizes up to 1000 are
    // accepted.
    g_tutorialHooks.brushSize(static_cast<int>(std::min(size, 255.0)));
}

double ToolSize() { return g_dab.sliderSize; }

void SetToolOpacity(int opacity)
{
    g_options.opacity = std::clamp(opacity, 0, 255);
    g_tutorialHooks.toolStrength(g_options.opacity);
}

namespace {
void RebuildHeads()
{
    TipShape shape = g_options.shape;
    shape.profile = UsesLinearFall(g_input.tool) ? kProfileLinearFall : kProfileSoftRim;
    BuildHeadTable(shape);
    RefreshTip();
}
}  // namespace

namespace {
void PutRoundness(double roundness) { g_options.shape.roundness = std::clamp(roundness, 0.05, 1.0); }
// fmod keeps the sign: -90 degrees becomes -π/2, 450 becomes π/2.
void PutAngle(double degrees) { g_options.shape.angle = std::fmod(degrees, 360.0) * 3.14159265358979323846 / 180.0; }
void PutBlur(double blur) { g_options.shape.blur = std::clamp(blur, 0.0, 1.0); }
// a tiny step would lay thousands of dabs per pixel; a huge one only dots
void PutStep(double step) { g_options.shape.step = std::clamp(step, 0.05, 10.0); }

// A lesson has no record of its own for the tip's shape: the brush as it now is goes in as a preset.
void ShapeChanged()
{
    RebuildHeads();
    // The preset record is encoded into kBrushPresetBytes bytes on the stack before being handed
    // over.
    uint8_t record[kBrushPresetBytes];
    EncodeBrushPreset(CurrentBrushPreset(), record);
    g_tutorialHooks.brushPreset(record);
}
}  // namespace

void SetToolRoundness(double roundness)
{
    PutRoundness(roundness);
    ShapeChanged();
}

void SetToolAngle(double degrees)
{
    PutAngle(degrees);
    ShapeChanged();
}

void SetToolBlur(double blur)
{
    PutBlur(blur);
    ShapeChanged();
}

void SetToolStep(double step)
{
    PutStep(step);
    ShapeChanged();
}

void SetToolShape(double roundness, double degrees, double blur, double step)
{
    PutRoundness(roundness);
    PutAngle(degrees);
    PutBlur(blur);
    PutStep(step);
    // All four values change together with a single rebuild, and no preset goes to the tutorial
    // hooks.
    RebuildHeads();
}

void ResetToolState()
{
    // Colours are reset directly, without SetColours, so neither hook fires; the head table is
    // then built from the default shape.
    g_input = InputState{};
    g_options = ToolOptions{};
    g_foreground = 0x000000;
    g_background = 0xFFFFFF;
    SetPattern(nullptr);
    g_legacyTipTool = -1;
    ResetDabState();
    BuildHeadTable(g_options.shape);
}

}  // namespace paint
