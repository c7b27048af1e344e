// The tutorial commands of the main window: the box's Record, Pause, Stop, Open and Speed, and the
// library's Play, Recreate, Import, Export and Delete, with the questions, dialogs and file copies
// they need.  Installed into the command chain's tutorial place; also the place where undo and redo
// wait for a playing lesson to stand between two records.
//
// The box and the library (tutor_panel.h) are made and kept here; their state follows the player's
// box state.  The player reports from its own thread; its reports (box state, library changes, the
// canvas it painted, its pointer) wait until the interface thread takes them (TutorInterfaceWake,
// through a message the host posts).
#pragma once
#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace widgets {
class Container;
}

namespace app {

class TutorBox;
class LessonLibrary;

struct TutorDialogs {
    // The system's open dialog titled "Open" with the filter "TUTOR FILE" (*.tur); 1 with the path.
    int (*openLesson)(char* path, int size);
    // The save dialog titled "Save File" with the filter "Ovante Tutor File" (*.tur).
    int (*exportLesson)(char* path, int size);
    // The file dialog of Import, with the same filter.
    int (*importLesson)(char* path, int size);
    // Copies a file over another (1 on success); both paths as the host spells them.
    int (*copyFile)(const char* from, const char* to);
    // The system's own message box (memory running out while recording).
    void (*systemMessage)(const char* text, const char* caption);
    // Handles the window messages waiting now.
    void (*pumpMessages)();
    // Makes the interface thread call TutorInterfaceWake soon (posted through the message loop).
    void (*wake)();
    // Redraws a screen rectangle and copies it to the window.
    void (*refreshScreen)(const platform::Rect& area);
    // A lesson began or stopped playing: the main window ignores the user's mouse meanwhile.
    void (*playingChanged)(bool playing);
};

// The lesson's pointer: a 32 × 32 picture whose tip is this far from its top-left corner.
constexpr int32_t kPlaybackPointerHotX = 1;
constexpr int32_t kPlaybackPointerHotY = 1;

// Makes the box at its remembered place on the desk (shown as "tutorboxopen" says) and the library
// (hidden) under it, installs the
// recorder and the player's interface seam, the tutorial commands and the playback of a file named
// on the command line.  programFolder: the folder that holds "glib\tutor\".
void InstallTutorials(widgets::Container* desk, const std::string& programFolder, int screenWidth,
                      int screenHeight, const TutorDialogs& dialogs);
// The program is about to end: a playing lesson stops (its thread waited for) and a recording is
// saved rather than lost.
void StopLessonsForQuit();
// The box's place and visibility are stored and the panel forgotten (the desk destroys it).
void ReleaseTutorials();
TutorBox* Tutorials();
LessonLibrary* TutorLibrary();

// The tutorial commands of the chain; 1 when taken.
int TutorCommand(int command, intptr_t parameter);
// On the interface thread, after a wake: the box state, the library, the canvas and layer box
// changes and the pointer the player's thread reported.
void TutorInterfaceWake();
// The panel's state (on the interface thread).
void ShowTutorState(int state);
void RefreshLessons();
// While a lesson plays, mouse input is the tutorial box's alone: true when the panel took it.
bool TutorMouse(unsigned message, void* window, uintptr_t wParam, intptr_t lParam);
// Where the lesson's pointer is on the screen; false when none is shown.
bool PlaybackPointer(platform::Point* at);

}  // namespace app
