// Canvas input: the three mouse handlers (press, move, release) through which everything that
// happens on the current document's canvas passes, the right button of the eyedropper, the
// temporary tools (Alt eyedropper, Space hand, stylus eraser) and the engine's two timers.
//
// A handler gets the window point of the event and the view it happened in: the visible picture
// rectangle (source) shown in the view rectangle (window pixels) of the document's window.  Tutorial
// records keep the point relative to the view's top-left; the player gives its recorded points back
// the same way, with a view of its own.  Key flags are the mouse message's (kKey* of tool_ids.h).
// Each handler returns 1 when it consumed the event.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/view_mapping.h"

namespace paint {

// Window point to picture point: with equal extents a plain shift, else
// (x - view left) × source width / view width + source left with signed division truncating
// toward zero; y likewise.
void WindowToPicture(const ViewMapping& view, int32_t x, int32_t y, int32_t* px, int32_t* py);
// Whether a picture point lies in the visible picture rectangle (always, during tutorial playback).
bool OnCanvas(const ViewMapping& view, int32_t px, int32_t py);

int CanvasPress(const ViewMapping& view, uint32_t keyFlags, int32_t x, int32_t y);
int CanvasMove(const ViewMapping& view, uint32_t keyFlags, int32_t x, int32_t y);
int CanvasRelease(const ViewMapping& view, uint32_t keyFlags, int32_t x, int32_t y);
// The eyedropper's right button: picks the background colour.
int CanvasRightPress(const ViewMapping& view, uint32_t keyFlags, int32_t x, int32_t y);
int CanvasRightRelease(const ViewMapping& view, uint32_t keyFlags, int32_t x, int32_t y);

// Keys of the temporary tools: Alt (virtual key 18) held switches to the eyedropper (the zoom-in
// tool to zoom-out), Space (32) to the hand; both refused while a stroke runs and restored as soon
// as the key is released.  True when the key was taken.
bool CanvasKeyDown(int virtualKey);
bool CanvasKeyUp(int virtualKey);
// The stylus eraser end came into use (on) or left it: the current tool and its switches are kept
// aside and the eraser with its own switches takes over, or everything comes back.
void SwitchStylusEraser(bool on);

// Timers the engine owns: 101 (paint repeat of the airbrush and the paint tube, 40 ms) feeds the
// resting pointer to the move handler; 1032 (marching ants, 100 ms) steps the selection outline.
// True when the tick was the engine's.
bool CanvasTimer(unsigned id);
constexpr unsigned kPaintRepeatTimer = 101;
constexpr unsigned kPaintRepeatMillis = 40;
constexpr unsigned kMarchingAntsTimer = 1032;
constexpr unsigned kMarchingAntsMillis = 100;

// A modal state in which canvas presses are swallowed (a long operation is under way).
void SetCanvasBusy(bool busy);
// A stroke is in progress on the current document.
bool StrokeInProgress();
// The engine forgets the pointer's state (tests; a document closing under a stroke).
void ResetCanvasInput();

}  // namespace paint
