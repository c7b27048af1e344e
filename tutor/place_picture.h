// Putting a picture onto the current layer as a lesson does (placed images, image files).
#pragma once
#include <cstdint>

#include "document/document.h"

namespace tutor {

// Copies the picture (24 or 32 bits) onto the document's current layer with its top-left at document
// point (x, y), replacing the pixels there at full opacity; the layer grows to take it.  With
// clipToCanvas only the part inside the canvas is placed; with undoable the change becomes one undo
// record.  Refreshes the canvas, the layer's thumbnail and the layer box.  0 when nothing was placed
// (a picture that misses the canvas, a layer that cannot grow, memory).
int PlacePicture(Document* doc, int32_t x, int32_t y, const Bitmap* picture, bool clipToCanvas, bool undoable);

}  // namespace tutor
