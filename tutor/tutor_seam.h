// What the recorder reads and the player drives in the parts that paint, select and show.
//
// The recorder's state snapshot needs the current settings of the painting tools (preset, colours,
// last tool command, paper, stylus, source bitmap ...), and the player repeats every recorded action
// through the same operations the user triggers: the canvas handlers, the tool commands of the
// main window, the settings setters, the selection.  Those belong to the painting engine, the
// selection tools and the shell; this table is where they meet the tutorial code.  Every pointer
// starts as a harmless default (reads give neutral values, operations do nothing and report that
// nothing happened) and is never null; ResetTutorSeam() puts the defaults back.  Functions are
// called on the thread that records or plays: the player's worker thread while a lesson plays.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/rect.h"
#include "document/view_mapping.h"
#include "raster/bitmap.h"

namespace tutor {

// States of the tutorial box: which of its buttons are enabled.
enum BoxState : int {
    kBoxIdle = 0,       // Record and Open
    kBoxPlaying = 1,    // Pause and Stop (also while paused)
    kBoxRecording = 2,  // Stop only
};

struct TutorSeam {
    // --- settings the recorder reads (state snapshot, re-emission after undo) ---
    int (*stylusEnabled)();                 // stylus input is enabled (a tablet is in use)
    int (*stylusInUse)();
    void (*presetRecord)(uint8_t record[48]);
    void (*colours)(uint32_t* foreground, uint32_t* background);
    uint32_t (*lastToolCommand)();
    const Bitmap* (*sourceBitmap)();        // null: none
    void (*paperName)(char name[20]);
    void (*stylusSwitches)(int* size, int* opacity, int* colour);
    int32_t (*currentTool)();
    void (*optionPair)(uint32_t* first, uint32_t* second);
    void (*sourcePoint)(int32_t* x, int32_t* y);
    void (*font)(int* bold, int* italic, int* size, char face[80]);
    int (*brushSize)();                     // the current tool's size, as record 20 keeps it
    int (*strength)();                      // the current tool's strength, 0..256

    // --- the canvas, in the view's own coordinates (relative to the canvas area's top-left) ---
    // message: 0x200 move, 0x201/0x202 left down/up, 0x204/0x205 right down/up; keyFlags as the
    // window message's first word.
    void (*pointer)(uint32_t message, uint32_t keyFlags, int32_t x, int32_t y);
    void (*textKey)(uint32_t character);
    // The visible pointer of playback, at a document point; ended when playback stops or pauses.
    void (*showPointer)(int32_t x, int32_t y);
    void (*endPointer)();
    // The view the current document is shown in: its canvas area (window pixels) and the part of
    // the picture in it.  Recorded points are relative to the view's top-left.  Default: 1 : 1 with
    // the canvas at the window's origin.
    void (*view)(ViewMapping* mapping);

    // --- settings the player sets ---
    // A replayed stylus pressure: the stylus comes into use, the previous pressure and size move
    // back (to 0 and 1.0 when the previous replayed pressure was 0) and the pressure takes value.
    void (*replayPressure)(int value, int previousReplayed);
    void (*setStylusInUse)(int inUse);      // 0: out of use (pressure 255, sizes back to the base)
    void (*applyPreset)(const uint8_t record[48]);
    void (*setColours)(uint32_t foreground, uint32_t background);   // and the colour display
    // A command of the main window's dispatcher; 1 when a handler took it.
    int (*dispatchCommand)(int command);
    // A tool of older lessons, through the older tool-identifier table.
    void (*selectOldTool)(int32_t id);
    int (*loadPaper)(const char* name);
    // Reads a picture file a lesson names (stamp images, pictures put onto the layer); null when it
    // cannot.  Default: the BMP reader.
    Bitmap* (*loadPicture)(const char* path);
    int (*loadPaperNumber)(int number);     // 0..15
    // The picture becomes the stamp image (the seam takes it, also when it fails) and tool is
    // selected; 1 when it was taken.
    int (*setStampImage)(Bitmap* picture, int32_t tool);
    void (*setStylusSwitches)(int size, int opacity, int colour);
    void (*setFontStyle)(int bold, int italic);
    void (*setFontSize)(int size);
    void (*setFontFace)(const char* face);
    void (*setStylusEraser)(int on);
    void (*setSourcePoint)(int32_t x, int32_t y);   // and the last stroke point to (-9999, -9999)
    void (*setSourceLayer)(Layer* layer);
    void (*setOptionPair)(uint32_t first, uint32_t second);   // the second value first
    void (*setMagicTolerance)(uint32_t tolerance);
    void (*setBrushSize)(double size);
    int (*setStrength)(int strength);       // 1 when applied
    void (*reselectTool)();                 // the current tool again
    void (*setSourceBitmap)(const Bitmap* picture);   // null: none; the player keeps the picture
    void (*setSourceFlag)(int on);
    // Crops the picture to the rectangle, as the crop command does.
    int (*crop)(Document* doc, const Rect& rect);

    // --- the player's session with the user's settings ---
    // Playback begins: pointer option 50115 and both stylus enable flags are taken (the user's
    // choices remembered), the user's settings saved (colours, last tool command, stylus switches,
    // source bitmap and flag, pointer option), the brush inputs reset (no source bitmap, source
    // flag 1, pressure 255, sizes back to the base) and the stylus marked not in use.
    void (*beginPlayback)();
    // The user's settings saved at the beginning come back.
    void (*restoreUserSettings)();
    // Playback ended: the stylus enable flags and the pointer option come back, the cursor image is
    // cleared and the stylus is out of use (pressure 255, sizes back to the base).
    void (*endPlayback)();
    // The stamp images loaded by the lesson are let go.
    void (*releaseStampImages)();
    // Closes a document as the user would (asking to save it when modified); 0 when cancelled.
    int (*closeDocument)(Document* doc);
    // Handles the window messages waiting now (while the interface waits for the worker to end).
    void (*pumpMessages)();

    // --- the tutorial box, the library and messages ---
    void (*setBoxState)(int state);
    void (*refreshLibrary)();
    // The system's own message box over the main window (OK only).
    void (*systemMessage)(const char* text, const char* caption);
    // The program's message box with OK.
    void (*notify)(const char* text, const char* caption);
    // The program's message box with Yes and No; 1 for Yes.
    int (*askYesNo)(const char* text, const char* caption);
};

extern TutorSeam g_tutorSeam;
void ResetTutorSeam();

}  // namespace tutor
