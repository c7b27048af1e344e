// The calls every recordable operation makes into the tutorial recorder, and what the painting code
// asks of the tutorial player.
//
// The recorder lives above the painting code (it replays through it), so the painting code, the
// selection tools, the layer commands and the shell reach it through this one table of plain function
// pointers.  The owning operation calls its record function whenever it happens; the recorder itself
// checks whether it is recording and ignores the call otherwise, so callers need no test of their own
// (recording() is there for callers that would otherwise do extra work).  An operation that also
// pushes an undo record calls its record function before the push, so that undo and redo cut and
// restore the recording exactly around it.  Every pointer starts as a do-nothing default, is never
// null, and ResetDocumentHooks() puts the defaults back.  While the undo history re-applies a record
// it mutes the whole table, so undo and redo record nothing.
#pragma once
#include <cstdint>

#include "document/rect.h"
#include "raster/bitmap.h"

// Record codes of the tutorial format that the callers name (the layer commands pass them).
enum : int {
    kTutorSelectLayer = 23,       // value: new index minus the current index
    kTutorNewLayer = 24,
    kTutorDeleteLayer = 25,
    kTutorDuplicateLayer = 26,
    kTutorBlendMode = 27,         // value: the blend mode
    kTutorToggleVisibility = 28,  // value: index minus the current index
    kTutorMergeDown = 29,
};

// Picture transforms of the whole picture as the recorder stores them.
enum : uint32_t { kTutorFlipVertical = 1, kTutorFlipHorizontal = 2, kTutorRotate90 = 3, kTutorRotate180 = 4 };

struct TutorialHooks {
    // --- state of the recorder and the player ---
    bool (*recording)();          // a tutorial is being recorded now
    bool (*playing)();            // a tutorial is being played back now (its thread drives the tools)
    // Stroke number for a stroke that begins now: the recorder's next stroke index while recording,
    // the player's while playing back, 0 otherwise.
    uint32_t (*strokeNumber)();

    // --- record operations, one per record of the tutorial format ---
    // Canvas pointer event: message 0x200 move, 0x201 left down, 0x202 left up; x, y in the canvas
    // view's own coordinates (relative to the top-left of the canvas area of the document window).
    void (*pointerEvent)(uint32_t message, int32_t x, int32_t y);
    void (*keystroke)(uint32_t character);        // the text tool's typed character
    void (*pressure)(int value);                  // stylus pressure (clamped to 0..255 by the recorder)
    void (*brushPreset)(const void* record48);    // the 48-byte parameter record of a brush preset
    void (*colours)(uint32_t foreground, uint32_t background);
    void (*toolCommand)(uint32_t command);        // command identifier of the tool button or command
    void (*paper)(const char* name);
    void (*stampImage)(const char* path);
    void (*stylusSwitches)(int size, int opacity, int colour);
    void (*fontStyle)(int bold, int italic);
    void (*fontSize)(int size);
    void (*fontFace)(const char* face);
    void (*stylusEraser)(int inUse);
    void (*sourcePoint)(int32_t x, int32_t y);    // clone source, document pixels
    void (*sourceLayer)(int32_t currentIndex);    // directly after sourcePoint
    void (*toolOptionPair)(uint32_t first, uint32_t second);   // the watercolour brush's option pair
    void (*magicTolerance)(uint32_t tolerance);
    void (*brushSize)(int size);
    void (*toolStrength)(int strength);           // 0..256 (256 is stored as 255)
    void (*stylusInUse)(int inUse);
    void (*layerCommand)(int code, int value);    // codes 23..29 above
    void (*moveLayer)(int from, int to, int after);
    void (*crop)(const Rect& rect);
    void (*pictureSize)(int32_t width, int32_t height);
    void (*pictureTransform)(uint32_t code);      // kTutorFlipVertical ...
    // The canvas size changed with the old picture anchored (horizontal 3 left, 4 centre, 5 right;
    // vertical 0 top, 1 middle, 2 bottom): unlike pictureSize, nothing is scaled.
    void (*canvasSize)(int32_t width, int32_t height, int horizontalAnchor, int verticalAnchor);
    // A bitmap placed onto the current layer at document point (x, y) (stamps, pastes), as given:
    // playback lays it on again the same way.
    void (*placedImage)(int32_t x, int32_t y, const Bitmap* picture);
    void (*layerOffset)(int32_t dx, int32_t dy);
    void (*layerOption)(int value);
    // The selection after a change: rectangle and w × h coverage bytes; w or h 0: nothing selected.
    void (*selectionMask)(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* coverage);
    // The current tool's source bitmap (the stamp picture), or null for none.
    void (*sourceBitmap)(const Bitmap* picture);
};

extern TutorialHooks g_tutorialHooks;

// Every pointer back to its do-nothing default.
void ResetTutorialHooks();
