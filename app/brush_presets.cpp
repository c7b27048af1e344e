/*
 * Supplies the 24 generated brush presets, names a preset by its kind and size, and reads and
 * writes the preset file as encoded records placed back to back. Loading fills every place with
 * its generated preset before reading, so a short or missing file leaves those for the rest.
 * Saving writes all places through SafeFile, and its result is that of Commit.
 */
#include "app/brush_presets.h"

#include <cmath>
#include <cstdio>

#include "platform/files.h"
#include "platform/safefile/safe_file.h"

namespace app {

paint::BrushPreset DefaultBrushPreset(int index)
{
    struct Row {
        double size, roundness, angle, blur, step;
        uint32_t strength;
    };
    // Columns follow Row: size, roundness, angle in degrees, blur, step, strength from 0 to 255.
    static const Row kRows[kBrushPresetCount] = {
        // hard rounds, fine to broad (the second is every tool's first brush)
        {2, 1, 0, 0.1, 0.25, 255}, {6, 1, 0, 0.1, 0.25, 255}, {10, 1, 0, 0.1, 0.2, 255}, {16, 1, 0, 0.1, 0.2, 255},
        {24, 1, 0, 0.1, 0.15, 255}, {32, 1, 0, 0.1, 0.15, 255},
        // soft rounds
        {2, 1, 0, 0.8, 0.25, 255}, {6, 1, 0, 0.8, 0.2, 255}, {10, 1, 0, 0.8, 0.2, 255}, {16, 1, 0, 0.8, 0.15, 255},
        {24, 1, 0, 0.85, 0.15, 255}, {32, 1, 0, 0.9, 0.15, 255},
        // flat and chisel tips, turned as a hand holds them, and an oval
        {6, 0.3, 45, 0.2, 0.2, 255}, {12, 0.3, 45, 0.2, 0.15, 255}, {20, 0.3, 45, 0.25, 0.15, 255},
        {12, 0.3, 135, 0.2, 0.15, 255}, {16, 0.15, 30, 0.1, 0.15, 255}, {10, 0.6, 0, 0.4, 0.2, 255},
        // an upright oval, dotted lines, thin glazes and a fine liner
        {20, 0.6, 90, 0.4, 0.2, 255}, {8, 1, 0, 0.2, 1.5, 255}, {14, 1, 0, 0.4, 2.2, 255},
        {20, 1, 0, 0.6, 0.2, 96}, {32, 1, 0, 0.9, 0.15, 64}, {1, 1, 0, 0.1, 0.25, 255},
    };
    // An out-of-range index is clamped to the first or last place instead of being refused.
    if (index < 0)
        index = 0;
    if (index >= kBrushPresetCount)
        index = kBrushPresetCount - 1;
    const Row& r = kRows[index];
    paint::BrushPreset p;
    p.size = r.size;
    p.roundness = r.roundness;
    p.angle = r.angle;
    p.blur = r.blur;
    p.step = r.step;
    p.strength = r.strength;
    return p;
}

std::string BrushPresetName(const paint::BrushPreset& p)
{
    // The first test that matches wins. Worked: {20, 1, 0, 0.6, 0.2, 96} is "Glaze 20" because of
    // its strength; {16, 1, 0, 0.8, 0.15, 255} is "Soft round 16"; {6, 0.3, 45, ...} is "Flat 6".
    const char* kind = p.strength < 160     ? "Glaze"
                       : p.step > 1          ? "Dotted"
                       : p.roundness < 0.5   ? "Flat"
                       : p.roundness < 0.9   ? "Oval"
                       : p.blur >= 0.35      ? "Soft round"
                                             : "Hard round";
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", kind, static_cast<int>(std::lround(p.size)));
    return text;
}

int LoadBrushPresets(const char* path, paint::BrushPreset presets[kBrushPresetCount])
{
    for (int i = 0; i < kBrushPresetCount; ++i)
        presets[i] = DefaultBrushPreset(i);
    std::FILE* f = path ? std::fopen(platform::HostPath(path).c_str(), "rb") : nullptr;
    if (!f)
        return 0;
    int read = 0;
    uint8_t record[paint::kBrushPresetBytes];
    // Reading stops after kBrushPresetCount records or at the first short read; any bytes past the
    // last place are ignored.
    while (read < kBrushPresetCount && std::fread(record, 1, sizeof record, f) == sizeof record) {
        paint::DecodeBrushPreset(record, &presets[read]);  // a damaged record keeps its generated preset
        ++read;
    }
    std::fclose(f);
    // The count of records read, 0 when the file could not be opened.
    return read;
}

int SaveBrushPresets(const char* path, const paint::BrushPreset presets[kBrushPresetCount])
{
    SafeFile out;
    // A null path or a file that cannot be opened gives 0 and writes nothing.
    if (!path || !out.Open(platform::HostPath(path).c_str()))
        return 0;
    for (int i = 0; i < kBrushPresetCount; ++i) {
        uint8_t record[paint::kBrushPresetBytes];
        paint::EncodeBrushPreset(presets[i], record);
        out.Write(record, sizeof record);
    }
    // The result of Commit decides success.
    return out.Commit() ? 1 : 0;
}

}  // namespace app
