// The headless stereo sound library's log: every call the program made, in order, with what the
// record said at that moment.  `deviceOpens` decides whether Init_KMStereoLib finds a device.
#pragma once
#include <string>
#include <vector>

#include "platform/stereo_sound.h"

namespace platform {

struct SoundCall {
    std::string call;         // the function's name
    int sound = 0, loop = 0;  // of the record (0 when the call has none)
    int value = 0;            // the pan or volume asked for; the timer id; the sound number loaded
    std::string path;         // DDOpenWaveFiles only
};

struct HeadlessSound {
    bool deviceOpens = true;
    bool started = false;
    std::vector<SoundCall> calls;
    std::vector<std::string> loaded;   // paths of loaded sounds; sound n is loaded[n - 1]
    std::vector<const SoundRecord*> playing;
    int Count(const std::string& call) const;
};
HeadlessSound& TheHeadlessSound();
// Back to a fresh state: no device opened yet, no calls, a device to be found.
void ResetHeadlessSound();

}  // namespace platform
