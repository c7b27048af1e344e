// Wave files (RIFF "WAVE", uncompressed PCM) as the sound library reads them: the format and the
// samples, checked against the file's real length before anything is used.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct WaveSound {
    uint16_t channels = 0;        // 1 or 2
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 0;   // 8 or 16
    std::vector<uint8_t> data;    // the sample frames, as stored (8-bit unsigned, 16-bit signed little-endian)
    uint32_t BlockAlign() const { return uint32_t(channels) * bitsPerSample / 8; }
};

// Reads a wave file held in memory.  False (and `sound` untouched) when it is not RIFF WAVE, is not
// PCM of 8 or 16 bits in one or two channels at 1000..192000 samples a second, has no whole
// sample frame, or a chunk claims more bytes than the file has.  Chunks other than "fmt " and "data"
// are skipped; a data chunk cut short by the end of the file keeps the whole frames it has.
bool ParseWave(const uint8_t* bytes, size_t length, WaveSound* sound);

}  // namespace platform
