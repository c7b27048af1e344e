// Text turned into picture pixels or mask coverage.
//
// The raster library has no fonts: whoever has them (the platform's font engine) draws the text in
// white on a black plain picture, and these functions read that drawing's grey as coverage (the
// brightest channel, so a font engine that smooths per channel still counts).  The result replaces
// what lay in the destination rectangle the drawing covers, clipped to the destination; laying it
// onto a layer is then an ordinary blit that honours alpha (BlockBlt).  Each returns 1, or 0 for a
// missing or unusable argument (then nothing is written).
#pragma once
#include <cstdint>

#include "raster/alpha_mask.h"
#include "raster/bitmap.h"

// How many times larger than the result the text is drawn for TextToALPHAAntiA.
constexpr int32_t kTextOversample = 4;

// Hard-edged text: where the drawing is at least half bright, colour at the given opacity (0..255);
// elsewhere transparent.  The drawing's pixel (0, 0) lands on (x, y) of the 32-bit destination.
int TextToALPHA(Bitmap* rgba, int32_t x, int32_t y, const Bitmap* drawn, Colour colour, int32_t opacity);

// The drawing's coverage into a mask (the mask keeps its colour): each scale × scale block of the
// drawing (scale 1 .. 16) gives one mask byte, their mean, times opacity.  With scale 1 the font
// engine's own grey levels are kept.
int TextToALPHA2(AlphaMask* mask, int32_t x, int32_t y, const Bitmap* drawn, int32_t scale, int32_t opacity);

// Smooth text from a drawing kTextOversample times as large as the result: every block of
// kTextOversample × kTextOversample drawing pixels becomes one pixel in colour whose alpha is the
// block's mean coverage times opacity, so edges are smooth even where the font engine draws none.
int TextToALPHAAntiA(Bitmap* rgba, int32_t x, int32_t y, const Bitmap* drawn, Colour colour, int32_t opacity);
