#include "tutor/paint_link.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "document/document.h"
#include "document/view_mapping.h"
#include "paint/brush_preset.h"
#include "paint/canvas_input.h"
#include "paint/stamp.h"
#include "paint/stroke.h"
#include "paint/tablet.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "raster/pic_copy.h"
#include "select/select_options.h"
#include "tutor/snapshots.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

namespace tutor {
namespace {

using namespace paint;

// A replayed left button is down: the moves in between carry it, as a painter's moves do.
bool g_leftDown = false;

// The user's settings while a lesson plays: the lesson changes tools, colours, sizes and paper as
// it goes, and the painter gets theirs back when it ends.
struct UserSettings {
    bool kept = false;
    Colour foreground = 0, background = 0xFFFFFF;
    int32_t tool = kToolNone, medium = kMediumPencil;
    int command = 0, shapeMode = kShapeFree, shapeCommand = kCmdShapeFree;
    double size = 10.0;
    int opacity = 255;
    BrushPreset shape;           // roundness, angle, blur and step; a lesson's presets change them
    int colourLoad = 1, fingerPower = 128;
    int switches[3] = {};
    std::string paper;
    Bitmap* stamp = nullptr;
    int stampFrames = 0;
    int tolerance = kDefaultTolerance;
};
UserSettings g_user;

void Pointer(uint32_t message, uint32_t keyFlags, int32_t x, int32_t y)
{
    ViewMapping view{};
    g_tutorSeam.view(&view);
    // Recorded points are relative to the view's top-left; the handlers take window points.
    const int32_t wx = view.viewLeft + x, wy = view.viewTop + y;
    switch (message) {
    case kMsgMove:
        CanvasMove(view, keyFlags | (g_leftDown ? uint32_t{kKeyLButton} : 0u), wx, wy);
        // what the stylus's move step leaves for the next segment (the mouse leaves nothing)
        if (g_dab.stylusInUse) {
            g_dab.previousPressure = g_dab.pressure;
            g_dab.previousSize = g_dab.dabSize;
        }
        break;
    case kMsgLeftDown:
        g_leftDown = true;
        CanvasPress(view, keyFlags | kKeyLButton, wx, wy);
        break;
    case kMsgLeftUp:
        g_leftDown = false;
        CanvasRelease(view, keyFlags, wx, wy);
        break;
    case kMsgRightDown:
        CanvasRightPress(view, keyFlags | kKeyRButton, wx, wy);
        break;
    case kMsgRightUp:
        CanvasRightRelease(view, keyFlags, wx, wy);
        break;
    default:
        break;
    }
}

// ---- what the recorder reads ----

int StylusEnabled() { return TabletOpen() ? 1 : 0; }
int StylusInUse() { return g_dab.stylusInUse; }
void Colours(uint32_t* foreground, uint32_t* background)
{
    *foreground = ForegroundColour();
    *background = BackgroundColour();
}
uint32_t LastToolCommand() { return static_cast<uint32_t>(g_input.activeCommand); }
const Bitmap* SourceBitmap() { return StampPicture(); }
void PaperNameOf(char name[kPaperNameSize])
{
    std::memset(name, 0, kPaperNameSize);
    if (PaperOn())
        std::strncpy(name, PaperName(), kPaperNameSize - 1);
}
void Switches(int* size, int* opacity, int* colour)
{
    *size = g_dab.sizeFlag;
    *opacity = g_dab.opacityFlag;
    *colour = g_dab.colourFlag;
}
void SourcePoint(int32_t* x, int32_t* y)
{
    *x = g_input.cloneX;
    *y = g_input.cloneY;
}
int BrushSize() { return static_cast<int>(std::lround(std::min(ToolSize(), 255.0))); }
int Strength() { return g_options.opacity; }
void PresetRecord(uint8_t record[kBrushPresetBytes]) { EncodeBrushPreset(CurrentBrushPreset(), record); }
void OptionPair(uint32_t* first, uint32_t* second)
{
    *first = static_cast<uint32_t>(g_toolSettings.colourLoad);
    *second = static_cast<uint32_t>(g_toolSettings.fingerPower);
}

// ---- what the player sets ----

// The stylus back to the mouse's values: full pressure, the dab as large as the slider says.
void StylusOutOfUse()
{
    g_dab.stylusInUse = 0;
    g_dab.pressure = g_dab.previousPressure = 255;
    g_dab.dabSize = g_dab.previousSize = g_dab.sliderSize;
    RefreshTip();
}

void ReplayPressure(int value, int previousReplayed)
{
    g_dab.stylusInUse = 1;
    if (previousReplayed == 0) {
        // the pen was lifted: the next segment starts from nothing, as on the tablet
        g_dab.previousPressure = 0;
        g_dab.previousSize = 1.0;
    }
    if (value != 0)
        SetPressure(value);
    else
        g_dab.pressure = 0;
}

// As the tablet lifts the stylus: pressure and size are the mouse's again; what the last segment
// left for the next one stays, as it does on the tablet.
void SetStylusInUse(int inUse)
{
    g_dab.stylusInUse = inUse ? 1 : 0;
    if (inUse)
        return;
    g_dab.pressure = 255;
    if (g_dab.dabSize != g_dab.sliderSize) {
        g_dab.dabSize = g_dab.sliderSize;
        RefreshTip();
    }
}

void SetColoursNow(uint32_t foreground, uint32_t background) { SetColours(foreground, background); }
int Dispatch(int command) { return ToolBoxCommand(command); }
// Older lessons name tools by their own identifiers; anything else is no tool of theirs.
void SelectOldTool(int32_t id)
{
    if (IsLegacyTool(id))
        SelectTool(id);
}
int LoadPaper(const char* name) { return ChoosePaper(name); }
int LoadPaperNumber(int number) { return ChoosePaperNumber(number); }
int SetStamp(Bitmap* picture, int32_t tool)
{
    const int taken = SetStampPicture(picture, 0);
    DeletePic(picture);
    if (taken)
        SelectTool(tool);
    return taken;
}
void SetSwitches(int size, int opacity, int colour)
{
    SetSizeSwitch(size);
    SetOpacitySwitch(opacity);
    SetColourSwitch(colour);
}
void SetEraser(int on) { SwitchStylusEraser(on != 0); }
void SetSourcePoint(int32_t x, int32_t y)
{
    g_input.cloneX = x;
    g_input.cloneY = y;
    g_input.cloneOffsetX = g_input.cloneOffsetY = kNoCloneSource;
}
void SetSourceLayer(Layer* layer) { g_input.cloneLayer = layer; }
void SetMagicTolerance(uint32_t tolerance) { ::SetTolerance(static_cast<int>(std::min<uint32_t>(tolerance, 255))); }
void SetBrushSize(double size)
{
    if (size > 0)
        SetToolSize(size);
}
int SetStrength(int strength)
{
    SetToolOpacity(std::clamp(strength, 0, 255));
    return 1;
}
void Reselect() { SelectTool(CurrentTool()); }
// A damaged preset record changes nothing: half a preset would leave a tool no panel can show.
void ApplyPreset(const uint8_t record[kBrushPresetBytes])
{
    BrushPreset preset;
    if (DecodeBrushPreset(record, &preset))
        ApplyBrushPreset(preset);
}
// The watercolour brush's pair: whether it loads the foreground colour, and how much it keeps.
void SetOptionPair(uint32_t first, uint32_t second)
{
    g_toolSettings.fingerPower = static_cast<int>(std::min<uint32_t>(second, 255));
    g_toolSettings.colourLoad = first ? 1 : 0;
}
void SetSourceBitmap(const Bitmap* picture) { SetStampPicture(picture, 0); }

// ---- the user's settings around a lesson ----

void BeginPlayback()
{
    UserSettings& u = g_user;
    DeletePic(u.stamp);
    u = UserSettings{};
    u.kept = true;
    u.foreground = ForegroundColour();
    u.background = BackgroundColour();
    u.tool = g_input.tool;
    u.medium = g_input.medium;
    u.command = g_input.activeCommand;
    u.shapeMode = g_input.shapeMode;
    u.shapeCommand = g_input.shapeCommand;
    u.size = ToolSize();
    u.opacity = g_options.opacity;
    u.shape = CurrentBrushPreset();
    u.colourLoad = g_toolSettings.colourLoad;
    u.fingerPower = g_toolSettings.fingerPower;
    u.switches[0] = g_dab.sizeFlag;
    u.switches[1] = g_dab.opacityFlag;
    u.switches[2] = g_dab.colourFlag;
    u.paper = PaperOn() ? PaperName() : "";
    if (const Bitmap* stamp = StampPicture()) {
        u.stamp = BackupDIB(stamp);
        u.stampFrames = StampFrames();
    }
    u.tolerance = Tolerance();
    // A lesson starts from plain freehand strokes with the mouse's values.
    g_input.shapeMode = kShapeFree;
    g_input.shapeCommand = kCmdShapeFree;
    g_leftDown = false;
    StylusOutOfUse();
}

void RestoreUserSettings()
{
    UserSettings& u = g_user;
    if (!u.kept)
        return;
    SetColours(u.foreground, u.background);
    if (u.medium != g_input.medium)
        SelectMedium(u.medium);
    if (u.tool != kToolNone)
        SelectTool(u.tool);
    g_input.activeCommand = u.command;
    g_input.shapeMode = u.shapeMode;
    g_input.shapeCommand = u.shapeCommand;
    ApplyBrushPreset(u.shape);
    SetToolSize(u.size);
    SetToolOpacity(u.opacity);
    g_toolSettings.colourLoad = u.colourLoad;
    g_toolSettings.fingerPower = u.fingerPower;
    SetSwitches(u.switches[0], u.switches[1], u.switches[2]);
    if (u.paper != (PaperOn() ? PaperName() : ""))
        ChoosePaper(u.paper.empty() ? nullptr : u.paper.c_str());
    SetStampPicture(u.stamp, u.stampFrames);
    ::SetTolerance(u.tolerance);
    DeletePic(u.stamp);
    u = UserSettings{};
}

void EndPlayback()
{
    g_leftDown = false;
    StylusOutOfUse();
}

// What a seek puts back of the engine: its settings, tool state and dab state (which keeps values a
// stroke leaves behind for the next one, so a stroke after a seek back would otherwise differ).
struct EngineState {
    InputState input;
    ToolOptions options;
    ToolSettings settings;
    DabState dab;
};

void* SaveEngine() { return new (std::nothrow) EngineState{g_input, g_options, g_toolSettings, g_dab}; }

void RestoreEngine(const void* state)
{
    if (!state)
        return;
    const auto* e = static_cast<const EngineState*>(state);
    g_input = e->input;
    g_options = e->options;
    g_toolSettings = e->settings;
    g_dab = e->dab;
    SelectTool(CurrentTool());   // its routine, tip and spacing from the state put back
}

void ReleaseEngine(void* state) { delete static_cast<EngineState*>(state); }

}  // namespace

void InstallPaintLink()
{
    g_engineState = {SaveEngine, RestoreEngine, ReleaseEngine};
    TutorSeam& t = g_tutorSeam;
    t.stylusEnabled = StylusEnabled;
    t.stylusInUse = StylusInUse;
    t.colours = Colours;
    t.lastToolCommand = LastToolCommand;
    t.sourceBitmap = SourceBitmap;
    t.paperName = PaperNameOf;
    t.stylusSwitches = Switches;
    t.currentTool = CurrentTool;
    t.sourcePoint = SourcePoint;
    t.brushSize = BrushSize;
    t.strength = Strength;
    t.presetRecord = PresetRecord;
    t.optionPair = OptionPair;

    t.pointer = Pointer;
    t.replayPressure = ReplayPressure;
    t.setStylusInUse = SetStylusInUse;
    t.setColours = SetColoursNow;
    t.dispatchCommand = Dispatch;
    t.selectOldTool = SelectOldTool;
    t.loadPaper = LoadPaper;
    t.loadPaperNumber = LoadPaperNumber;
    t.setStampImage = SetStamp;
    t.setStylusSwitches = SetSwitches;
    t.setStylusEraser = SetEraser;
    t.setSourcePoint = SetSourcePoint;
    t.setSourceLayer = SetSourceLayer;
    t.setMagicTolerance = SetMagicTolerance;
    t.setBrushSize = SetBrushSize;
    t.setStrength = SetStrength;
    t.reselectTool = Reselect;
    t.applyPreset = ApplyPreset;
    t.setOptionPair = SetOptionPair;
    t.setSourceBitmap = SetSourceBitmap;

    t.beginPlayback = BeginPlayback;
    t.restoreUserSettings = RestoreUserSettings;
    t.endPlayback = EndPlayback;
}

}  // namespace tutor
