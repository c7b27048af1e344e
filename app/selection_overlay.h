// What a document window shows over its canvas for the selection tools: the marching ants around the
// selection, the outline of a selection being dragged, and which parts of the screen the ants need
// redrawn when they march.
//
// Everything is drawn through the canvas's view mapping, one screen pixel at a time: a screen pixel
// belongs to the outline when the picture pixel it shows is selected and a neighbouring screen pixel
// shows one that is not, so the outline is one screen pixel wide at every zoom and follows the
// selection's own pixel edges when zoomed in.  The ants are black and white dashes running
// diagonally; their phase moves them.
#pragma once
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/view_mapping.h"
#include "platform/geometry.h"
#include "raster/bitmap.h"

namespace app {

// How a canvas is laid on the screen: the picture pixel under a screen pixel and back, exactly as the
// canvas is drawn at its zoom factor.
struct CanvasAxes {
    ViewMapping mapping;
    double factor;   // screen pixels per picture pixel

    CanvasAxes(const ViewMapping& m, int zoom);
    int32_t PictureX(int32_t screenX) const;
    int32_t PictureY(int32_t screenY) const;
    // The first screen column (row) that shows picture column x (row y) or one after it.
    int32_t ScreenX(int32_t x) const;
    int32_t ScreenY(int32_t y) const;
    // The screen rectangle that shows a picture rectangle (not limited to the view).
    platform::Rect ScreenRect(const Rect& picture) const;
};

// Draws the selection's ants, and the outline of a selection drag on this document, over the canvas
// (inside clip, which the caller has limited to the window's client area).
void DrawSelectionOverlay(Bitmap* screen, const platform::Rect& clip, const Document* doc, const ViewMapping& mapping,
                          int zoom);

// The parts of the canvas (picture rectangles) where the selection's outline runs: tiles of 64 × 64
// pixels joined along their rows.  What the ants' step redraws instead of the whole selection.
std::vector<Rect> SelectionOutlineAreas(const Document* doc);

}  // namespace app
