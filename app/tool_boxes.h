// The tool boxes of the workspace as one set: made when the workspace is set up, each where the
// settings remember it; brought in line with the program's state; hidden all at once and brought
// back (Tab); hidden while a brush stroke passes over them ("AUTOHIDE ON"); and released at the end,
// each writing its place and visibility.
//
// The boxes are children of the desk, the container that covers the screen under the document
// windows' layers; the set keeps no box of its own beyond them.
#pragma once
#include <cstdint>

#include "app/recent_files.h"
#include "platform/geometry.h"
#include "widgets/container.h"

namespace app {

class ToolBox;
class EditToolsBox;
class PictureBox;

enum class BoxKind { Picture, Brush, EditTools, OptionTools, Colour, Count };

// Makes every box on the desk at its remembered place (the default one when the remembered place
// lies off this screen).
void CreateToolBoxes(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight, const RecentFiles* recent);
// Brings back boxes hidden for a while, then each box writes its place and visibility.  The desk
// destroys the boxes with itself.
void ReleaseToolBoxes();
ToolBox* FindBox(BoxKind kind);
EditToolsBox* EditTools();
PictureBox* PictureTools();

// Every box brings its buttons in line with the program's state.
void SyncToolBoxes();

// Tab: hides every shown box of the desk; when none is shown, brings back those it hid (or, when
// it hid none, shows every box).
void ToggleAllBoxes();
// A brush stroke is under way at the main-window point p: the box under it hides until the stroke
// ends.  strokeRunning false (the stroke ended) brings every such box back.
void AutoHideBoxes(platform::Point p, bool strokeRunning);
// The boxes' own commands (showing and hiding them, Tab); 1 when taken.
int BoxCommand(int command, intptr_t parameter);

}  // namespace app
