/*
 * Builds a frame's palette with the portable octree core. The 24-bit pixels feed a single tree of
 * at most 256 leaves. Their colours come back as 0x00RRGGBB, and nearest-colour lookups run
 * against that tree until OctRelease frees it.
 */
#include "tutor/frame_palette.h"

#include <algorithm>

#include "octpal/octpal_core.h"

namespace tutor {

bool BuildFramePalette(const Bitmap* picture, std::vector<uint32_t>* palette)
{
    if (!picture || picture->bitsPerPixel != 24)
        return false;
    OctPixels pixels{picture->bits, picture->width, picture->height, 24, 0, {0, 0, 0}};
    if (!OctBuildFromPixels(&pixels, 256, 8))
        return false;
    std::vector<OctEntry> entries(OctLeafCount());
    OctCollectPalette(entries.data());
    palette->clear();
    for (const OctEntry& e : entries)
        palette->push_back(uint32_t{e.red} << 16 | uint32_t{e.green} << 8 | e.blue);
    return !palette->empty();
}

int NearestFrameIndex(uint8_t red, uint8_t green, uint8_t blue)
{
    // The core takes the colour with red in the low byte, e.g. (1,2,3) → 0x030201. A negative
    // result becomes index 0.
    return std::max(0, OctNearestIndex(red | green << 8 | uint32_t{blue} << 16, nullptr));
}

void ReleaseFramePalette() { OctRelease(); }

}  // namespace tutor
