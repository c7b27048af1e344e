// The ranges of the sound device's pan and volume, in hundredths of a decibel.
#pragma once
#include <algorithm>

namespace platform {

constexpr int kPanLeft = -10000, kPanRight = 10000;
constexpr int kVolumeSilent = -10000, kVolumeFull = 0;

inline int ClampPan(int pan) { return std::clamp(pan, kPanLeft, kPanRight); }
inline int ClampVolume(int volume) { return std::clamp(volume, kVolumeSilent, kVolumeFull); }

}  // namespace platform
