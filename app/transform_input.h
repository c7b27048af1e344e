// The layer transform on the screen: its outline and handles drawn in XOR over the current document's
// canvas, the pointer's shape over it, and the transform tool (100) joined to the painting engine:
// while a transform is edited that tool is current, and the engine's canvas handlers hand its presses,
// drags and releases to the transform like any other tool's.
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

// Assigns the transform's tool hooks (the engine's current tool) and the engine's canvas hooks of the
// transform tool.
void InstallTransformInput();

// The shape of the pointer at a window point (a mouse message's second parameter) while the current
// document's transform is edited with the transform tool: the dragged handle's during a drag, else
// what lies under the point; kTransformCursorNone elsewhere.
int TransformCursorAt(intptr_t lParam);

// XOR outline of the edited transform (quadrilateral and the eight handle squares) inside clip.
void DrawTransformOutline(Bitmap* screen, const platform::Rect& clip);

}  // namespace app
