#include "codecs/gif_animation.h"

#include <cstring>

#include "raster/little_endian.h"

namespace {

using little_endian::Get16;
using little_endian::Put16;

void Append(Bytes* out, const uint8_t* p, size_t n)
{
    const size_t at = out->size();
    out->resize(at + n);
    if (n)
        std::memcpy(out->data() + at, p, n);
}

// Sub-blocks from at: each a length byte and that many bytes, ended by a zero length.  The offset
// after the terminator, or 0 when the data ends first.
size_t SkipSubBlocks(const Bytes& gif, size_t at)
{
    while (at < gif.size()) {
        const uint8_t n = gif[at];
        if (n == 0)
            return at + 1;
        at += 1 + size_t{n};
    }
    return 0;
}

// Appends the picture's frame to out: its image descriptor with the picture's colour table as the
// frame's own, then the coded pixels.
bool AppendFrame(const Bytes& gif, int32_t width, int32_t height, Bytes* out)
{
    if (gif.size() < 13 || std::memcmp(gif.data(), "GIF8", 4) != 0)
        return false;
    const uint8_t screen = gif[10];
    size_t at = 13;
    size_t tableAt = 0, tableBytes = 0;
    uint8_t tableBits = 0;
    if (screen & 0x80) {
        tableBits = screen & 7;
        tableAt = at;
        tableBytes = 3 * (size_t{2} << tableBits);
        at += tableBytes;
    }
    while (at < gif.size()) {
        const uint8_t kind = gif[at];
        if (kind == 0x21) {   // an extension: not carried over
            if (at + 2 > gif.size())
                return false;
            at = SkipSubBlocks(gif, at + 2);
            if (!at)
                return false;
            continue;
        }
        if (kind != 0x2C || at + 10 > gif.size())
            return false;
        const uint8_t* d = gif.data() + at;
        if (Get16(d + 1) != 0 || Get16(d + 3) != 0 || Get16(d + 5) != width || Get16(d + 7) != height)
            return false;
        uint8_t packed = d[9];
        size_t dataAt = at + 10;
        if (packed & 0x80) {   // the frame has its own table already
            tableBits = packed & 7;
            tableAt = dataAt;
            tableBytes = 3 * (size_t{2} << tableBits);
            dataAt += tableBytes;
        } else if (!tableBytes) {
            return false;   // no colours at all
        }
        if (dataAt + 1 > gif.size() || tableAt + tableBytes > gif.size())
            return false;
        const size_t end = SkipSubBlocks(gif, dataAt + 1);   // after the LZW code size
        if (!end)
            return false;
        packed = static_cast<uint8_t>((packed & 0x40) | 0x80 | tableBits);   // keep interlacing
        out->push_back(0x2C);
        Put16(*out, 0);
        Put16(*out, 0);
        Put16(*out, static_cast<uint32_t>(width));
        Put16(*out, static_cast<uint32_t>(height));
        out->push_back(packed);
        Append(out, gif.data() + tableAt, tableBytes);
        Append(out, gif.data() + dataAt, end - dataAt);
        return true;
    }
    return false;
}

}  // namespace

bool JoinGifAnimation(const std::vector<GifAnimationFrame>& frames, int32_t width, int32_t height, Bytes* out)
{
    if (!out || frames.empty() || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        return false;
    out->clear();
    Append(out, reinterpret_cast<const uint8_t*>("GIF89a"), 6);
    Put16(*out, static_cast<uint32_t>(width));
    Put16(*out, static_cast<uint32_t>(height));
    const uint8_t screen[] = {0x70, 0, 0};   // no global table, 8 bits of colour resolution
    Append(out, screen, sizeof screen);
    // loop forever
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    Append(out, loop, sizeof loop);
    for (const GifAnimationFrame& f : frames) {
        // each frame stays in place under the next (disposal 1) for its delay
        const uint8_t control[] = {0x21, 0xF9, 4, 0x04, static_cast<uint8_t>(f.delay), static_cast<uint8_t>(f.delay >> 8),
                                   0, 0};
        Append(out, control, sizeof control);
        if (!AppendFrame(f.picture, width, height, out)) {
            out->clear();
            return false;
        }
    }
    out->push_back(0x3B);
    return true;
}
