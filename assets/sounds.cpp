// The sound effects under wave\: effect n is "n.wav", 16-bit mono PCM.  Effect 105 is the soft
// low knock heard when there is nothing left to undo.
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/assets.h"
#include "assets/wave_out.h"

namespace assets {
namespace {

// Two falling partials under a quick decay, softened at the start so it does not click.
std::vector<int16_t> Knock()
{
    const int n = kRate * 14 / 100;
    std::vector<int16_t> s(static_cast<size_t>(n));
    double phase1 = 0, phase2 = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 520.0 - 900.0 * t;
        phase1 += 2 * 3.141592653589793 * f / kRate;
        phase2 += 2 * 3.141592653589793 * f * 1.5 / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double envelope = attack * std::exp(-t * 28.0);
        const double v = (0.75 * std::sin(phase1) + 0.25 * std::sin(phase2)) * envelope;
        s[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * 0.5 * 32767));
    }
    return s;
}

}  // namespace

bool WriteSounds(const std::string& programDir) { return WriteWave(programDir, "105.wav", Knock()); }

}  // namespace assets
