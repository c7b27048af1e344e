// Windows cursor files (.cur layout, stored under our .ncr names): one 32-bit image with alpha and
// the AND mask older systems use, and the hotspot the pointer's position is taken from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap.h"

namespace assets {

// The bytes of a cursor file for a 32-bit bitmap of at most 256 × 256; empty when it cannot be one.
std::vector<uint8_t> CursorFileBytes(const Bitmap* image, int hotspotX, int hotspotY);
bool WriteCursorFile(const Bitmap* image, int hotspotX, int hotspotY, const std::string& path);

}  // namespace assets
