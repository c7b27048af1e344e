#include "assets/cursor_file.h"

#include <filesystem>
#include <fstream>

#include "raster/little_endian.h"

namespace assets {
namespace {

using little_endian::Put16;
using little_endian::Put32;

}  // namespace

std::vector<uint8_t> CursorFileBytes(const Bitmap* image, int hotspotX, int hotspotY)
{
    if (!image || image->bitsPerPixel != 32 || image->width < 1 || image->height < 1 || image->width > 256 ||
        image->height > 256 || hotspotX < 0 || hotspotY < 0 || hotspotX >= image->width || hotspotY >= image->height)
        return {};
    const uint32_t w = uint32_t(image->width), h = uint32_t(image->height);
    const uint32_t maskStride = ((w + 31) / 32) * 4;
    const uint32_t imageBytes = 40 + w * h * 4 + maskStride * h;
    std::vector<uint8_t> out;
    // directory: reserved, type 2 (cursor), one image
    Put16(out, 0);
    Put16(out, 2);
    Put16(out, 1);
    // entry: width and height (0 means 256), no palette, hotspot, size and place of the image
    out.push_back(uint8_t(w & 0xFF));
    out.push_back(uint8_t(h & 0xFF));
    out.push_back(0);
    out.push_back(0);
    Put16(out, uint32_t(hotspotX));
    Put16(out, uint32_t(hotspotY));
    Put32(out, imageBytes);
    Put32(out, 6 + 16);
    // the image: an info header whose height counts the colour rows and the mask rows together
    Put32(out, 40);
    Put32(out, w);
    Put32(out, h * 2);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, w * h * 4 + maskStride * h);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // colour rows, bottom-up, as the bitmap already holds them; a see-through pixel is black, since
    // a system that ignores alpha draws the colour over the screen with XOR where the mask is set
    for (uint32_t row = 0; row < h; ++row) {
        const uint8_t* src = image->bits + size_t(row) * size_t(image->stride);
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = src + x * 4;
            const bool clear = p[3] == 0;
            out.insert(out.end(), {clear ? uint8_t(0) : p[0], clear ? uint8_t(0) : p[1], clear ? uint8_t(0) : p[2], p[3]});
        }
    }
    // AND mask rows, bottom-up: a set bit lets the screen show through (the pixel has no alpha)
    for (uint32_t row = 0; row < h; ++row) {
        const uint8_t* src = image->bits + size_t(row) * size_t(image->stride);
        std::vector<uint8_t> bits(maskStride, 0);
        for (uint32_t x = 0; x < w; ++x)
            if (src[x * 4 + 3] == 0)
                bits[x / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

bool WriteCursorFile(const Bitmap* image, int hotspotX, int hotspotY, const std::string& path)
{
    std::vector<uint8_t> bytes = CursorFileBytes(image, hotspotX, hotspotY);
    if (bytes.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace assets
