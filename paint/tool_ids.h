// The tool vocabulary: every tool identifier the canvas understands, the commands of the tool box
// and option panels that select tools or change their switches, and the questions the canvas
// handlers ask about an identifier.
//
// One global number, the current tool (tool_state.h), decides what a press on the canvas does.  The
// live identifiers (100, 201-245, 303, 304) are selected by the tool box and option panels; the
// legacy identifiers 1-37 and 101-130 come only from tutorials made by earlier versions, which the
// player selects so that they replay.  Identifiers are plain ints because tutorials, commands and
// option panels pass them around as numbers.
#pragma once
#include <cstdint>

namespace paint {

// ---- live tool identifiers ----
enum ToolId : int32_t {
    kToolNone = 0,
    kToolTransform = 100,          // layer transform while it is edited
    kToolBrush = 201,
    kToolWatercolour = 202,        // finger painting
    kToolBlur = 203,
    kToolSharpen = 204,
    kToolAirbrush = 205,
    kToolBucket = 206,
    kToolEyedropper = 207,
    kToolSelectRect = 208,
    kToolText = 209,
    kToolGradient = 210,           // foreground to background
    kToolSelectEllipse = 211,
    kToolSelectMagic = 212,
    kToolHandAlt = 213,            // second id of the hand; nothing in the tool box selects it
    kToolHighlighter = 214,
    kToolBucketAlt = 215,          // second id of the bucket
    kToolDarkener = 216,
    kToolClone = 217,
    kToolStylusEraser = 218,
    kToolRedEye = 219,
    kToolStamp = 220,              // magic wand: prints the chosen picture stamp
    kToolPencil = 221,             // pencil, charcoal or chalk by the medium texture
    kToolPaintTube = 222,
    kToolMarker = 223,
    kToolOilBrush = 224,
    kToolRainbowRound = 236,
    kToolRainbowGradient = 237,
    kToolBigBrush = 238,
    kToolBigWet = 239,
    kToolBigTransparent = 240,
    kToolBigThick = 241,
    kToolMoveLayer = 242,
    kToolEraser = 243,
    kToolLasso = 244,
    kToolHand = 245,
    kToolZoomIn = 303,
    kToolZoomOut = 304,
};

// Shape modes of the brush-family tools: how a drag is read.
enum ShapeMode : int32_t {
    kShapeFree = 0,
    kShapeLine = 1,
    kShapeRectangle = 2,
    kShapeEllipse = 3,
    kShapeStar = 4,
    kShapeTriangle = 5,
};

// The medium that tool 221 paints with: its command picks the texture (and the pressure switches).
enum Medium : int32_t { kMediumPencil = 0, kMediumCharcoal = 1, kMediumChalk = 2 };

// ---- commands ----
enum ToolCommand : int {
    kCmdSelectionButton = 200,     // opens the selection option panel only
    kCmdAirbrush = 202,
    kCmdBlur = 204,
    kCmdSharpen = 205,
    kCmdHighlighter = 206,
    kCmdDarkener = 207,
    kCmdClone = 208,
    kCmdEyedropper = 209,
    kCmdStamp = 211,
    kCmdRedEye = 213,
    kCmdText = 215,
    kCmdPaintTube = 220,
    kCmdMarker = 222,
    kCmdChalk = 223,
    kCmdCharcoal = 224,
    kCmdMoveLayer = 225,
    kCmdZoom = 141,
    kCmdSelectMagic = 40025,
    kCmdSelectRect = 40027,
    kCmdSelectEllipse = 40028,
    kCmdLasso = 40029,
    kCmdEyedropperAlt = 50010,
    kCmdBucketAlt = 50017,
    kCmdGradient = 50018,
    kCmdRainbowGradient = 50019,
    kCmdRainbowRound = 50020,
    kCmdPencil = 50022,
    kCmdBrush = 50023,
    kCmdBucket = 50024,
    kCmdEraser = 50027,
    kCmdOilBrush = 50031,
    kCmdWatercolour = 50032,
    kCmdBigBrush = 50121,
    kCmdBigWet = 50122,
    kCmdBigTransparent = 50123,
    kCmdBigThick = 50124,
    kCmdHand = 50145,
    // shape modes
    kCmdShapeFree = 50115,
    kCmdShapeLine = 50116,
    kCmdShapeRectangle = 50117,
    kCmdShapeStar = 50118,
    kCmdShapeEllipse = 50119,
    kCmdShapeTriangle = 50120,
    // options of the option panels that the engine keeps
    kCmdColourLoad = 398,          // watercolour: "Finger painting." / "With color"
    kCmdCloneLockOnLayer = 1719,
    kCmdEraseToTransparency = 1723,
    kCmdEraseToBackColour = 1724,
    kCmdAutoLayerPick = 2047,
    // a brush head of the brush panel is this plus its number
    kCmdFirstBrushHead = 1100,
};

// Left mouse button and modifier bits of a mouse message's key flags (the system's MK_ values).
enum : uint32_t { kKeyLButton = 0x01, kKeyRButton = 0x02, kKeyShift = 0x04, kKeyControl = 0x08 };

// Pointer messages as tutorials record them.
enum : uint32_t { kPointerMove = 0x200, kPointerDown = 0x201, kPointerUp = 0x202 };

// ---- questions about an identifier ----
bool IsLegacyTool(int32_t tool);
// Tools whose press begins a stroke (the backup is taken and an undo record follows).
bool BeginsStroke(int32_t tool);
// Brush family and retouch tools that paint segments with the media segment routine (201-205, 214,
// 216-223, 243).
bool PaintsMediaSegments(int32_t tool);
// Oil paint brush and the four big brushes: their own segment routines.
bool PaintsBristles(int32_t tool);
// The four selection tools: their pointer events are never recorded.
bool IsSelectionTool(int32_t tool);
// Any tool that paints with the dab engine, live or legacy (shapes, timers, pressure apply).
bool IsPaintingTool(int32_t tool);

}  // namespace paint
