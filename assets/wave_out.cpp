/*
 * Writes 16-bit mono PCM samples at kRate as a canonical RIFF/WAVE file: a 44-byte header followed
 * by the little-endian data, all built in memory and written in one call.
 */
#include "assets/wave_out.h"

#include <filesystem>
#include <fstream>

#include "raster/little_endian.h"

namespace assets {
namespace {

using little_endian::Put16;
using little_endian::Put32;

}  // namespace

bool WriteWave(const std::string& dir, const char* name, const std::vector<int16_t>& samples)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Errors go into ec and are ignored here; a missing directory shows up as the stream failing
    // to open.
    fs::create_directories(fs::path(dir) / "wave", ec);
    std::vector<uint8_t> out;
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    Put32(out, 36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);          // PCM
    Put16(out, 1);          // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);  // bytes per second
    Put16(out, 2);          // bytes per frame
    Put16(out, 16);         // bits
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, data);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    std::ofstream f(fs::path(dir) / "wave" / name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace assets
