/*
 * Holds the persisted tool settings in g_toolSettings and g_heads, driven by three tables: per
 * switch group the keys, defaults and panel commands of its size, opacity and colour switches; the
 * non-switch options as member pointers; and the brush head numbers by head key. Load, save and
 * the command toggle all walk these same tables. A tool reaches its head number through the tool
 * table's headKey, so tools with the same key share one number.
 */
#include "paint/tool_settings.h"

#include <cstring>
#include <iterator>

#include "paint/tool_ids.h"
#include "paint/tool_table.h"

namespace paint {
namespace {

// Keys, defaults and commands of one group's three switches; a null key means the group has no
// such switch.
struct SwitchKeys {
    // A null key means that switch is never loaded, saved or toggled, and DefaultToolSettings
    // leaves it 0.
    const char* key[3];
    int fallback[3];
    int command[3];
};

// Indexed by SwitchGroup, so the rows must stay in the enum's order and number exactly
// kGroupCount.
constexpr SwitchKeys kSwitchKeys[kGroupCount] = {
    {{"BRUSH_PRESS_STYLUS_SIZE", "BRUSH_PRESS_STYLUS_OPACITY", "BRUSH_PRESS_STYLUS_COLOR"}, {1, 0, 0}, {1700, 1701, 1702}},
    {{nullptr, "JET_PRESS_STYLUS_OPACITY", "JET_PRESS_STYLUS_COLOR"}, {0, 1, 0}, {0, 1703, 1704}},
    {{"TUBE_PRESS_STYLUS_SIZE", "TUBE_PRESS_STYLUS_OPACITY", "TUBE_PRESS_STYLUS_COLOR"}, {1, 0, 0}, {1720, 1721, 1722}},
    {{"MARK_PRESS_STYLUS_SIZE", "MARK_PRESS_STYLUS_OPACITY", "MARK_PRESS_STYLUS_COLOR"}, {1, 0, 0}, {50105, 50106, 50107}},
    {{"PENC_PRESS_STYLUS_SIZE", "PENC_PRESS_STYLUS_OPACITY", "PENC_PRESS_STYLUS_COLOR"}, {1, 0, 0}, {50096, 50097, 50098}},
    {{"CARB_PRESS_STYLUS_SIZE", "CARB_PRESS_STYLUS_OPACITY", "CARB_PRESS_STYLUS_COLOR"}, {1, 0, 0}, {50099, 50100, 50101}},
    {{"CHALK_PRESS_STYLUS_SIZE", "CHALK_PRESS_STYLUS_OPACITY", "CHALK_PRESS_STYLUS_COLOR"}, {1, 0, 0}, {50102, 50103, 50104}},
    {{nullptr, "SMUDGE_PRESS_STYLUS_PRESS", nullptr}, {0, 1, 0}, {0, 1709, 0}},
    {{"BLUR_PRESS_STYLUS_SIZE", "BLUR_PRESS_STYLUS_OPACITY", nullptr}, {0, 1, 0}, {1714, 1713, 0}},
    {{"SHARP_PRESS_STYLUS_SIZE", "SHARP_PRESS_STYLUS_OPACITY", nullptr}, {0, 1, 0}, {1716, 1715, 0}},
    {{"DODGE_PRESS_STYLUS_SIZE", "DODGE_PRESS_STYLUS_EXPOSE", nullptr}, {0, 1, 0}, {1708, 1707, 0}},
    {{"REDEYE_PRESS_STYLUS_SIZE", "REDEYE_PRESS_STYLUS_EXPOSE", nullptr}, {0, 1, 0}, {1712, 1711, 0}},
    {{"CLONE_PRESS_STYLUS_SIZE", "CLONE_PRESS_STYLUS_OPACITY", nullptr}, {0, 1, 0}, {1706, 1705, 0}},
    {{"RUBBER_PRESS_STYLUS_SIZE", "RUBBER_PRESS_STYLUS_OPACITY", nullptr}, {0, 1, 0}, {1718, 1717, 0}},
};

// The options that are not switches, each an int of g_toolSettings.
struct OptionKey {
    const char* key;
    int fallback;
    // A member pointer, so one loop reads and writes every option of g_toolSettings.
    int ToolSettings::*field;
};

constexpr OptionKey kOptionKeys[] = {
    {"SMUDGE_PRESS_STYLUS_SIZE", 0, &ToolSettings::smudgeSize},
    {"SMUDGE_PRESS_STYLUS_POWER", 128, &ToolSettings::fingerPower},
    {"SMUDGE_PRESS_STYLUS_FINGER", 1, &ToolSettings::colourLoad},
    {"CLONE_LOCKONLAYER", 1, &ToolSettings::cloneLockOnLayer},
    {"RUBBER_TRANS", 0, &ToolSettings::eraseToTransparency},
    {"AUTO_LAYER_PICK", 1, &ToolSettings::autoLayerPick},
};

int* SwitchField(PressureSwitches& s, int which)
{
    // Any value other than 0 or 1 yields the colour field.
    return which == 0 ? &s.size : which == 1 ? &s.opacity : &s.colour;
}

// Brush head numbers: one per distinct key; the brush and the paint tube share theirs.
struct HeadNumber {
    const char* key;
    int number;
};
// Mutable and outside ToolSettings, so ResetToolSettings and LoadToolSettings set it on their own.
HeadNumber g_heads[] = {
    {"BLUR_BLUR_SEQ", 1},    {"BLUR_MARK_SEQ", 1},   {"BLUR_PENC_SEQ", 1},       {"BLUR_SHARP_SEQ", 1},
    {"BLUR_BRUSH_SEQ", 1},   {"BLUR_JET_SEQ", 1},    {"BLUR_BURN_SEQ", 1},       {"BLUR_DARKEN_SEQ", 1},
    {"BLUR_CLONE_SEQ", 1},   {"BLUR_REVERT_SEQ", 1}, {"BLUR_ERASER_SEQ", 1},     {"BLUR_ANTIREDEYE_SEQ", 1},
    {"BLUR_FINGER_SEQ", 1},  {"BLUR_TYPER_SEQ", 1},  {"PBRUSH_SEQ", 1},          {"BIGBRUSH_SEQ", 1},
    {"WETBRUSH_SEQ", 1},     {"THICKBRUSH_SEQ", 1},  {"TRANSBRUSH_SEQ", 1},
};

// A linear search by string, first match wins; null for a tool not in the tool table, one without
// a head key, or a key with no entry here.
HeadNumber* HeadOf(int32_t tool)
{
    const ToolInfo* t = FindTool(tool);
    if (!t || !t->headKey)
        return nullptr;
    for (HeadNumber& h : g_heads)
        if (std::strcmp(h.key, t->headKey) == 0)
            return &h;
    return nullptr;
}

ToolSettings DefaultToolSettings()
{
    ToolSettings t;
    for (int g = 0; g < kGroupCount; ++g)
        for (int w = 0; w < 3; ++w)
            *SwitchField(t.stored[g], w) = kSwitchKeys[g].key[w] ? kSwitchKeys[g].fallback[w] : 0;
    return t;
}

}  // namespace

// Built during static initialisation from the tables; the options get the ToolSettings member
// initialisers.
ToolSettings g_toolSettings = DefaultToolSettings();

SwitchGroup SwitchGroupOf(int32_t tool, int32_t medium)
{
    switch (tool) {
    case kToolBrush: case kToolBigBrush: case kToolBigTransparent: case kToolOilBrush: case kToolBigThick:
        return kGroupBrush;
    case kToolAirbrush: return kGroupAirbrush;
    case kToolPaintTube: return kGroupTube;
    case kToolMarker: return kGroupMarker;
    case kToolPencil:
        return medium == kMediumCharcoal ? kGroupCharcoal : medium == kMediumChalk ? kGroupChalk : kGroupPencil;
    case kToolWatercolour: case kToolBigWet: return kGroupSmudge;
    case kToolBlur: return kGroupBlur;
    case kToolSharpen: return kGroupSharpen;
    case kToolHighlighter: case kToolDarkener: return kGroupDodge;
    case kToolRedEye: return kGroupRedEye;
    case kToolClone: return kGroupClone;
    case kToolEraser: case kToolStylusEraser: return kGroupEraser;
    default: return kGroupNone;
    }
}

PressureSwitches EffectiveSwitches(int32_t tool, int32_t medium)
{
    const SwitchGroup g = SwitchGroupOf(tool, medium);
    if (g == kGroupNone)
        return {};
    PressureSwitches s = g_toolSettings.stored[g];
    // The oil brush and big thick brush share the brush group's stored size switch but never use
    // it; groups without a size key get 0 whatever is stored.
    if (tool == kToolOilBrush || tool == kToolBigThick || !kSwitchKeys[g].key[0])
        s.size = 0;
    if (!kSwitchKeys[g].key[2])
        s.colour = 0;
    return s;
}

void ResetToolSettings()
{
    g_toolSettings = DefaultToolSettings();
    for (HeadNumber& h : g_heads)
        h.number = 1;
}

void LoadToolSettings(const SettingsStore& store)
{
    // Resetting first means every field, including each head number, starts from its default
    // before the store is read.
    ResetToolSettings();
    for (int g = 0; g < kGroupCount; ++g)
        for (int w = 0; w < 3; ++w)
            if (const char* key = kSwitchKeys[g].key[w])
                *SwitchField(g_toolSettings.stored[g], w) = store.getInt(key, kSwitchKeys[g].fallback[w]) != 0;
    for (const OptionKey& o : kOptionKeys)
        g_toolSettings.*o.field = store.getInt(o.key, o.fallback);
    // An out-of-range finger power, such as 300 or -1, goes back to 128 rather than being clamped;
    // the other options are taken as stored.
    if (g_toolSettings.fingerPower < 0 || g_toolSettings.fingerPower > 255)
        g_toolSettings.fingerPower = 128;
    for (HeadNumber& h : g_heads) {
        h.number = store.getInt(h.key, 1);
        // A stored 250 or -3 becomes 1.
        if (h.number < 0 || h.number > 200)   // the brush panel's commands end at 1300
            h.number = 1;
    }
}

void SaveToolSettings(const SettingsStore& store)
{
    // Writes exactly the keys Load reads, so switches with a null key are never written.
    for (int g = 0; g < kGroupCount; ++g)
        for (int w = 0; w < 3; ++w)
            if (const char* key = kSwitchKeys[g].key[w])
                store.setInt(key, *SwitchField(g_toolSettings.stored[g], w));
    for (const OptionKey& o : kOptionKeys)
        store.setInt(o.key, g_toolSettings.*o.field);
    for (const HeadNumber& h : g_heads)
        store.setInt(h.key, h.number);
}

int ToggleSettingCommand(int command, int* which)
{
    *which = -1;
    // Switch commands are tried before the options. For example, command 1703 matches group 1,
    // switch 1: the airbrush opacity flips, *which becomes 1 and 1 is returned.
    for (int g = 0; g < kGroupCount; ++g)
        for (int w = 0; w < 3; ++w)
            if (kSwitchKeys[g].key[w] && kSwitchKeys[g].command[w] == command) {
                int* f = SwitchField(g_toolSettings.stored[g], w);
                *f = !*f;
                *which = w;
                return g;
            }
    switch (command) {
    case kCmdCloneLockOnLayer: g_toolSettings.cloneLockOnLayer = !g_toolSettings.cloneLockOnLayer; return kGroupNone;
    // These two set rather than flip, so pressing either twice leaves the same value.
    case kCmdEraseToTransparency: g_toolSettings.eraseToTransparency = 1; return kGroupNone;
    case kCmdEraseToBackColour: g_toolSettings.eraseToTransparency = 0; return kGroupNone;
    case kCmdAutoLayerPick: g_toolSettings.autoLayerPick = !g_toolSettings.autoLayerPick; return kGroupNone;
    case kCmdColourLoad: g_toolSettings.colourLoad = !g_toolSettings.colourLoad; return kGroupNone;
    // -2 tells the caller the command is no setting; *which stays -1.
    default: return -2;
    }
}

int BrushHeadNumber(int32_t tool)
{
    const HeadNumber* h = HeadOf(tool);
    // The default is 1 and loading also accepts 0, so 0 here does not by itself mean the tool has
    // no head.
    return h ? h->number : 0;
}

void SetBrushHeadNumber(int32_t tool, int number)
{
    if (HeadNumber* h = HeadOf(tool))
        h->number = number;
}

}  // namespace paint
