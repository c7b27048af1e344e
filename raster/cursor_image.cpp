#include "raster/cursor_image.h"

#include <cstring>
#include <vector>

#include "raster/bmp_read_dib.h"
#include "raster/little_endian.h"

namespace {

using little_endian::Get16;
using little_endian::Get32;

// A cursor is small: one image of at most 256 × 256 at 32 bits, with its mask and headers.
constexpr uint64_t kMaxCursorBytes = 6 + 16 + 40 + 256 * 256 * 4 + 32 * 256 + 1024;


}  // namespace

Bitmap* DecodeCursorImage(const uint8_t* data, size_t size, int32_t* hotX, int32_t* hotY)
{
    // the directory: reserved 0, type 2 (cursor) or 1 (icon), at least one entry of 16 bytes
    if (!data || size < 6 + 16 || Get16(data) != 0 || (Get16(data + 2) != 1 && Get16(data + 2) != 2) ||
        Get16(data + 4) == 0)
        return nullptr;
    const uint8_t* entry = data + 6;
    const uint32_t entryW = entry[0] ? entry[0] : 256, entryH = entry[1] ? entry[1] : 256;
    const bool cursor = Get16(data + 2) == 2;
    const uint32_t bytes = Get32(entry + 8), offset = Get32(entry + 12);
    if (offset > size || bytes > size - offset || bytes < 40)
        return nullptr;
    const uint8_t* dib = data + offset;
    // the header's height counts the colour rows and the mask rows together
    if (Get32(dib) < 40 || Get32(dib + 4) != entryW || Get32(dib + 8) != 2 * entryH)
        return nullptr;
    std::vector<uint8_t> header(dib, dib + bytes);
    const uint32_t h = entryH;
    header[8] = uint8_t(h), header[9] = uint8_t(h >> 8), header[10] = uint8_t(h >> 16), header[11] = uint8_t(h >> 24);
    DibFormat format;
    if (!ParseDibHeader(header.data(), header.size(), &format) || format.topDown ||
        format.width != static_cast<int32_t>(entryW) || format.height != static_cast<int32_t>(h))
        return nullptr;
    const uint64_t pixelsAt = format.PackedBitsOffset();
    const uint64_t colourBytes = uint64_t(DIBStride(format.width, format.bitsPerPixel)) * h;
    const uint64_t maskStride = DIBStride(format.width, 1), maskBytes = maskStride * h;
    if (pixelsAt + colourBytes + maskBytes > bytes)
        return nullptr;
    Bitmap* image = DecodeDib(format, header.data(), header.size(), header.data() + pixelsAt, colourBytes,
                              DibDepth::Rgba);
    if (!image)
        return nullptr;
    // a set mask bit lets the screen show through
    const uint8_t* mask = header.data() + pixelsAt + colourBytes;
    for (uint32_t row = 0; row < h; ++row) {
        const uint8_t* bits = mask + row * maskStride;  // bottom-up, as the colour rows
        uint8_t* out = image->bits + size_t(row) * size_t(image->stride);
        for (uint32_t x = 0; x < entryW; ++x)
            if (bits[x / 8] & (0x80 >> (x % 8)))
                out[x * 4 + 3] = 0;
    }
    *hotX = cursor ? static_cast<int32_t>(Get16(entry + 4)) : 0;
    *hotY = cursor ? static_cast<int32_t>(Get16(entry + 6)) : 0;
    if (*hotX >= image->width || *hotY >= image->height)
        *hotX = *hotY = 0;
    return image;
}

Bitmap* LoadCursorImage(const char* path, int32_t* hotX, int32_t* hotY)
{
    FileBytes file;
    if (!ReadWholeFile(path, kMaxCursorBytes, &file))
        return nullptr;
    return DecodeCursorImage(file.data, file.size, hotX, hotY);
}
