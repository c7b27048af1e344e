// Cursor files from untrusted bytes: a picture that comes back is whole and its hotspot lies on it.
#include <cstdint>
#include <cstdlib>

#include "raster/cursor_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t hx = -1, hy = -1;
    Bitmap* b = DecodeCursorImage(data, size, &hx, &hy);
    if (!b)
        return 0;
    if (b->bitsPerPixel != 32 || b->width <= 0 || b->height <= 0 || hx < 0 || hy < 0 || hx >= b->width ||
        hy >= b->height)
        std::abort();
    unsigned sum = 0;
    for (int32_t y = 0; y < b->height; ++y)
        sum += PicRow(b, y)[b->width * 4 - 1];
    if (sum > 255u * unsigned(b->height))
        std::abort();
    DeletePic(b);
    return 0;
}
