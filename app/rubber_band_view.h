// The rubber band of a shape or gradient drag, drawn inverted over the canvas it belongs to.
#pragma once
#include "document/document.h"
#include "document/view_mapping.h"
#include "platform/geometry.h"
#include "raster/bitmap.h"

namespace app {

// Draws the engine's rubber band into the screen buffer inside clip when it belongs to doc shown
// through the mapping.  Inverting twice restores the screen, so a redraw never leaves a trace.
void DrawRubberBand(Bitmap* screen, const platform::Rect& clip, const Document* doc, const ViewMapping& mapping);

}  // namespace app
