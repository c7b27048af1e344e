// The current tool and everything the tool box, the option panels and the canvas share about it:
// which tool and medium, the shape mode, the points of the drag in progress, the clone source, the
// temporary tools, the current colours and the option panel's values.
//
// Selecting a tool (SelectTool) makes its per-pixel routine, tip and spacing current for the stroke
// engine; the tool-box command handler (ToolBoxCommand) is what every tool button and tool command
// goes through.  The option panels change the values through the setters here, which rebuild the
// head table or select another head as needed and record the change while a tutorial records.
#pragma once
#include <cstdint>

#include "paint/tips.h"
#include "paint/tool_ids.h"
#include "paint/tool_settings.h"
#include "raster/bitmap.h"

struct Layer;

namespace paint {

constexpr int32_t kNoPoint = -1;
constexpr int32_t kNoCloneSource = -9999;

struct InputState {
    int32_t tool = kToolNone;
    int32_t medium = kMediumPencil;     // what tool 221 paints with
    int32_t shapeMode = kShapeFree;
    int shapeCommand = kCmdShapeFree;   // the last shape command
    int activeCommand = 0;              // the tool button that selected the current tool
    // points of the drag in progress (picture coordinates), -1 when none
    int32_t prevX = kNoPoint, prevY = kNoPoint;
    int32_t anchorX = kNoPoint, anchorY = kNoPoint;
    int32_t lastMoveX = kNoPoint, lastMoveY = kNoPoint;
    // clone pen: the source point, the layer current when it was chosen, and the offset fixed at the
    // first painting press after it
    int32_t cloneX = kNoCloneSource, cloneY = kNoCloneSource;
    int32_t cloneOffsetX = kNoCloneSource, cloneOffsetY = kNoCloneSource;
    Layer* cloneLayer = nullptr;
    // temporary tools: the tool each replaced, -1 when not in use
    int32_t altSaved = -1;
    int32_t spaceSaved = -1;
    int32_t eraserSaved = -1;
    PressureSwitches eraserSavedSwitches;
};
extern InputState g_input;

// Values of the option panel that shape the dab.
struct ToolOptions {
    int opacity = 255;      // strength / exposure 0..255
    TipShape shape;         // roundness, angle, blur, step
};
extern ToolOptions g_options;

// ---- colours ----
Colour ForegroundColour();
Colour BackgroundColour();
// Setting a colour records both colours while recording and redraws the colour box.
void SetForegroundColour(Colour colour);
void SetBackgroundColour(Colour colour);
void SetColours(Colour foreground, Colour background);

// ---- tools ----
int32_t CurrentTool();
// Stores the tool and makes its per-pixel routine, tip and spacing current; returns the previous
// tool.  Blur and sharpen get a scratch picture of the tip's size, the big brushes their tip,
// legacy identifiers their legacy routine and tip.
int32_t SelectTool(int32_t tool);
// Selects the tool's persisted brush head in the brush panel (command = head number + 1100) and
// starts the repeat timer of the airbrush and paint tube.  Not during tutorial playback.
void SelectBrushHead(int32_t tool);
// The medium of tool 221 (loads its texture) and which medium is current.
void SelectMedium(int32_t medium);
// The tip for the current dab size is made current again (after the size, the head table or the
// tool changed).
void RefreshTip();
// The size of a legacy tool's tip (its legacy tip is rebuilt when the size changes).
void SetLegacySize(double size);

// Every tool button and tool command: commits pending text and a floating paste, sets the cursor,
// selects the tool and its brush head, opens its option panel (not during playback) and records
// the command.  Re-pressing the active tool's button changes nothing.  Also takes the shape-mode
// commands and the option panels' switch and option commands.  1 when the command was taken.
int ToolBoxCommand(int command);

// ---- option panel values ----
// Brush size: selects the head for it (rebuilding nothing); recorded as the brush size.
void SetToolSize(double size);
double ToolSize();
// Strength 0..255 (opacity, exposure, pressure of the watercolour brush); recorded as the strength.
void SetToolOpacity(int opacity);
// Shape of the tip: each rebuilds the head table and is recorded as a brush preset (lessons have no
// record for the shape alone).
void SetToolRoundness(double roundness);   // 0 < k <= 1
void SetToolAngle(double degrees);
void SetToolBlur(double blur);             // 0..1
void SetToolStep(double step);             // share of the smaller radius between dabs
// All four at once, with one rebuild and no record: for a preset, whose choice records itself.
void SetToolShape(double roundness, double degrees, double blur, double step);

// The colour pattern of the pattern panel: each painted pixel takes the pattern's pixel at its
// picture position (tiled) instead of the foreground colour.  The engine keeps its own copy; null
// goes back to the plain colour.  1 on success.
int SetPattern(const Bitmap* pattern);
const Bitmap* Pattern();

// Everything back to the state at start-up (tests).
void ResetToolState();

}  // namespace paint
