// The brush tool box's presets and their file "fp0023.sys": kBrushPresetCount records of 48 bytes
// (the layout of paint/brush_preset.h), no header.  A missing file, a short record or a damaged one
// leaves the generated preset of that place.
#pragma once
#include <string>

#include "paint/brush_preset.h"

namespace app {

constexpr int kBrushPresetCount = 24;

// The generated preset of a place: hard and soft rounds from fine to broad, flat and oval tips,
// dotted lines, thin glazes and a fine liner.  Place 1 is every tool's first brush.
paint::BrushPreset DefaultBrushPreset(int index);
// What a painter calls it: "Soft round 16", "Flat 12", "Dotted 8", "Glaze 20".
std::string BrushPresetName(const paint::BrushPreset& preset);

// Fills all kBrushPresetCount places: records from the file until a short one, generated presets for
// the rest (and for damaged records).  Returns the number of records taken from the file.
int LoadBrushPresets(const char* path, paint::BrushPreset presets[kBrushPresetCount]);
// Replaces the file only once the whole new one is written; 1 on success.
int SaveBrushPresets(const char* path, const paint::BrushPreset presets[kBrushPresetCount]);

}  // namespace app
