// Drawing what practice shows over the canvas: the ghost of the teacher's next stroke, the hint that
// brightens the parts the learner missed, and the short positive sign after a pass.
//
// The ghost is the stroke's path at the width of its mark in its own colour, laid faintly over the
// picture with a thin darker rim, so that even a white stroke shows on white paper; a dot marks where
// it starts, because the direction counts.  The missed parts are drawn strongly with a warm rim.  The
// sign is a green disc with a white tick beside the end of the stroke just passed.  Everything is
// drawn into the screen buffer (24 or 32 bits) through a placement of document pixels on the screen
// and is never painted into the picture.  Edges are smoothed over one screen pixel.
#pragma once
#include <cstdint>

#include "document/rect.h"
#include "raster/bitmap.h"
#include "tutor/practice_run.h"

namespace tutor {

// Where document pixels land on the screen: screen = document × scale + offset.
struct GhostPlacement {
    double scale = 1;
    double offsetX = 0, offsetY = 0;
};

// Draws the ghost, hint and sign of show inside clip (screen pixels, also limited to the buffer).
void DrawPracticeOverlay(Bitmap* screen, const Rect& clip, const PracticeShow& show, const GhostPlacement& at);

// The screen rectangle the overlay of show covers (to refresh when it changes); empty for none.
Rect PracticeOverlayBounds(const PracticeShow& show, const GhostPlacement& at);

}  // namespace tutor
