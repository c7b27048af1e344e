// Sounds of the generator, written as 16-bit mono PCM .wav files under wave\.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int kRate = 22050;

// Writes dir/wave/name; false when the file cannot be written.
bool WriteWave(const std::string& dir, const char* name, const std::vector<int16_t>& samples);

}  // namespace assets
