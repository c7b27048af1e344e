/*
 * Checks a wave file held in memory and copies its PCM format and whole sample frames into a
 * WaveSound. U16 and U32 read little-endian fields at byte offsets, and the chunk walk tracks the
 * bytes left so that no read passes the given length.
 */
#include "platform/wave_file.h"

#include <cstring>

namespace platform {
namespace {

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

bool ParseWave(const uint8_t* bytes, size_t length, WaveSound* sound)
{
    if (!bytes || !sound || length < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    WaveSound out;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataLength = 0;
    size_t at = 12;
    // at never passes length, because each step is checked against the bytes left, so this
    // subtraction cannot wrap; fewer than 8 bytes left cannot hold a chunk header.
    while (length - at >= 8) {
        const uint8_t* chunk = bytes + at;
        const uint32_t size = U32(chunk + 4);
        const size_t room = length - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > room)
                return false;
            if (U16(chunk + 8) != 1)  // only plain PCM
                return false;
            out.channels = U16(chunk + 10);
            out.samplesPerSecond = U32(chunk + 12);
            out.bitsPerSample = U16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataLength = size <= room ? size : room;  // a file cut short keeps what it has
            break;
        } else if (size > room) {
            return false;
        }
        // chunks are padded to an even length
        const size_t step = 8 + size_t(size) + (size & 1);
        if (step > length - at)
            break;
        at += step;
    }
    if (!haveFormat || !data || (out.channels != 1 && out.channels != 2) ||
        (out.bitsPerSample != 8 && out.bitsPerSample != 16) || out.samplesPerSecond < 1000 || out.samplesPerSecond > 192000)
        return false;
    const size_t frame = out.BlockAlign();
    // Drops a trailing partial frame: stereo 16-bit has a 4-byte frame, so 10 data bytes become 8.
    // The checks above make the frame at least 1 byte.
    dataLength -= dataLength % frame;
    if (dataLength == 0)
        return false;
    out.data.assign(data, data + dataLength);
    *sound = std::move(out);
    return true;
}

}  // namespace platform
