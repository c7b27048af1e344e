/*
 * Holds the constant tables of live tools, of the commands that select them and of legacy
 * identifiers, and answers lookups on them by linear scans. Lookups return pointers into the
 * static arrays, which last for the program, or null, 0 or kLegacyNone when nothing matches.
 * ToolCursor joins two of the tables: it tries the live table first and falls back to the legacy
 * kind. The predicates at the end sort identifiers by fixed numeric ranges and by the legacy
 * table.
 */
#include "paint/tool_table.h"

#include <iterator>

namespace paint {
namespace {

// FindTool takes the first entry with a matching identifier. A null cursor or head key means the
// tool has none. Some tools here have no button in kButtons, for example kToolTransform,
// kToolStylusEraser and kToolZoomOut, so CommandOfTool gives 0 for them.
constexpr ToolInfo kTools[] = {
    {kToolTransform, "Layer transform", nullptr, nullptr},
    {kToolBrush, "Brush", "cbrush", "BLUR_BRUSH_SEQ"},
    {kToolWatercolour, "Watercolour brush", "brush", "BLUR_FINGER_SEQ"},
    {kToolBlur, "Blur", "water", "BLUR_BLUR_SEQ"},
    {kToolSharpen, "Sharpen", "sharp", "BLUR_SHARP_SEQ"},
    {kToolAirbrush, "Airbrush", "jet", "BLUR_JET_SEQ"},
    {kToolBucket, "Paint bucket", "fill", nullptr},
    {kToolEyedropper, "Eyedropper", "absorb", nullptr},
    {kToolSelectRect, "Rectangle selection", "stand", nullptr},
    {kToolText, "Text", "typer", "BLUR_TYPER_SEQ"},
    {kToolGradient, "Gradient fill", "fill", nullptr},
    {kToolSelectEllipse, "Ellipse selection", "stand", nullptr},
    {kToolSelectMagic, "Magic selection", "stand", nullptr},
    {kToolHandAlt, "Hand", "move", nullptr},
    {kToolHighlighter, "Highlighter", "light", "BLUR_BURN_SEQ"},
    {kToolBucketAlt, "Paint bucket", "fill", nullptr},
    {kToolDarkener, "Darkener", "dark", "BLUR_DARKEN_SEQ"},
    {kToolClone, "Clone pen", "stamp", "BLUR_CLONE_SEQ"},
    {kToolStylusEraser, "Stylus eraser", "rubber", "BLUR_REVERT_SEQ"},
    {kToolRedEye, "Red-eye removal", "light", "BLUR_ANTIREDEYE_SEQ"},
    {kToolStamp, "Magic wand", "magic", nullptr},
    {kToolPencil, "Pencil", "pencil", "BLUR_PENC_SEQ"},
    {kToolPaintTube, "Paint tube", "legend", "BLUR_BRUSH_SEQ"},
    {kToolMarker, "Marker", "mike", "BLUR_MARK_SEQ"},
    {kToolOilBrush, "Oil paint brush", "pbrush", "PBRUSH_SEQ"},
    {kToolRainbowRound, "Rainbow round fill", "fill", nullptr},
    {kToolRainbowGradient, "Rainbow gradient fill", "fill", nullptr},
    {kToolBigBrush, "Big paint brush", "pbrush", "BIGBRUSH_SEQ"},
    {kToolBigWet, "Big wet oil-paint brush", "pbrush", "WETBRUSH_SEQ"},
    {kToolBigTransparent, "Big transparent brush", "pbrush", "TRANSBRUSH_SEQ"},
    {kToolBigThick, "Big thick oil-paint brush", "pbrush", "THICKBRUSH_SEQ"},
    {kToolMoveLayer, "Move layer", "lmove", nullptr},
    {kToolEraser, "Eraser", "rubber", "BLUR_ERASER_SEQ"},
    {kToolLasso, "Lasso", "lasso", nullptr},
    {kToolHand, "Hand", "move", nullptr},
    {kToolZoomIn, "Zoom in", "zoom+", nullptr},
    {kToolZoomOut, "Zoom out", "zoom-", nullptr},
};

// Several commands can select one tool. kCmdBucket and kCmdBucketAlt both give kToolBucket, and
// the pencil, charcoal and chalk commands all give kToolPencil with different media. The medium
// column is -1 everywhere else.
constexpr ToolButton kButtons[] = {
    {kCmdBrush, kToolBrush, "cbrush", -1},
    {kCmdWatercolour, kToolWatercolour, "brush", -1},
    {kCmdBlur, kToolBlur, "water", -1},
    {kCmdSharpen, kToolSharpen, "sharp", -1},
    {kCmdAirbrush, kToolAirbrush, "jet", -1},
    {kCmdBucket, kToolBucket, "fill", -1},
    {kCmdBucketAlt, kToolBucket, "fill", -1},
    {kCmdEyedropper, kToolEyedropper, "absorb", -1},
    {kCmdEyedropperAlt, kToolEyedropper, "absorb", -1},
    {kCmdSelectRect, kToolSelectRect, "stand", -1},
    {kCmdSelectEllipse, kToolSelectEllipse, "stand", -1},
    {kCmdSelectMagic, kToolSelectMagic, "stand", -1},
    {kCmdLasso, kToolLasso, "lasso", -1},
    {kCmdText, kToolText, "typer", -1},
    {kCmdGradient, kToolGradient, "fill", -1},
    {kCmdHighlighter, kToolHighlighter, "light", -1},
    {kCmdDarkener, kToolDarkener, "dark", -1},
    {kCmdClone, kToolClone, "stamp", -1},
    {kCmdRedEye, kToolRedEye, "light", -1},
    {kCmdStamp, kToolStamp, "magic", -1},
    {kCmdPencil, kToolPencil, "pencil", kMediumPencil},
    {kCmdCharcoal, kToolPencil, "Carb", kMediumCharcoal},
    {kCmdChalk, kToolPencil, "chalk", kMediumChalk},
    {kCmdPaintTube, kToolPaintTube, "legend", -1},
    {kCmdMarker, kToolMarker, "mike", -1},
    {kCmdOilBrush, kToolOilBrush, "pbrush", -1},
    {kCmdRainbowRound, kToolRainbowRound, "fill", -1},
    {kCmdRainbowGradient, kToolRainbowGradient, "fill", -1},
    {kCmdBigBrush, kToolBigBrush, "pbrush", -1},
    {kCmdBigWet, kToolBigWet, "pbrush", -1},
    {kCmdBigTransparent, kToolBigTransparent, "pbrush", -1},
    {kCmdBigThick, kToolBigThick, "pbrush", -1},
    {kCmdMoveLayer, kToolMoveLayer, "lmove", -1},
    {kCmdEraser, kToolEraser, "rubber", -1},
    {kCmdHand, kToolHand, "move", -1},
    {kCmdZoom, kToolZoomIn, "zoom+", -1},
};

struct LegacyEntry {
    int32_t tool;
    LegacyKind kind;
};

// Several identifiers share a kind; for example 1, 101 and 126 are all pencils. No identifier
// appears twice, so the scan order never changes a result.
constexpr LegacyEntry kLegacy[] = {
    {1, kLegacyPencil},       {101, kLegacyPencil},     {126, kLegacyPencil},     {2, kLegacyBrush},
    {127, kLegacyBrush},      {5, kLegacyMarker},       {130, kLegacyMarker},     {7, kLegacyPaintTube},
    {31, kLegacyPaintTube},   {129, kLegacyPaintTube},  {8, kLegacyAirbrush},     {106, kLegacyAirbrush},
    {128, kLegacyAirbrush},   {3, kLegacyWater},        {34, kLegacyWater},       {120, kLegacyWater},
    {121, kLegacyWater},      {26, kLegacyOilBrush},    {109, kLegacyOilBrush},   {123, kLegacyOilBrush},
    {28, kLegacyWatercolour}, {122, kLegacyWatercolour}, {10, kLegacyEraser},     {20, kLegacyEraser},
    {35, kLegacyEraser},      {124, kLegacyEraser},     {125, kLegacyEraser},     {9, kLegacyFill},
    {21, kLegacyFill},        {22, kLegacyGradient},    {36, kLegacyGradient},    {37, kLegacyGradient},
    {11, kLegacyEyedropper},  {13, kLegacySelection},   {23, kLegacySelection},   {24, kLegacySelection},
    {25, kLegacySelection},   {14, kLegacyText},        {29, kLegacyHand},        {30, kLegacyStamp},
};

// Fill and gradient share one cursor. kLegacyStamp, kLegacyNone and any other value fall to the
// default and give null, so legacy 30 has no cursor.
const char* LegacyCursor(LegacyKind kind)
{
    switch (kind) {
    case kLegacyPencil: return "pencil";
    case kLegacyBrush: return "cbrush";
    case kLegacyMarker: return "mike";
    case kLegacyPaintTube: return "legend";
    case kLegacyAirbrush: return "jet";
    case kLegacyWater: return "water";
    case kLegacyOilBrush: return "pbrush";
    case kLegacyWatercolour: return "brush";
    case kLegacyEraser: return "rubber";
    case kLegacyFill:
    case kLegacyGradient: return "fill";
    case kLegacyEyedropper: return "absorb";
    case kLegacySelection: return "stand";
    case kLegacyText: return "typer";
    case kLegacyHand: return "move";
    default: return nullptr;
    }
}

}  // namespace

// Only the first button with this command is found. The pointer stays valid for the whole program.
const ToolButton* FindToolButton(int command)
{
    for (const ToolButton& b : kButtons)
        if (b.command == command)
            return &b;
    return nullptr;
}

const ToolInfo* FindTool(int32_t tool)
{
    for (const ToolInfo& t : kTools)
        if (t.tool == tool)
            return &t;
    return nullptr;
}

LegacyKind LegacyKindOf(int32_t tool)
{
    for (const LegacyEntry& e : kLegacy)
        if (e.tool == tool)
            return e.kind;
    return kLegacyNone;
}

// A live entry wins even when its cursor is null: kToolTransform gives null without trying the
// legacy table. An identifier with no live entry takes the cursor of its legacy kind; for example,
// kind kLegacyText gives "typer".
const char* ToolCursor(int32_t tool)
{
    if (const ToolInfo* t = FindTool(tool))
        return t->cursor;
    return LegacyCursor(LegacyKindOf(tool));
}

// A tool with several buttons gives the command of its first one, so kToolPencil gives kCmdPencil
// and never kCmdCharcoal or kCmdChalk.
int CommandOfTool(int32_t tool)
{
    for (const ToolButton& b : kButtons)
        if (b.tool == tool)
            return b.command;
    return 0;
}

// The index must be in 0..ToolCount()-1, and for ToolButtonAt in 0..ToolButtonCount()-1.
int ToolCount() { return static_cast<int>(std::size(kTools)); }
const ToolInfo& ToolAt(int index) { return kTools[index]; }
int ToolButtonCount() { return static_cast<int>(std::size(kButtons)); }
const ToolButton& ToolButtonAt(int index) { return kButtons[index]; }

bool IsLegacyTool(int32_t tool) { return LegacyKindOf(tool) != kLegacyNone; }

// The switch lists single legacy identifiers, and the range test covers legacy 120..130 and the
// 2xx live ones. For example, 25 begins a stroke but the selection identifiers 13, 23 and 24 do
// not, and neither does eyedropper 11.
bool BeginsStroke(int32_t t)
{
    switch (t) {
    case 1: case 2: case 3: case 5: case 7: case 8: case 9: case 10: case 14: case 20: case 21: case 22:
    case 25: case 26: case 28: case 30: case 31: case 34: case 35: case 36: case 37: case 101: case 106:
    case 109:
        return true;
    default:
        break;
    }
    return (t >= 120 && t <= 130) || (t >= 201 && t <= 206) || t == 209 || t == 210 || (t >= 214 && t <= 216) ||
           (t >= 218 && t <= 224) || (t >= 236 && t <= 241) || t == 243;
}

// The ranges have gaps. 204 counts but 206 does not, and 214 and 216 count while 215 does not.
bool PaintsMediaSegments(int32_t t)
{
    return (t >= 201 && t <= 205) || t == 214 || (t >= 216 && t <= 223) || t == 243;
}

// Every identifier between kToolBigBrush and kToolBigThick counts, so the four big brushes must
// stay one contiguous run.
bool PaintsBristles(int32_t t) { return t == kToolOilBrush || (t >= kToolBigBrush && t <= kToolBigThick); }

// kToolStamp, although it is named "Magic wand", is not a selection tool here.
bool IsSelectionTool(int32_t t)
{
    return t == kToolSelectRect || t == kToolSelectEllipse || t == kToolSelectMagic || t == kToolLasso;
}

// Live media and bristle tools paint, and so do the legacy kinds listed below. kLegacyStamp is
// among them even though it has no cursor. Legacy fill, gradient, eyedropper, selection, text and
// hand give false, as does any unknown identifier.
bool IsPaintingTool(int32_t t)
{
    if (PaintsMediaSegments(t) || PaintsBristles(t))
        return true;
    switch (LegacyKindOf(t)) {
    case kLegacyPencil: case kLegacyBrush: case kLegacyMarker: case kLegacyPaintTube: case kLegacyAirbrush:
    case kLegacyWater: case kLegacyOilBrush: case kLegacyWatercolour: case kLegacyEraser: case kLegacyStamp:
        return true;
    default:
        return false;
    }
}

}  // namespace paint
