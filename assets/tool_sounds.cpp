// The painting sounds under wave\, one per family of tools: the sound of the medium on the paper,
// played in a loop while the pointer moves with the button held.  Each is a couple of seconds of
// shaped noise (bristles, grit, hiss) whose end is cross-faded into its beginning, so the loop has
// no click and no audible seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "assets/assets.h"
#include "assets/texture.h"
#include "assets/wave_out.h"

namespace assets {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A two-pole filter section (the usual cookbook biquad).
class Biquad {
public:
    static Biquad BandPass(double centre, double q)
    {
        double w = kTwoPi * centre / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        return Biquad(alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0);
    }
    static Biquad LowPass(double cutoff, double q = 0.707)
    {
        double w = kTwoPi * cutoff / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
    }
    static Biquad HighPass(double cutoff, double q = 0.707)
    {
        double w = kTwoPi * cutoff / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0);
    }
    double operator()(double x)
    {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a1, double a2) : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    double b0_, b1_, b2_, a1_, a2_, z1_ = 0, z2_ = 0;
};

// Renders `seconds` of sound from a sample function of time, then folds a short tail over the
// start so the loop joins smoothly, and scales it to a comfortable level.
std::vector<int16_t> Loop(double seconds, const std::function<double(double)>& sample, double level)
{
    const size_t n = size_t(seconds * kRate), fade = size_t(0.25 * kRate);
    std::vector<double> raw(n + fade);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = sample(double(i) / kRate);
    for (size_t i = 0; i < fade; ++i) {
        double t = double(i) / double(fade);
        raw[i] = raw[i] * std::sqrt(t) + raw[n + i] * std::sqrt(1 - t);
    }
    raw.resize(n);
    double peak = 1e-9;
    for (double v : raw)
        peak = std::max(peak, std::fabs(v));
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = int16_t(std::lround(std::clamp(raw[i] / peak * level, -1.0, 1.0) * 32767));
    return out;
}

// White noise from the generator's own random source, so every build writes the same files.
struct Noise {
    Rng rng;
    explicit Noise(uint32_t seed) : rng(seed) {}
    double operator()() { return rng.Unit() * 2.0 - 1.0; }
};

// A slow wobble of the stroke's pressure: the hand never drags at one even force.
double Sway(double t, double rate, double depth, double phase = 0)
{
    return 1.0 - depth + depth * (0.5 + 0.5 * std::sin(kTwoPi * rate * t + phase));
}

std::vector<int16_t> Brush()
{
    Noise n(1);
    Biquad band = Biquad::BandPass(1800, 0.7), low = Biquad::LowPass(5000);
    return Loop(2.0, [=](double t) mutable { return low(band(n())) * Sway(t, 1.5, 0.5) * Sway(t, 7.3, 0.25); }, 0.45);
}

std::vector<int16_t> WetBrush()
{
    Noise n(2);
    Biquad low = Biquad::LowPass(900, 1.2), band = Biquad::BandPass(450, 2.0);
    return Loop(2.0, [=](double t) mutable {
        double v = low(n()) * 0.8 + band(n()) * 0.6;
        return v * Sway(t, 1.0, 0.45) * Sway(t, 3.1, 0.3, 1.0);
    }, 0.5);
}

std::vector<int16_t> Airbrush()
{
    Noise n(3);
    Biquad high = Biquad::HighPass(3000), low = Biquad::LowPass(9000);
    return Loop(2.0, [=](double t) mutable { return low(high(n())) * Sway(t, 0.5, 0.1); }, 0.35);
}

// Grit: noise whose loudness jumps from grain to grain, as a point crosses the paper's tooth.
std::vector<int16_t> Grit(uint32_t seed, double centre, double q, double grainRate, double roughness, double level)
{
    Noise n(seed), g(seed + 100);
    Biquad band = Biquad::BandPass(centre, q);
    double grain = 1.0, nextGrain = 0;
    return Loop(2.0, [=](double t) mutable {
        if (t >= nextGrain) {
            grain = 1.0 - roughness + roughness * (0.5 + 0.5 * g());
            nextGrain = t + (0.5 + (0.5 + 0.5 * g())) / grainRate;
        }
        return band(n()) * grain * Sway(t, 2.2, 0.35);
    }, level);
}

std::vector<int16_t> Pencil() { return Grit(4, 4200, 1.1, 140, 0.8, 0.4); }
std::vector<int16_t> Charcoal() { return Grit(5, 1700, 0.7, 90, 0.95, 0.5); }
std::vector<int16_t> Chalk() { return Grit(6, 2600, 0.9, 60, 0.9, 0.5); }

std::vector<int16_t> Marker()
{
    Noise n(7);
    Biquad band = Biquad::BandPass(2400, 3.0);
    double phase = 0;
    return Loop(2.0, [=](double t) mutable {
        // the felt's faint squeak rides on its hiss
        phase += kTwoPi * (880 + 60 * std::sin(kTwoPi * 0.9 * t)) / kRate;
        return band(n()) + 0.12 * std::sin(phase) * Sway(t, 1.8, 0.8);
    }, 0.4);
}

std::vector<int16_t> PaintTube()
{
    Noise n(8);
    Biquad low = Biquad::LowPass(500, 2.5), band = Biquad::BandPass(260, 4.0);
    return Loop(2.0, [=](double t) mutable {
        double squelch = std::pow(0.5 + 0.5 * std::sin(kTwoPi * 2.5 * t), 3.0);
        return (low(n()) + band(n()) * 1.5) * (0.3 + squelch);
    }, 0.55);
}

std::vector<int16_t> OilBrush()
{
    Noise n(9);
    Biquad band = Biquad::BandPass(900, 0.6), low = Biquad::LowPass(2500);
    return Loop(2.0, [=](double t) mutable {
        return low(band(n())) * Sway(t, 1.2, 0.55) * Sway(t, 11.0, 0.2);
    }, 0.5);
}

std::vector<int16_t> Eraser()
{
    Noise n(10);
    Biquad band = Biquad::BandPass(1300, 1.0);
    return Loop(2.0, [=](double t) mutable {
        // back and forth: each rub swells and fades
        double rub = std::fabs(std::sin(kTwoPi * 3.0 * t));
        return band(n()) * (0.2 + 0.8 * rub);
    }, 0.45);
}

std::vector<int16_t> Retouch()
{
    Noise n(11);
    Biquad band = Biquad::BandPass(700, 0.8), low = Biquad::LowPass(1800);
    return Loop(2.0, [=](double t) mutable { return low(band(n())) * Sway(t, 0.8, 0.5); }, 0.35);
}

// Little bells, each a ring that dies away, scattered over the loop.
std::vector<int16_t> Magic()
{
    struct Ping {
        double at, freq;
    };
    std::vector<Ping> pings;
    Rng rng(12);
    const double notes[] = {1568, 1760, 2093, 2349, 2637, 3136};
    for (double at = 0; at < 2.25; at += 0.09 + 0.12 * rng.Unit())
        pings.push_back({at, notes[rng.Next() % 6]});
    return Loop(2.0, [pings](double t) {
        double v = 0;
        for (const Ping& p : pings) {
            double d = t - p.at;
            if (d >= 0 && d < 0.6)
                v += std::sin(kTwoPi * p.freq * d) * std::exp(-d * 9) * std::min(1.0, d / 0.003) +
                     0.3 * std::sin(kTwoPi * p.freq * 2.01 * d) * std::exp(-d * 14);
        }
        return v;
    }, 0.4);
}

}  // namespace

bool WriteToolSounds(const std::string& dir)
{
    struct Sound {
        const char* file;
        std::vector<int16_t> (*make)();
    } sounds[] = {
        {"brush.wav", Brush},       {"wet.wav", WetBrush},     {"airbrush.wav", Airbrush}, {"pencil.wav", Pencil},
        {"charcoal.wav", Charcoal}, {"chalk.wav", Chalk},       {"marker.wav", Marker},     {"tube.wav", PaintTube},
        {"oil.wav", OilBrush},      {"eraser.wav", Eraser},     {"retouch.wav", Retouch},   {"magic.wav", Magic},
    };
    bool ok = true;
    for (const Sound& s : sounds)
        ok = WriteWave(dir, s.file, s.make()) && ok;
    return ok;
}

}  // namespace assets
