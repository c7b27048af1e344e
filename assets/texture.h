// Grey, seamlessly repeating fields for the papers and medium textures: periodic noise, cells and
// fibres drawn with wrap-around, so that the right edge continues into the left and the bottom into
// the top.  Values are floats; Levels() maps them to the 0..255 grey the files carry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap.h"

namespace assets {

// A small deterministic random source (xorshift), so every build draws the same files.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next();
    float Unit();                     // 0..1
    float Range(float lo, float hi);  // lo..hi
    float Normal();                   // about mean 0, deviation 1
private:
    uint32_t s_;
};

class Field {
public:
    Field(int width, int height, float fill = 0.f);
    int width() const { return w_; }
    int height() const { return h_; }
    float& At(int x, int y);  // wraps
    float At(int x, int y) const;
    // Bilinear sample at a real position, wrapping.
    float Sample(float x, float y) const;

    void Add(const Field& other, float weight);
    void Multiply(const Field& other);
    void Apply(float (*fn)(float));
    // Stretches the values so that the given low and high percentiles land on lo and hi, clamping
    // what lies beyond: the contrast of every paper is set in grey levels, whatever made the field.
    void Levels(float lo, float hi, float lowPercentile = 0.005f, float highPercentile = 0.995f);
    // Box blur repeated three times (close to a Gaussian), wrapping at the edges.
    void Blur(int radius);
    // Directional relief: the slope along (dx, dy), as light from that side would show it.
    Field Relief(float dx, float dy) const;

    // Adds a soft round bump (negative height for a pit) of radius r, wrapping.
    void Bump(float cx, float cy, float r, float height);
    // Adds a line of soft cross-section (a fibre, a thread) between two points, wrapping.
    void Line(float x0, float y0, float x1, float y1, float r, float height);

    // A 24-bit grey bitmap (equal channels), values clamped to 0..255.
    Bitmap* ToGreyBitmap() const;

private:
    int w_, h_;
    std::vector<float> v_;
};

// Gradient noise with `period` cells across the field and `periodY` down it (0: the same), so
// that it repeats exactly at the edges; roughly -1..1.  Unequal periods stretch it along one axis.
Field PeriodicNoise(int width, int height, int period, uint32_t seed, int periodY = 0);
// Sum of octaves of PeriodicNoise, each twice as fine and `gain` as strong as the one before.
Field Fractal(int width, int height, int period, int octaves, float gain, uint32_t seed, int periodY = 0);
// Distance to the nearest of `count` scattered points (cellular pattern), in pixels, wrapping; with
// second set, the distance to the second nearest minus the nearest (ridges between the cells).
Field Cells(int width, int height, int count, uint32_t seed, bool second = false);

}  // namespace assets
