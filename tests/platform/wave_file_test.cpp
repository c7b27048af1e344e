// The wave reader the sound library loads its sounds with: what it plays, and what it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/wave_file.h"

namespace {

// Writes v low byte first in `bytes` bytes, as RIFF stores numbers: Put(b, 16, 4) appends 10 00 00
// 00.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}
// Copies exactly four characters, so a three-letter string contributes its terminating zero as the
// fourth byte.
void Tag(std::vector<uint8_t>& b, const char* t)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(t[i]));
}

// Describes a small RIFF WAVE file; the defaults make 16-bit mono PCM at 22050 per second with 8
// bytes of sound, which is four whole frames.
struct Wave {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    uint32_t dataBytes = 8;       // what the data chunk's size claims
    uint32_t dataPresent = 8;     // what really follows
    bool extraChunkFirst = false; // a "LIST" chunk of odd length before "fmt "
    // Chunks follow in the order RIFF header, optional LIST, a 16-byte "fmt " chunk, then "data";
    // byte i of the sound is i * 37 cut to a byte, so byte 1 is 37 in every file.
    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> b;
        Tag(b, "RIFF");
        Put(b, 0, 4);  // the RIFF size is not relied on
        Tag(b, "WAVE");
        if (extraChunkFirst) {
            Tag(b, "LIST");
            Put(b, 3, 4);
            Tag(b, "abc");  // three bytes and the pad to an even length
        }
        Tag(b, "fmt ");
        Put(b, 16, 4);
        Put(b, format, 2);
        Put(b, channels, 2);
        Put(b, rate, 4);
        // The byte rate and frame size are derived, not chosen: 22050 × 1 × 16 / 8 gives 44100,
        // and one frame is 2 bytes.
        Put(b, rate * channels * bits / 8, 4);
        Put(b, channels * bits / 8, 2);
        Put(b, bits, 2);
        Tag(b, "data");
        Put(b, dataBytes, 4);
        for (uint32_t i = 0; i < dataPresent; ++i)
            b.push_back(uint8_t(i * 37));
        return b;
    }
};

// In the third case a frame is 2 × 16 / 8 = 4 bytes; the chunk claims 400 but only 10 follow, so
// the expected 8 is the two whole frames that fit.
TEST(WaveFile, ReadsPcmAndKeepsWholeFramesOfAShortDataChunk)
{
    struct Case {
        const char* what;
        Wave wave;
        uint16_t channels, bits;
        size_t bytes;
    } cases[] = {
        {"16-bit mono", {}, 1, 16, 8},
        {"8-bit stereo", {.channels = 2, .bits = 8}, 2, 8, 8},
        {"16-bit stereo, data cut to whole frames", {.channels = 2, .dataBytes = 400, .dataPresent = 10}, 2, 16, 8},
        {"a chunk of its own before the format", {.extraChunkFirst = true}, 1, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = c.wave.Bytes();
        platform::WaveSound s;
        ASSERT_TRUE(platform::ParseWave(bytes.data(), bytes.size(), &s));
        EXPECT_EQ(s.channels, c.channels);
        EXPECT_EQ(s.bitsPerSample, c.bits);
        EXPECT_EQ(s.samplesPerSecond, 22050u);
        ASSERT_EQ(s.data.size(), c.bytes);
        // Byte 1 being 37 shows the sound starts at the data chunk's first byte, past the LIST
        // chunk and its pad where there is one.
        EXPECT_EQ(s.data[1], 37);
    }
}

// Each case changes one field of an otherwise good file; with two 16-bit channels a frame is 4
// bytes, so 3 bytes hold none.
TEST(WaveFile, RefusesWhatItCannotPlay)
{
    struct Case {
        const char* what;
        Wave wave;
    } cases[] = {
        {"compressed", {.format = 2}},
        {"24-bit", {.bits = 24}},
        {"six channels", {.channels = 6}},
        {"no channel", {.channels = 0}},
        {"absurd rate", {.rate = 5000000}},
        {"no whole frame", {.channels = 2, .dataBytes = 3, .dataPresent = 3}},
        {"empty data", {.dataBytes = 0, .dataPresent = 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = c.wave.Bytes();
        platform::WaveSound s;
        s.channels = 7;  // untouched on failure
        EXPECT_FALSE(platform::ParseWave(bytes.data(), bytes.size(), &s));
        EXPECT_EQ(s.channels, 7);
    }
    // not a wave file, cut inside its header, a format chunk claiming more than the file holds
    std::vector<uint8_t> good = Wave{}.Bytes();
    platform::WaveSound s;
    // Twelve bytes hold RIFF, its size and WAVE, with no chunk after them.
    std::vector<uint8_t> riffOnly(good.begin(), good.begin() + 12);
    EXPECT_FALSE(platform::ParseWave(riffOnly.data(), riffOnly.size(), &s));
    // Thirty bytes stop inside the format chunk's body, which spans bytes 20 to 35.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 30);
    EXPECT_FALSE(platform::ParseWave(cut.data(), cut.size(), &s));
    std::vector<uint8_t> avi = good;
    // Bytes 8 to 11 are the form type, WAVE in a good file.
    std::memcpy(avi.data() + 8, "AVI ", 4);
    EXPECT_FALSE(platform::ParseWave(avi.data(), avi.size(), &s));
    std::vector<uint8_t> bigFormat = good;
    // Bytes 16 and 17 are the low half of the format chunk's size, which becomes 65535.
    bigFormat[16] = 0xFF, bigFormat[17] = 0xFF;
    EXPECT_FALSE(platform::ParseWave(bigFormat.data(), bigFormat.size(), &s));
    EXPECT_FALSE(platform::ParseWave(nullptr, 0, &s));
}

}  // namespace
