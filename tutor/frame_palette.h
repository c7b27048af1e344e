// The palette of one timelapse frame, from the colour-reduction library: the octree of the frame's
// colours (at most 256) and nearest-colour lookups against it.  The library keeps one tree per
// process; a frame's tree lives from BuildFramePalette to ReleaseFramePalette.  In the Windows build
// through octpal.dll's exports, elsewhere through its portable core.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/bitmap.h"

namespace tutor {

// palette: 0x00RRGGBB entries in the tree's order.  false when the picture is not 24 bits or the
// library fails (memory).
bool BuildFramePalette(const Bitmap* picture, std::vector<uint32_t>* palette);
// The index of the palette colour nearest to (red, green, blue); 0 without a tree.
int NearestFrameIndex(uint8_t red, uint8_t green, uint8_t blue);
void ReleaseFramePalette();

}  // namespace tutor
