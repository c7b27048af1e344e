// The shell's own parts of the workspace beyond the document windows: the layer box with its
// dialogs, and the commands the dispatcher keeps for itself.  The workspace installs them when the
// desk exists and releases them before the desk goes.
//
// The dispatcher's own commands (taken before any handler, so they work in every mode, also while
// the picture fills the screen):
//   134    show or hide the layer box;
//   40041  the picture alone on the whole screen, until Escape;
//   40042  show or hide the viewer (the picture's miniature with the part the window shows);
//   40044  fit the current picture's window to the screen: the largest zoom that shows it whole;
//   40045  the next open picture comes to the front (the first after the last).
#pragma once
#include <cstdint>

#include "app/effect_dialogs.h"
#include "app/layer_box.h"
#include "app/options.h"
#include "app/recent_files.h"
#include "widgets/container.h"

namespace app {

enum : int {
    kCmdFullScreen = 40041,
    kCmdViewer = 40042,
    kCmdFitOnScreen = 40044,
    kCmdNextDocument = 40045,
};

struct ShellPartsEnv {
    CommandPoster post;          // posts a command with its parameter to the dispatcher
    ColourSource colours;        // the painter's foreground and background
    void (*fullScreen)(bool on); // the program paints the picture alone on the screen, or stops
    const RecentFiles* recent;   // the list the file menu shows
    TextFont* textFont;          // the text tool's font, loaded and saved by the workspace
};

// Makes the menu bar, the viewer and the layer box on the desk, hooks the box to the document core,
// starts the text tool and installs the layer box's and the dispatcher's own command handlers.
void InstallShellParts(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight, const ShellPartsEnv& env);
// Dialogs closed as cancelled, the layer box writes its place; the desk destroys the boxes.
void ReleaseShellParts();

// The picture alone on the screen: reduced to fit when it is larger, centred on black.
void DrawFullScreenPicture(Bitmap* screen, const Document* doc, const platform::Rect& clip);

// A part of the screen was redrawn for a change of a picture or its view (the viewer follows).
void NoteScreenChange();

// The dispatcher's own commands; 1 when taken.
int OwnCommand(int command, intptr_t parameter);
// The shell's menu commands beyond the workspace's (About, Text Font); 1 when taken.
int ShellPartsCommand(int command, intptr_t parameter);

}  // namespace app
