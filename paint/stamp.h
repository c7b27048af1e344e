// The magic wand's picture stamp: a strip of equal frames side by side that successive dabs print
// one after another, scaled to the brush size.
//
// The effect browser chooses a stamp (SetStampPicture); the engine keeps its own copy and the copy
// scaled for the current size, whose width is also the dab spacing of tool 220.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "raster/bitmap.h"

namespace paint {

// Takes a copy of a strip of `frames` equal frames (24 or 32 bits; 24-bit frames print opaque).  Null
// or a strip that cannot be cut into that many frames clears the stamp.  Recorded while recording.
// 1 when a stamp is set.
int SetStampPicture(const Bitmap* strip, int frames);
const Bitmap* StampPicture();
int StampFrames();
// The frame the next dab prints (0 after a new stamp).
int StampFrame();
// Scales the stamp for a brush size: frame height floor((size + 5) × frame width / 37), the width in
// proportion.  Returns the scaled frame width (0 without a stamp).
int32_t ScaleStamp(double size);
int32_t ScaledStampWidth();

// Per-pixel routine of tool 220: prints the current frame centred at the dab and moves to the next.
void StampRoutine(Document* doc, Layer* layer, double x, double y);

void ReleaseStamp();

}  // namespace paint
