// Hue, lightness and saturation: the oil brush varies the lightness of its bristles, the big
// brushes the hue of their tracks, thick paint the lightness of every cell, red-eye removal takes
// the saturation away.  Hue in whole degrees 0..359, lightness and saturation 0..1000.
#pragma once
#include <cstdint>

#include "raster/bitmap.h"

namespace paint {

struct Hls {
    int hue = 0;          // degrees; 0 for greys
    int lightness = 0;    // 0..1000
    int saturation = 0;   // 0..1000
};

Hls ColourToHls(Colour colour);
// Values outside the ranges are brought into them (hue wraps round the circle).
Colour HlsToColour(const Hls& hls);

}  // namespace paint
