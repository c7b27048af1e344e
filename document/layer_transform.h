// The free transform of the current layer: scale it with eight handles, turn it by dragging outside
// its outline, move it by dragging inside, then apply (Enter) or cancel (Escape).
//
// While a transform is edited the document holds a preview copy of the layer (Document::transformLayer)
// that the compositor shows in the current layer's place, and the transform geometry: the corners P1
// (top left), P3, P5, P7 clockwise, the edge middles P2, P4, P6, P8 and the centre C, in document
// coordinates, plus the turned angle in degrees.  The layer itself changes only when the transform is
// applied, as one undoable step; the shell draws the outline and handles in XOR over the canvas and
// routes the canvas input of the transform tool here.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/rect.h"

// The tool that is current while a transform is edited.
constexpr int kTransformTool = 100;

struct TransformPoint {
    int32_t x, y;
};

// The points by number: 1..8 as above, 9 the centre C.
enum : int { kTransformCentre = 9 };
TransformPoint TransformPointAt(const Document* doc, int number);
int32_t TransformAngle(const Document* doc);

// Drag codes of the hit test: 0..7 a handle (the number is the direction sector from C, which also
// picks the resize cursor: 0 right, 1 up-right, 2 up, 3 up-left, 4 left, 5 down-left, 6 down,
// 7 down-right), 8 move (inside the outline), 9..16 turn (9 + the sector, outside it).
enum : int { kTransformMove = 8, kTransformTurnFirst = 9 };
// Side of the square handle around each of P1..P8.
constexpr int32_t kTransformHandleSize = 6;

// What the transform needs of the rest of the program: the painting tools, so that the transform
// tool is current while a transform is edited.  Defaults: no tool (0), nothing happens.
struct TransformHooks {
    int (*currentTool)();
    void (*selectTool)(int tool);
};
extern TransformHooks g_transformHooks;
void ResetTransformHooks();

// The text shown when the current layer is a text layer (string 434).
extern const char* const kTextLayerTransformText;

// Ctrl+T: starts a transform of the current layer (trimmed to its visible pixels first), remembers the
// current tool and switches to the transform tool.  A text layer is refused with "Prompt" / "Text Layer
// can't be transformed!".  0 when refused, already active, the layer has no pixels or memory runs out.
int StartLayerTransform(Document* doc);

// The drag code at document point (x, y) and, through handle, the handle number 1..8 (0 for none).
int TransformHitTest(const Document* doc, int32_t x, int32_t y, int* handle);

// The transform tool's canvas input, in document coordinates.  A press hit-tests and begins a drag; a
// move while dragging changes the geometry (shift keeps a corner drag's proportions) and rebuilds the
// preview; a release ends the drag.  The canvas that delivers them holds the mouse meanwhile.
void TransformPress(Document* doc, int32_t x, int32_t y);
void TransformMove(Document* doc, int32_t x, int32_t y, bool shift);
void TransformRelease(Document* doc);

// Enter: stretches the layer to the lengths of the top and left edges, turns it by the direction of
// the top edge (skipped when that points exactly along +x), places it where the preview was, records
// one undo step and switches back to the remembered tool.  0 when no transform is active or memory ran
// out (the layer is then unchanged and the transform ends as by a cancel).
int ApplyLayerTransform(Document* doc);
// Escape: the preview goes, the layer is as it was, the remembered tool returns.  Nothing when no
// transform is active.
void CancelLayerTransform(Document* doc);

// The document rectangle the outline and its handles cover (for refreshing); empty when inactive.
Rect TransformOutlineBounds(const Document* doc);
