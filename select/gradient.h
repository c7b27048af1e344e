// The three gradient fills, painted on a layer along a line dragged from an anchor to a release
// point:
//   foreground to background   the anchor's side takes the first colour, the release point's side
//                              the second, blended along the line and level across it;
//   rainbow along the line     the whole hue circle from red at the anchor back to red at the end;
//   rainbow rings              the hue circle in rings around the anchor, the release point on the
//                              outer ring.
// Beyond the ends the end colours continue.  Colours are worked out in floating point and dithered
// to 8 bits with an ordered pattern, so even a long, slow ramp shows no bands.  Only the selected
// part of the picture is painted, partially selected pixels in proportion; the layer grows to cover
// what is painted.  As with the bucket, the caller's stroke makes the undo record.
#pragma once
#include <cstdint>

#include "document/document.h"

enum GradientKind : int { kGradientColours = 0, kGradientRainbowLine = 1, kGradientRainbowRings = 2 };

// The kind of a gradient tool (210, 237, 236); -1 for any other tool.
int GradientKindOfTool(int32_t tool);

// Paints the gradient from (x0, y0) to (x1, y1) (canvas points) with colours first and second (used
// by kGradientColours).  1 when pixels changed, with the changed rectangle (canvas coordinates) in
// *changed; 0 for a hidden layer, a line without length, nothing selected on the canvas, a layer that
// cannot grow, or an unknown kind.
int PaintGradient(Document* doc, Layer* layer, int kind, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour first,
                  Colour second, Rect* changed);

// The colour of the rainbow at t (0..1, one turn of the hue circle from red), channels 0..1, with
// rounded corners at the primaries and secondaries so that no bright line marks them.
void RainbowColour(double t, double* r, double* g, double* b);
