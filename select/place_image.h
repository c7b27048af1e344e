// Pixels in and out of the current layer as whole pictures: clearing what a cut took, and laying a
// picture onto the layer (a dropped floating paste, a tutorial's placed-image record).  Each is one
// undoable change.
#pragma once
#include <cstdint>

#include "document/document.h"

// Clears the selected pixels of the current layer inside area (canvas coordinates, as the copy
// reported it): each pixel keeps (255 − coverage) of its alpha, so a fully selected pixel becomes
// transparent.  1 when pixels changed.
int ClearSelectedPixels(Document* doc, const Rect& area);

// Lays the picture (24 or 32 bits; 32-bit pixels by their alpha) onto the current layer with its
// top-left at canvas point (x, y); only the part on the canvas counts, and the layer grows to hold
// it.  One undo record, and a placed-image tutorial record of exactly the picture given.  1 when the
// layer changed; 0 for a hidden current layer, a picture wholly off the canvas, or when the layer
// cannot grow.
int PlaceImage(Document* doc, int32_t x, int32_t y, const Bitmap* picture);
