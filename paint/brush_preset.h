// Brush presets: the values of a tool's option panel that shape its dab, kept together so that the
// brush tool box can hold a set of them and a tutorial can record one.  A preset is 48 bytes in files
// and tutorials: five little-endian doubles (size, roundness 0..1, angle in degrees, blur 0..1, step
// as a share of the smaller radius), the strength 0..255 as a 32-bit word, and four spare bytes kept
// as they were.
#pragma once
#include <cstdint>

namespace paint {

constexpr int kBrushPresetBytes = 48;

struct BrushPreset {
    double size = 4.0;
    double roundness = 1.0;
    double angle = 0.0;
    double blur = 0.3;
    double step = 0.25;
    uint32_t strength = 255;
    uint8_t spare[4] = {};
};

void EncodeBrushPreset(const BrushPreset& preset, uint8_t out[kBrushPresetBytes]);
// False (and the preset untouched) for a damaged record: a value that is not a number or lies
// outside what the option panel can set.
bool DecodeBrushPreset(const uint8_t in[kBrushPresetBytes], BrushPreset* preset);

// Makes the preset the current tool's: its shape (roundness, angle, blur, step) and strength, then
// its size.  Choosing a preset and replaying one from a tutorial both come here.
void ApplyBrushPreset(const BrushPreset& preset);
// The current tool's values as a preset (spare bytes zero).
BrushPreset CurrentBrushPreset();

}  // namespace paint
