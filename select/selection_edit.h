// Changing the selection of a document: select all and none, the shapes the selection tools drag,
// the magic selection, moving the outline, and putting back a selection that a tutorial or the undo
// history hands over.
//
// Every change goes the same way: the new mask is built and combined with the old one first (so a
// failure changes nothing), then it replaces the document's selection, the undo history gets one
// selection record with the old and the new state, the tutorial recorder gets one selection-mask
// record, the screen shows the new outline and the marching ants run.  A change that leaves the
// selection as it was records nothing.  All operations return 1 when the selection changed, else 0.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/document.h"
#include "select/coverage_mask.h"

// The shapes of a selection drag, as the canvas release hands them over.
enum SelectionShape : int { kShapeRectangle = 0, kShapePolygon = 1, kShapeEllipse = 2 };

// The marching ants' timer: 100 ms while a selection exists.
constexpr int kAntsTimerId = 1032;
constexpr int kAntsTimerMs = 100;

// Connects the document core to this file: the document frees its selection through it and the undo
// history puts saved selections back through it.  The program and the tests call it once (and again
// after ResetDocumentHooks / ResetUndoUiHooks).
void InstallSelectionHooks();

int SelectAll(Document* doc);
int SelectNone(Document* doc);
// The selection becomes exactly this rectangle and coverage (w or h 0: nothing selected), as a
// tutorial's selection record describes it.  The part outside the canvas is dropped.
int SetSelectionRecord(Document* doc, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* coverage);
// The end of a selection drag.  start is where the press was, end where the release is (clamped into
// the canvas); a drag that never left its start point selects nothing, so with the replace mode a
// plain click drops the selection.  Polygons take the collected points instead (the part outside the
// canvas is dropped); fewer than three points change nothing.
int FinishSelectionDrag(Document* doc, int shape, int32_t startX, int32_t startY, int32_t endX, int32_t endY,
                        const MaskPoint* points, size_t count, int mode);
// The region of the current layer around canvas point (x, y) whose pixels are within the tolerance of
// the one there, combined by mode.  On a transparent pixel (or beside the layer's bitmap) the region
// is the transparent area around the point over the whole canvas.
int MagicSelect(Document* doc, int32_t x, int32_t y, int mode);
// Moves the selected outline (not the pixels) by (dx, dy); the part pushed off the canvas is dropped.
int MoveSelection(Document* doc, int32_t dx, int32_t dy);
// Combines a ready mask (canvas coordinates) with the selection and records the change.
int ApplySelectionMask(Document* doc, CoverageMask&& shape, int mode);

// A number that changes whenever any document's selection changes, so that what is worked out from
// a selection (its outline) can be kept until then.
uint32_t SelectionGeneration();

// The selection's outline needs drawing again (it moved, changed or the ants marched): asks the
// screen to redraw the document rectangle, clipped to the canvas.
void ShowSelectionArea(Document* doc, const Rect& rect);

// The selection's state as the undo history keeps it: x, y, w, h as four little-endian words, then the
// w × h coverage bytes.  Exposed for the tests.
size_t SelectionStateSize(const Selection* s);
void WriteSelectionState(const Selection* s, uint8_t* out);
int RestoreSelectionState(Document* doc, const void* bytes, size_t size);
