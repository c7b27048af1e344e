// Truevision TGA files.
#include <cstring>
#include <new>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

using codecs::Le16;
using codecs::PutLe16;

namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kFooterSize = 26;
const char kFooterSignature[] = "TRUEVISION-XFILE.";

enum : uint8_t {
    kTypeMapped = 1,
    kTypeTrue = 2,
    kTypeGrey = 3,
    kTypeRle = 8,   // added to the three above
};
enum : uint8_t { kRightToLeft = 0x10, kTopDown = 0x20 };

struct TgaHeader {
    uint8_t idLength, mapType, type;
    uint16_t mapFirst, mapLength;
    uint8_t mapEntryBits;
    uint16_t width, height;
    uint8_t bits, descriptor;
};

TgaHeader ReadHeader(const uint8_t* p)
{
    return TgaHeader{p[0], p[1], p[2], Le16(p + 3), Le16(p + 5), p[7], Le16(p + 12), Le16(p + 14), p[16], p[17]};
}

// A 15- or 16-bit colour (x RRRRR GGGGG BBBBB) as 0xAARRGGBB; the top bit is the alpha bit.
uint32_t Colour16(uint16_t v)
{
    auto expand = [](uint32_t c) { return (c << 3) | (c >> 2); };
    const uint32_t r = expand((v >> 10) & 31), g = expand((v >> 5) & 31), b = expand(v & 31);
    return ((v & 0x8000) ? 0xFF000000u : 0) | r << 16 | g << 8 | b;
}

// One stored value (colour, index or grey level) of `bytes` bytes as 0xAARRGGBB; for indices the raw
// number in the low bits.
uint32_t ReadValue(const uint8_t* p, int bytes, bool grey, bool mapped)
{
    if (mapped)
        return bytes == 1 ? p[0] : Le16(p);
    if (grey) {
        const uint32_t g = p[0];
        const uint32_t a = bytes == 2 ? p[1] : 0xFF;
        return a << 24 | g << 16 | g << 8 | g;
    }
    switch (bytes) {
    case 2: return Colour16(Le16(p));
    case 3: return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    default: return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
}

// The decoded values of every pixel in file order: raw, or from run-length packets that may cross rows
// but never the end of the picture.  False when the data runs out or a packet overruns.
bool ReadPixels(const uint8_t* p, size_t size, bool rle, int bytes, uint64_t count, bool grey, bool mapped,
                uint32_t* out)
{
    if (!rle) {
        if (count * uint64_t(bytes) > size)
            return false;
        for (uint64_t i = 0; i < count; ++i, p += bytes)
            out[i] = ReadValue(p, bytes, grey, mapped);
        return true;
    }
    const uint8_t* end = p + size;
    uint64_t done = 0;
    while (done < count) {
        if (p >= end)
            return false;
        const uint8_t packet = *p++;
        const uint64_t n = uint64_t(packet & 0x7F) + 1;
        if (n > count - done)
            return false;
        if (packet & 0x80) {
            if (end - p < bytes)
                return false;
            const uint32_t v = ReadValue(p, bytes, grey, mapped);
            p += bytes;
            for (uint64_t i = 0; i < n; ++i)
                out[done++] = v;
        } else {
            if (uint64_t(end - p) < n * uint64_t(bytes))
                return false;
            for (uint64_t i = 0; i < n; ++i, p += bytes)
                out[done++] = ReadValue(p, bytes, grey, mapped);
        }
    }
    return true;
}

}  // namespace

Bitmap* DecodeTga(const uint8_t* data, size_t size)
{
    if (!data || size < kHeaderSize)
        return nullptr;
    const TgaHeader h = ReadHeader(data);
    const bool rle = (h.type & kTypeRle) != 0;
    const uint8_t kind = h.type & ~kTypeRle;
    if (h.type > 11 || (kind != kTypeMapped && kind != kTypeTrue && kind != kTypeGrey))
        return nullptr;
    const bool mapped = kind == kTypeMapped, grey = kind == kTypeGrey;
    // The depths each kind may have.
    if (mapped && (h.mapType != 1 || (h.bits != 8 && h.bits != 16)))
        return nullptr;
    if (kind == kTypeTrue && h.bits != 15 && h.bits != 16 && h.bits != 24 && h.bits != 32)
        return nullptr;
    if (grey && h.bits != 8 && h.bits != 16)
        return nullptr;
    const int bytes = (h.bits + 7) / 8;

    size_t at = kHeaderSize + h.idLength;
    // The colour map is present whenever the map type says so, even for true-colour pictures.
    std::vector<uint32_t> map;
    if (h.mapType == 1) {
        if (h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 && h.mapEntryBits != 32)
            return nullptr;
        const size_t entryBytes = (h.mapEntryBits + 7) / 8;
        const size_t mapBytes = entryBytes * h.mapLength;
        if (at > size || size - at < mapBytes)
            return nullptr;
        if (mapped) {
            try {
                map.resize(h.mapLength);
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            for (size_t i = 0; i < h.mapLength; ++i)
                map[i] = ReadValue(data + at + i * entryBytes, int(entryBytes), false, false);
            if (h.mapEntryBits == 15)
                for (uint32_t& c : map)
                    c |= 0xFF000000u;
        }
        at += mapBytes;
    } else if (h.mapType != 0) {
        return nullptr;
    }
    if (at > size)
        return nullptr;
    const size_t dataBytes = size - at;
    // Raw data must hold every pixel; a run-length packet of at least 1 + bytes describes at most 128.
    const uint64_t pixels = uint64_t(h.width) * h.height;
    if (h.width == 0 || h.height == 0 || h.width > kMaxBitmapSide || h.height > kMaxBitmapSide)
        return nullptr;
    if (!rle ? pixels * uint64_t(bytes) > dataBytes : !codecs::PlausibleSize(h.width, h.height, dataBytes, 128))
        return nullptr;

    std::vector<uint32_t> values;
    try {
        values.resize(size_t(pixels));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!ReadPixels(data + at, dataBytes, rle, bytes, pixels, grey, mapped, values.data()))
        return nullptr;
    if (mapped) {
        for (uint32_t& v : values) {
            if (v < h.mapFirst || v - h.mapFirst >= map.size())
                return nullptr;
            v = map[v - h.mapFirst];
        }
    }

    // Alpha counts only when the file has some: a 16- or 32-bit picture whose alpha is 0 everywhere
    // was written by a program that left the channel unused.
    const int alphaBits = h.descriptor & 0x0F;
    bool alpha = false;
    if ((!mapped && !grey && (h.bits == 32 || (h.bits == 16 && alphaBits > 0))) || (grey && h.bits == 16) ||
        (mapped && h.mapEntryBits == 32) || (mapped && h.mapEntryBits == 16 && alphaBits > 0)) {
        for (uint32_t v : values)
            if (v >> 24) {
                alpha = true;
                break;
            }
    }
    Bitmap* out = NewPic(h.width, h.height, alpha ? 32 : 24);
    if (!out)
        return nullptr;
    const bool topDown = (h.descriptor & kTopDown) != 0, rightToLeft = (h.descriptor & kRightToLeft) != 0;
    const int outBytes = alpha ? 4 : 3;
    for (int32_t row = 0; row < h.height; ++row) {
        const uint32_t* src = values.data() + size_t(row) * h.width;
        uint8_t* dst = PicRow(out, topDown ? row : h.height - 1 - row);
        for (int32_t x = 0; x < h.width; ++x) {
            const uint32_t v = src[rightToLeft ? h.width - 1 - x : x];
            uint8_t* px = dst + size_t(x) * outBytes;
            px[0] = uint8_t(v);
            px[1] = uint8_t(v >> 8);
            px[2] = uint8_t(v >> 16);
            if (alpha)
                px[3] = uint8_t(v >> 24);
        }
    }
    return out;
}

namespace {

// Run-length packets of one row of 3-byte pixels: runs of two or more equal pixels become run packets,
// everything else raw packets, each at most 128 pixels.
void PackRow(const uint8_t* row, int32_t width, Bytes* out)
{
    auto same = [row](int32_t a, int32_t b) { return std::memcmp(row + 3 * a, row + 3 * b, 3) == 0; };
    int32_t x = 0;
    while (x < width) {
        int32_t run = 1;
        while (x + run < width && run < 128 && same(x, x + run))
            ++run;
        if (run >= 2) {
            out->push_back(uint8_t(0x80 | (run - 1)));
            out->insert(out->end(), row + 3 * x, row + 3 * x + 3);
            x += run;
            continue;
        }
        // raw until a run of two begins
        int32_t n = 1;
        while (x + n < width && n < 128 && !(x + n + 1 < width && same(x + n, x + n + 1)))
            ++n;
        out->push_back(uint8_t(n - 1));
        out->insert(out->end(), row + 3 * x, row + 3 * (x + n));
        x += n;
    }
}

}  // namespace

bool EncodeTga(const Bitmap* picture, bool rle, Bytes* out)
{
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || !out || picture->width > 0xFFFF ||
        picture->height > 0xFFFF)
        return false;
    try {
        out->clear();
        out->reserve(kHeaderSize + PicBytes(picture) + kFooterSize);
        uint8_t h[kHeaderSize] = {};
        h[2] = rle ? kTypeTrue | kTypeRle : kTypeTrue;
        PutLe16(h + 12, uint16_t(picture->width));
        PutLe16(h + 14, uint16_t(picture->height));
        h[16] = 24;
        h[17] = 0;  // bottom-up, left to right, no alpha
        out->insert(out->end(), h, h + kHeaderSize);
        // Bitmap rows are stored bottom-up like the file's.
        const size_t rowBytes = size_t(picture->width) * 3;
        for (int32_t r = 0; r < picture->height; ++r) {
            const uint8_t* row = picture->bits + size_t(r) * picture->stride;
            if (rle)
                PackRow(row, picture->width, out);
            else
                out->insert(out->end(), row, row + rowBytes);
        }
        uint8_t footer[kFooterSize] = {};  // no extension area, no developer directory
        std::memcpy(footer + 8, kFooterSignature, sizeof kFooterSignature);
        out->insert(out->end(), footer, footer + kFooterSize);
        return true;
    } catch (const std::bad_alloc&) {
        out->clear();
        return false;
    }
}
