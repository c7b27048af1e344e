// Windows cursor files (.cur; the program's tool cursors are such files named .ncr) read as
// pictures, so that the program can draw a tool's cursor itself: the first image of the file as a
// 32-bit bitmap with alpha, and its hotspot.  Images with their own alpha keep it; older ones take
// their transparency from the file's AND mask.
#pragma once
#include <cstddef>
#include <cstdint>

#include "raster/bitmap.h"

// Null for a file that is missing, damaged, truncated, PNG-coded or larger than 256 × 256; every size
// and offset in the file is checked against the bytes present.
Bitmap* DecodeCursorImage(const uint8_t* data, size_t size, int32_t* hotX, int32_t* hotY);
Bitmap* LoadCursorImage(const char* path, int32_t* hotX, int32_t* hotY);
