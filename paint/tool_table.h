// The tables of the tool vocabulary: which command selects which tool, with which cursor and which
// persisted brush head, and what the legacy identifiers of old tutorials stand for.
#pragma once
#include <cstdint>

#include "paint/tool_ids.h"

namespace paint {

// One button or panel command that selects a live tool.
struct ToolButton {
    int command;
    int32_t tool;
    const char* cursor;     // cursor image of the cursor folder, without ".ncr"; null for none
    int32_t medium;         // kMedium* for tool 221, else -1
};

// A live tool.
struct ToolInfo {
    int32_t tool;
    const char* name;       // what a painter calls it
    const char* cursor;     // null for none
    const char* headKey;    // persisted brush head number ("..._SEQ"), null for none
};

// Kinds of legacy identifiers: the legacy per-pixel routine and tip they are prepared with.
enum LegacyKind : int32_t {
    kLegacyNone = 0,
    kLegacyPencil,
    kLegacyBrush,
    kLegacyMarker,
    kLegacyPaintTube,
    kLegacyAirbrush,
    kLegacyWater,
    kLegacyOilBrush,
    kLegacyWatercolour,
    kLegacyEraser,
    kLegacyFill,
    kLegacyGradient,
    kLegacyEyedropper,
    kLegacySelection,
    kLegacyText,
    kLegacyHand,
    kLegacyStamp,
};

// The button that selects a tool by command, or null.
const ToolButton* FindToolButton(int command);
// The live tool, or null for legacy and unknown identifiers.
const ToolInfo* FindTool(int32_t tool);
// What a legacy identifier is (kLegacyNone for live and unknown ones).
LegacyKind LegacyKindOf(int32_t tool);
// The cursor of any identifier, live or legacy; null when it has none.
const char* ToolCursor(int32_t tool);
// The command that selects a live tool (its first button), or 0.
int CommandOfTool(int32_t tool);

// Number of live tools and buttons, for code that walks them (option panels, cursor loading).
int ToolCount();
const ToolInfo& ToolAt(int index);
int ToolButtonCount();
const ToolButton& ToolButtonAt(int index);

}  // namespace paint
