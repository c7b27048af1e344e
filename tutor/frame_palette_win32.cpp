// The Windows build calls octpal.dll by name with the frame's DIB section.
#include "tutor/frame_palette.h"

#include <algorithm>

#include "octpal/octpal_win32.h"

namespace tutor {

bool BuildFramePalette(const Bitmap* picture, std::vector<uint32_t>* palette)
{
    if (!picture || picture->bitsPerPixel != 24 || !picture->native)
        return false;
    HPALETTE handle = CreateOctreePalette(static_cast<HBITMAP>(picture->native), 256, 8);
    if (!handle)
        return false;
    DeleteObject(handle);   // the tree stays in the library until it is released
    const int count = GetPalEntryNum();
    if (count <= 0)
        return false;
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
    GetOctTreePalette(entries.data());
    palette->clear();
    for (const PALETTEENTRY& e : entries)
        palette->push_back(uint32_t{e.peRed} << 16 | uint32_t{e.peGreen} << 8 | e.peBlue);
    return true;
}

int NearestFrameIndex(uint8_t red, uint8_t green, uint8_t blue)
{
    return std::max(0, GetNearestColorIndex(RGB(red, green, blue), nullptr));
}

void ReleaseFramePalette() { ReleaseOctTree(); }

}  // namespace tutor
