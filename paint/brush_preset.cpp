/*
 * Converts brush presets to and from their 48-byte record and moves them between a BrushPreset and
 * the current tool's settings. Encoding writes each double's bits and the strength one byte at a
 * time, low byte first, so a record reads the same on any host. Decoding reads a record into a
 * local preset first and copies it out only after every check passes. CurrentBrushPreset reads the
 * options' angle in radians and stores it in degrees, the unit the record uses.
 */
#include "paint/brush_preset.h"

#include <cmath>
#include <cstring>

#include "paint/tool_state.h"

namespace paint {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Writes the IEEE bits of v low byte first into p[0..7]; memcpy moves the bits without converting
// the value.
void PutDouble(uint8_t* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Rebuilds the bits from p[7] down to p[0], so p[0] ends up as the low byte, mirroring PutDouble.
double GetDouble(const uint8_t* p)
{
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | p[i];
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

}  // namespace

void EncodeBrushPreset(const BrushPreset& preset, uint8_t out[kBrushPresetBytes])
{
    const double values[5] = {preset.size, preset.roundness, preset.angle, preset.blur, preset.step};
    for (int i = 0; i < 5; ++i)
        PutDouble(out + 8 * i, values[i]);
    for (int i = 0; i < 4; ++i)
        out[40 + i] = static_cast<uint8_t>(preset.strength >> (8 * i));
    std::memcpy(out + 44, preset.spare, 4);
}

bool DecodeBrushPreset(const uint8_t in[kBrushPresetBytes], BrushPreset* preset)
{
    BrushPreset p;
    double* values[5] = {&p.size, &p.roundness, &p.angle, &p.blur, &p.step};
    for (int i = 0; i < 5; ++i) {
        *values[i] = GetDouble(in + 8 * i);
        if (!std::isfinite(*values[i]))
            return false;
    }
    // The cast keeps the top byte's shift unsigned; strength 200 arrives as bytes 200, 0, 0, 0.
    p.strength = in[40] | in[41] << 8 | in[42] << 16 | static_cast<uint32_t>(in[43]) << 24;
    // Each bound matches the panel's range; a strength of 256 or more, a size of 0, or a step
    // above 10 rejects the whole record.
    if (p.size <= 0 || p.size > 1000 || p.roundness <= 0 || p.roundness > 1 || std::fabs(p.angle) > 360 ||
        p.blur < 0 || p.blur > 1 || p.step <= 0 || p.step > 10 || p.strength > 255)
        return false;
    std::memcpy(p.spare, in + 44, 4);
    *preset = p;
    return true;
}

void ApplyBrushPreset(const BrushPreset& preset)
{
    SetToolShape(preset.roundness, preset.angle, preset.blur, preset.step);
    // Size is applied last and rounded to a whole number, so a stored 4.6 becomes 5.
    SetToolOpacity(static_cast<int>(preset.strength));
    SetToolSize(std::round(preset.size));
}

BrushPreset CurrentBrushPreset()
{
    BrushPreset p;
    p.size = ToolSize();
    p.roundness = g_options.shape.roundness;
    // The options hold the angle in radians; the record and the panel use degrees, so pi/2 becomes
    // 90.
    p.angle = g_options.shape.angle * 180.0 / kPi;
    p.blur = g_options.shape.blur;
    p.step = g_options.shape.step;
    p.strength = static_cast<uint32_t>(g_options.opacity);
    return p;
}

}  // namespace paint
