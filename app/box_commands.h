// Commands of the tool boxes that are the workspace's own (the tool buttons send the painting
// tools' commands, the picture tool box the shell's).  They travel like every other command: as
// WM_COMMAND to the main window, through the dispatcher's chain, so the menu bar and the keyboard
// can send them too.
#pragma once

namespace app {

enum : int {
    // Show or hide one box (parameter: 1 show, 0 hide, anything else: the other way round).
    kCmdPictureBox = 32870,
    kCmdBrushBox = 32871,
    kCmdEditToolsBox = 32872,
    kCmdOptionBox = 32873,
    kCmdColourBox = 32874,
    kCmdTutorBox = 32876,   // taken by the tutorial commands (tutor_commands.h)
    // Hide every shown box, or bring them all back (Tab).
    kCmdToggleAllBoxes = 32875,
    // Colours: swap foreground and background (X), black on white (D).
    kCmdSwapColours = 32880,
    kCmdDefaultColours = 32881,
    // The brush size one step smaller ([) or larger (]).
    kCmdSmallerBrush = 32882,
    kCmdLargerBrush = 32883,
    // Print the current picture through the system's Print dialog.
    kCmdPrint = 57607,
    // The brush presets of the brush tool box: 1100 + the preset's number.
    kCmdFirstBrushPreset = 1100,
    kCmdLastBrushPreset = 1300,
};

}  // namespace app
