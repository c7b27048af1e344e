// ZSoft PCX files.
#include <cstring>
#include <new>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

using codecs::Le16;
using codecs::PutLe16;

namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kManufacturer = 0x0A;
constexpr uint8_t kPaletteMarker = 0x0C;
// The tail palette is one marker byte followed by 256 RGB triples, 769 bytes at the very end of
// the file.
constexpr size_t kTailPaletteSize = 1 + 256 * 3;
// A run-length byte pair stands for at most 63 bytes.
constexpr uint64_t kMaxRunBytes = 63;

// Width and height are already derived from the window corners. egaPalette points at the header's
// 16 RGB triples inside the caller's buffer, so it is only valid while that buffer lives.
struct PcxHeader {
    uint8_t version, encoding, bits;
    int32_t width, height;
    uint8_t planes;
    uint16_t bytesPerLine;
    uint16_t paletteInfo;   // 2 for greyscale pictures
    const uint8_t* egaPalette;
};

// The caller guarantees 128 bytes. Rejects a wrong manufacturer byte, an encoding other than 0
// (raw) or 1 (run-length), and a window whose maximum lies before its minimum; for example, xmin 0
// and xmax 639 give width 640.
bool ReadHeader(const uint8_t* p, PcxHeader* h)
{
    if (p[0] != kManufacturer || p[2] > 1)
        return false;
    const int32_t xmin = Le16(p + 4), ymin = Le16(p + 6), xmax = Le16(p + 8), ymax = Le16(p + 10);
    if (xmax < xmin || ymax < ymin)
        return false;
    *h = PcxHeader{p[1], p[2], p[3], xmax - xmin + 1, ymax - ymin + 1, p[65], Le16(p + 66), Le16(p + 68), p + 16};
    return true;
}

// Decodes the scan lines (every plane of a row after each other) into out, `total` bytes.
bool Unpack(const uint8_t* p, size_t size, bool rle, uint8_t* out, uint64_t total)
{
    if (!rle) {
        if (total > size)
            return false;
        std::memcpy(out, p, size_t(total));
        return true;
    }
    const uint8_t* end = p + size;
    uint64_t done = 0;
    while (done < total) {
        if (p >= end)
            return false;
        uint8_t b = *p++;
        uint64_t n = 1;
        // A byte with both top bits set is a count: its low six bits give the run length (0 to 63)
        // and the next byte gives the value. Any other byte is a single literal.
        if ((b & 0xC0) == 0xC0) {
            n = b & 0x3F;
            if (p >= end)
                return false;
            b = *p++;
        }
        // A run may reach into the next line (older writers do that) but not past the picture; what
        // overruns its end is dropped.
        if (n > total - done)
            n = total - done;
        std::memset(out + done, b, size_t(n));
        done += n;
    }
    return true;
}

void PutPixel(Bitmap* out, int32_t x, int32_t y, uint32_t argb)
{
    uint8_t* px = PicPixel(out, x, y);
    px[0] = uint8_t(argb);
    px[1] = uint8_t(argb >> 8);
    px[2] = uint8_t(argb >> 16);
    if (out->bitsPerPixel == 32)
        px[3] = uint8_t(argb >> 24);
}

uint32_t Rgb(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }

}  // namespace

Bitmap* DecodePcx(const uint8_t* data, size_t size)
{
    PcxHeader h;
    if (!data || size < kHeaderSize || !ReadHeader(data, &h))
        return nullptr;
    if (h.width > kMaxBitmapSide || h.height > kMaxBitmapSide)
        return nullptr;
    // The accepted layouts are one plane of 1, 2, 4 or 8 bits holding palette indices, 2 to 4
    // one-bit planes combined into an index, and 3 or 4 byte planes of red, green, blue and
    // optional alpha.
    const bool indexed = h.planes == 1 && (h.bits == 1 || h.bits == 2 || h.bits == 4 || h.bits == 8);
    const bool planar = h.bits == 1 && h.planes >= 2 && h.planes <= 4;
    const bool trueColour = h.bits == 8 && (h.planes == 3 || h.planes == 4);
    if (!indexed && !planar && !trueColour)
        return nullptr;
    // Every line of every plane holds at least the picture's width.
    if (uint64_t(h.bytesPerLine) * 8 < uint64_t(h.width) * h.bits)
        return nullptr;

    // The 256-colour palette sits after the pixels, behind its marker.
    size_t dataEnd = size;
    const uint8_t* tailPalette = nullptr;
    // Only a single-plane 8-bit picture looks for the tail palette, and only when the file holds
    // header plus palette and the marker sits 769 bytes before the end. Otherwise those bytes
    // count as pixel data.
    if (indexed && h.bits == 8 && size >= kHeaderSize + kTailPaletteSize &&
        data[size - kTailPaletteSize] == kPaletteMarker) {
        tailPalette = data + size - kTailPaletteSize + 1;
        dataEnd = size - kTailPaletteSize;
    }
    const size_t dataBytes = dataEnd - kHeaderSize;
    const uint64_t lineBytes = uint64_t(h.bytesPerLine) * h.planes;
    const uint64_t total = lineBytes * uint64_t(h.height);
    // Every plane line is decoded in full, padding included. Raw data must hold all total bytes,
    // and run-length data at least one byte per 63 output bytes; for example, 640 × 3 × 480 =
    // 921600 bytes needs 14628 data bytes.
    if (total == 0 || (h.encoding == 0 ? total > dataBytes : total / kMaxRunBytes > dataBytes))
        return nullptr;
    std::vector<uint8_t> lines;
    try {
        lines.resize(size_t(total));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!Unpack(data + kHeaderSize, dataBytes, h.encoding == 1, lines.data(), total))
        return nullptr;

    // Colours of the index pictures: the tail palette, grey levels when it is missing, black and white
    // for one bit, the header's 16 entries otherwise.
    uint32_t palette[256];
    // colours masks or wraps the index, with 2 to 256 entries when indexed and 4 to 16 when
    // planar.
    const int colours = indexed ? 1 << h.bits : 1 << h.planes;
    for (int i = 0; i < 256; ++i) {
        if (tailPalette)
            palette[i] = Rgb(tailPalette + 3 * i);
        else if (indexed && h.bits == 8)
            palette[i] = uint32_t(i) * 0x010101u;
        else if (indexed && h.bits == 1)
            palette[i] = i ? 0xFFFFFFu : 0;
        else
            palette[i] = i < 16 ? Rgb(h.egaPalette + 3 * i) : 0;
    }

    const bool alpha = trueColour && h.planes == 4;
    Bitmap* out = NewPic(h.width, h.height, alpha ? 32 : 24);
    if (!out)
        return nullptr;
    for (int32_t y = 0; y < h.height; ++y) {
        const uint8_t* line = lines.data() + size_t(y) * size_t(lineBytes);
        for (int32_t x = 0; x < h.width; ++x) {
            uint32_t argb;
            if (trueColour) {
                const uint8_t* c = line + x;
                // A line's planes lie bytesPerLine apart in the order red, green, blue, then
                // alpha; without a fourth plane the pixel is opaque.
                argb = uint32_t(c[0]) << 16 | uint32_t(c[h.bytesPerLine]) << 8 | c[2 * h.bytesPerLine];
                argb |= alpha ? uint32_t(c[3 * h.bytesPerLine]) << 24 : 0xFF000000u;
            } else if (planar) {
                uint32_t index = 0;
                for (int plane = 0; plane < h.planes; ++plane)
                    index |= uint32_t((line[plane * h.bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << plane;
                argb = palette[index % colours];
            } else {
                const int perByte = 8 / h.bits;
                // Pixels pack from the high bits. For example, 4 bits at x = 3 gives perByte 2 and
                // byte 1, with shift 8 − 4 × 2 = 0, the low nibble.
                const int shift = 8 - h.bits * (x % perByte + 1);
                argb = palette[(line[x / perByte] >> shift) & (colours - 1)];
            }
            PutPixel(out, x, y, argb);
        }
    }
    return out;
}

namespace {

// One plane line: runs of equal bytes as count/value pairs; a lone byte below 0xC0 stands for itself.
void PackLine(const uint8_t* line, size_t n, Bytes* out)
{
    size_t x = 0;
    while (x < n) {
        size_t run = 1;
        while (x + run < n && run < kMaxRunBytes && line[x + run] == line[x])
            ++run;
        // Runs stop at 63 so that 0xC0 | run stays a valid count byte. A lone byte with both top
        // bits set is written as a run of 1 (0xC1, then the byte), or it would read as a count.
        if (run > 1 || (line[x] & 0xC0) == 0xC0)
            out->push_back(uint8_t(0xC0 | run));
        out->push_back(line[x]);
        x += run;
    }
}

}  // namespace

bool EncodePcx(const Bitmap* picture, Bytes* out)
{
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || !out || picture->width > 0xFFFF ||
        picture->height > 0xFFFF)
        return false;
    const int32_t w = picture->width, h = picture->height;
    const size_t bytesPerLine = size_t(w + (w & 1));   // lines are an even number of bytes
    try {
        out->clear();
        out->reserve(kHeaderSize + PicBytes(picture));
        uint8_t head[kHeaderSize] = {};
        head[0] = kManufacturer;
        // Version 5, run-length coded, 8 bits per plane; the window runs from 0,0 to w−1,h−1 at 72
        // dpi, with 3 planes and palette info 1.
        head[1] = 5;
        head[2] = 1;
        head[3] = 8;
        PutLe16(head + 8, uint16_t(w - 1));
        PutLe16(head + 10, uint16_t(h - 1));
        PutLe16(head + 12, 72);
        PutLe16(head + 14, 72);
        head[65] = 3;
        PutLe16(head + 66, uint16_t(bytesPerLine));
        PutLe16(head + 68, 1);
        out->insert(out->end(), head, head + kHeaderSize);
        std::vector<uint8_t> plane(bytesPerLine, 0);
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* row = PicRow(picture, y);
            // Bitmap pixels are stored blue, green, red, so c = 2 picks red first. An odd width's
            // padding byte stays 0 because only the first w bytes of plane are written.
            for (int c = 2; c >= 0; --c) {   // red, green, blue planes
                for (int32_t x = 0; x < w; ++x)
                    plane[size_t(x)] = row[3 * size_t(x) + size_t(c)];
                PackLine(plane.data(), bytesPerLine, out);
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        // When memory runs out, out is emptied rather than left partly written.
        out->clear();
        return false;
    }
}
