// The tool boxes of the workspace as one set: made when the workspace is set up, each where the
// settings remember it; brought in line with the program's state; hidden all at once and brought
// back (Tab); hidden while a brush stroke passes over them ("AUTOHIDE ON"); and released at the end,
// each writing its place and visibility.
//
// The boxes are children of the desk, the container that covers the screen under the document
// windows' layers; the set keeps no box of its own beyond them.
#pragma once
#include <cstdint>

#include "app/options.h"
#include "app/recent_files.h"
#include "paint/brush_preset.h"
#include "platform/geometry.h"
#include "widgets/container.h"

namespace app {

class ToolBox;
class EditToolsBox;
class PictureBox;
class BrushBox;
class OptionBox;
class ColourBox;

// What the boxes show and edit that the program keeps: the recent pictures and the brush presets
// (saved at the end).  The text panel edits the text tool's font, which the text tool keeps.
struct BoxSources {
    const RecentFiles* recent = nullptr;
    paint::BrushPreset* presets = nullptr;
};

enum class BoxKind { Picture, Brush, EditTools, OptionTools, Colour, Count };

// Makes every box on the desk at its remembered place (the default one when the remembered place
// lies off this screen).
void CreateToolBoxes(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight, const BoxSources& sources);
// Brings back boxes hidden for a while, then each box writes its place and visibility.  The desk
// destroys the boxes with itself.
void ReleaseToolBoxes();
ToolBox* FindBox(BoxKind kind);
EditToolsBox* EditTools();
PictureBox* PictureTools();
BrushBox* Brushes();
OptionBox* Options();
ColourBox* Colours();

// Every box brings its buttons in line with the program's state.
void SyncToolBoxes();
// The option panel (or a key) changed the current tool's brush: the brush tool box keeps the change.
void CurrentBrushChanged();
// The painting engine's calls that belong to the boxes: the option panel a tool command opens (and,
// for the text tool, its font recorded for a lesson), the brush a chosen tool comes back with, and a
// colour, the tool or the text font changed elsewhere (requestSync is then asked for a Sync soon, on
// the boxes' own thread, since a lesson plays on a thread of its own).  The handlers that were there
// before are kept and called first, so other parts told of the same changes still are; installing
// again while the boxes' handlers are in place changes nothing.
void InstallBoxHooks(void (*requestSync)());
// The boxes' commands that act on the painting tools: brush presets 1100..1300, swapping and
// resetting the colours, the brush size keys; 1 when taken.
int PaintingBoxCommand(int command, intptr_t parameter);

// Tab: hides every shown box of the desk; when none is shown, brings back those it hid (or, when
// it hid none, shows every box).
void ToggleAllBoxes();
// A brush stroke is under way at the main-window point p: the box under it hides until the stroke
// ends.  strokeRunning false (the stroke ended) brings every such box back.
void AutoHideBoxes(platform::Point p, bool strokeRunning);
// The boxes' own commands (showing and hiding them, Tab); 1 when taken.
int BoxCommand(int command, intptr_t parameter);

}  // namespace app
