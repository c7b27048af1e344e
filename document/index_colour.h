// The 256-colour BMP of a picture, through the colour-reduction library: a palette of at most 256
// colours from the picture's octree, the picture's error diffused against it, and the index-colour file
// written.  The picture itself is not changed (a copy is reduced).  1 on success, 0 on failure with any
// existing file left as it was.  In the Windows build through octpal.dll's exports.
#pragma once

#include "raster/bitmap.h"

int SaveOctreeIndexBmp(const Bitmap* picture, const char* path);
