// The painting tools' persisted settings: the stylus pressure switches of every tool, the options
// the option panels toggle (clone lock on layer, erase to transparency, the watercolour brush's
// colour load and finger power, automatic layer picking) and each tool's brush head number.
//
// They live in the general options file, section "Brisalo 6", each under its own key; they are read
// once at start-up and written back at exit.  The engine is portable and does not touch files: the
// shell hands it a SettingsStore of two calls onto its profile access.
#pragma once
#include <cstdint>

namespace paint {

// Profile access of the shell (GetIniInt / SetIniInt on section "Brisalo 6").
struct SettingsStore {
    int (*getInt)(const char* key, int fallback);
    void (*setInt)(const char* key, int value);
};

// A tool's three pressure switches: pressure drives the dab size, the strength, the colour.
struct PressureSwitches {
    int size = 0;
    int opacity = 0;
    int colour = 0;
};

// Groups of tools that share their stored switches.
enum SwitchGroup : int {
    kGroupNone = -1,
    kGroupBrush = 0,     // 201, 238, 240; 224 and 241 with the size switch off
    kGroupAirbrush,      // 205 (no size switch)
    kGroupTube,          // 222
    kGroupMarker,        // 223
    kGroupPencil,        // 221 by the pencil command
    kGroupCharcoal,      // 221 by the charcoal command
    kGroupChalk,         // 221 by the chalk command
    kGroupSmudge,        // 202, 239 (opacity only)
    kGroupBlur,          // 203
    kGroupSharpen,       // 204
    kGroupDodge,         // 214, 216
    kGroupRedEye,        // 219
    kGroupClone,         // 217
    kGroupEraser,        // 243 and the stylus eraser 218
    kGroupCount
};

// Everything persisted, with the values in force.
struct ToolSettings {
    PressureSwitches stored[kGroupCount];
    int smudgeSize = 0;          // "SMUDGE_PRESS_STYLUS_SIZE", kept for the files' sake
    int fingerPower = 128;       // retention of the watercolour brush 0..255
    int colourLoad = 1;          // watercolour: load the foreground colour (1) or the canvas (0)
    int cloneLockOnLayer = 1;
    int eraseToTransparency = 0;
    int autoLayerPick = 1;
};
extern ToolSettings g_toolSettings;

// The group whose switches a tool uses (the medium decides for tool 221); kGroupNone for tools
// without pressure switches.
SwitchGroup SwitchGroupOf(int32_t tool, int32_t medium);
// The stored switches of a tool as they apply to it: the oil brush, the big thick brush, the
// watercolour brushes and the airbrush have no size switch, whatever is stored.
PressureSwitches EffectiveSwitches(int32_t tool, int32_t medium);

// Reads and writes every key (each under its own name, with its own default).
void LoadToolSettings(const SettingsStore& store);
void SaveToolSettings(const SettingsStore& store);
// Every value back to its default (tests, a fresh start).
void ResetToolSettings();

// A switch or option command of an option panel (1700-1724, 50096-50107, 2047, 398): flips the
// stored value (1723 and 1724 set erase to transparency on and off).  Returns the group whose switch
// changed and which switch (0 size, 1 opacity, 2 colour) in *which, kGroupNone with *which = -1 for
// the other options; -2 when the command is not one of these.
int ToggleSettingCommand(int command, int* which);

// Brush head numbers per tool ("..._SEQ" keys, default 1).  The number for a tool that has a head
// key, or 0 for one without.
int BrushHeadNumber(int32_t tool);
void SetBrushHeadNumber(int32_t tool, int number);

}  // namespace paint
