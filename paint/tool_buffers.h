// Scratch memory of the tools that read the layer before they write it: blur and sharpen copy the
// area under the tip into a scratch picture first, the watercolour brush carries its paint in a wet
// buffer of the tip's size.  Both are made when the tool or its head is selected, never per dab.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/bitmap.h"

namespace paint {

// Makes the buffers a tool needs for the current tip (nothing for tools that need none).
void PrepareToolBuffers(int32_t tool);
// The scratch picture of blur and sharpen (RGBA, tip size), or null.
Bitmap* ScratchPicture();
// The wet buffer in use: tip width × tip height BGRA cells.  The big wet brush swaps in one buffer
// per track.
std::vector<uint8_t>& WetBuffer();
void SetWetBuffer(std::vector<uint8_t>* buffer);   // null: the tool's own buffer
void ReleaseToolBuffers();

}  // namespace paint
