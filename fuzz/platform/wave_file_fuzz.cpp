// The wave reader on arbitrary bytes: it must refuse or read, never read outside the input.
#include <cstddef>
#include <cstdint>

#include "platform/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::WaveSound sound;
    if (platform::ParseWave(data, size, &sound)) {
        // what it read is whole frames of a format the library plays
        if (sound.data.empty() || sound.data.size() % sound.BlockAlign() != 0 || sound.data.size() > size)
            __builtin_trap();
    }
    return 0;
}
