// The paint bucket: fills the connected region around a point of a layer with a colour.
//
// The region is taken in one of two alpha classes: around an opaque pixel, the opaque pixels whose
// colour lies within the tolerance of it; around a transparent pixel (or a point beside the layer's
// bitmap), the transparent area, searched over the whole picture after the layer has grown to cover
// it.  Marked pixels are painted opaque with the colour where the selection lets them through, in
// proportion to its coverage, and the layer's effects follow.  The caller (the canvas press) has
// begun a stroke; the changed rectangle is added to its dirty rectangle and the stroke's end makes
// the one undo record.
#pragma once
#include <cstdint>

#include "document/document.h"

// Fills the region of canvas point (x, y) on the layer.  1 when pixels changed, with the changed
// rectangle (canvas coordinates) in *changed; 0 when nothing changed: a hidden layer, a point
// outside the picture, a layer that cannot grow, or memory running out.
int FloodFill(Document* doc, Layer* layer, int32_t x, int32_t y, Colour colour, int tolerance, Rect* changed);
