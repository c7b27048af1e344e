// Whole-picture operations: canvas size, image size, flips and quarter and half turns.
//
// Each changes the canvas and every layer at once, as one undoable step: the document is written to a
// temporary layered file before and after (undo record of the whole document), the tutorial hears the
// operation, every layer's effects are rendered again, the composite and the thumbnails are made at the
// new size, the canvas is refreshed and the layer box redrawn.  Nothing happens (result 0) when the
// operation would change nothing; a failure (memory, or a layer that would land outside the positions a
// layer can have) also leaves the document exactly as it was.
#pragma once
#include <cstdint>

#include "document/document.h"

// Anchors of the canvas size: where the old picture stays on the new canvas.
enum : int { kAnchorLeft = 3, kAnchorCentre = 4, kAnchorRight = 5 };
enum : int { kAnchorTop = 0, kAnchorMiddle = 1, kAnchorBottom = 2 };

// New canvas of width × height; layers move by 0, half or all of the size change (halves truncated
// toward zero) along each axis as the anchors say, their pixels unchanged.
int CanvasSizeCommand(Document* doc, int32_t width, int32_t height, int horizontalAnchor, int verticalAnchor);
// The whole picture scaled to width × height: every layer's bitmap and position scaled by the same
// factors (positions and sizes rounded to the nearest pixel).
int ImageSizeCommand(Document* doc, int32_t width, int32_t height);
int FlipVerticalCommand(Document* doc);
int FlipHorizontalCommand(Document* doc);
// A quarter turn clockwise: the canvas becomes height × width.
int Rotate90Command(Document* doc);
int Rotate180Command(Document* doc);

// The largest canvas side the dialogs offer.
constexpr int32_t kMaxCanvasSide = 30000;
