// The floating paste: a picture held above the canvas after a paste, which the user moves, turns,
// mirrors and sizes before it is dropped into the current layer (or thrown away).
//
// There is at most one.  It belongs to the document it was pasted on and keeps its own copy of the
// picture: the oriented picture at its real size, and the copy stretched to the size shown.  Turning
// and mirroring work on the real-size picture exactly; sizing only stretches, so sizing back to the
// real size gives the original pixels.  Dropping lays the shown picture onto the current layer as one
// undoable change with a placed-image tutorial record.
#pragma once
#include <cstdint>

#include "document/document.h"

struct FloatingPaste {
    Document* doc;
    Bitmap* picture;   // RGBA, oriented, real size
    Bitmap* shown;     // RGBA, w × h (the picture itself when the sizes match: shown == picture)
    int32_t x, y;      // canvas position of the top-left
    int32_t w, h;      // size shown
};

// The floating paste there is, or null.
const FloatingPaste* CurrentFloatingPaste();
// Starts a floating paste of a copy of the picture at canvas point (x, y), ending one that was
// there by dropping it.  0 when memory runs out (nothing floats then).
int StartFloatingPaste(Document* doc, const Bitmap* picture, int32_t x, int32_t y);
// Moves the picture's top-left to (x, y).
void MoveFloatingPaste(int32_t x, int32_t y);
// A quarter turn clockwise about the picture's centre; mirrors left-right and top-bottom.  0 when
// memory runs out (the picture stays as it was).
int TurnFloatingPaste();
int MirrorFloatingPaste(bool leftRight);
// Back to the picture's own size, keeping the centre; or a new size (each side 1..30000), keeping
// the top-left corner.
int RealSizeFloatingPaste();
int SizeFloatingPaste(int32_t w, int32_t h);
// Drops the picture into the document's current layer (one undo record); 1 when the layer changed.
// The floating paste ends either way.
int CommitFloatingPaste();
// Throws the picture away.
void DiscardFloatingPaste();
// Throws it away when it floats over this document (the document is closing).
void ForgetFloatingPaste(const Document* doc);
// The rectangle the picture covers (canvas coordinates); empty when nothing floats.
Rect FloatingPasteRect();

// Something outside wants to hear when the floating paste appears, changes or ends (the control that
// shows it): the old and the new rectangle to redraw.  Default: nothing.
extern void (*g_floatingPasteChanged)(Document* doc, const Rect& before, const Rect& after);
