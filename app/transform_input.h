// The layer transform on the screen: its outline and handles drawn in XOR over the current document's
// canvas, and the mouse on that canvas while a transform is edited (presses, drags and releases in
// picture coordinates, and which cursor the pointer shows).
#pragma once
#include <cstdint>

#include "platform/geometry.h"
#include "raster/bitmap.h"

namespace app {

// What the pointer shows over the transformed layer.
enum TransformCursor : int {
    kTransformCursorNone = -1,   // not over an edited transform: the usual cursor
    kTransformCursorMove,
    kTransformCursorSizeWE,
    kTransformCursorSizeNS,
    kTransformCursorSizeNESW,
    kTransformCursorSizeNWSE,
    kTransformCursorTurn,
};

// The canvas mouse while a transform is edited: 1 when taken.  *cursor receives what to show (also
// for messages not taken).
int TransformMouse(unsigned message, uintptr_t wParam, intptr_t lParam, int* cursor);

// XOR outline of the edited transform (quadrilateral and the eight handle squares) inside clip.
void DrawTransformOutline(Bitmap* screen, const platform::Rect& clip);

}  // namespace app
