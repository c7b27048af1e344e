// The brush tool box: the presets as a grid of the dabs they make, each with its size.  A press on
// one makes it the current tool's brush (command 1100 + its number): its values go to the option
// panel and the tool keeps the number, so the tool comes back with that brush; a tutorial records
// the choice.  A right press keeps the current brush in that place.  The brush the current tool
// uses is framed, and changes made to it in the option panel stay with it.
#pragma once
#include <cstdint>

#include "app/brush_presets.h"
#include "app/tool_box.h"

namespace app {

class BrushBox : public ToolBox {
public:
    // presets: the program's set, owned by the caller, which saves it at the end.
    BrushBox(const BoxState& state, paint::BrushPreset* presets);
    ~BrushBox() override;

    void Sync() override;
    // The place of the brush the current tool uses, or -1 (a tool without brushes).
    int Selected() const { return selected_; }
    // Main-window rectangle of a preset's place.
    widgets::Rect Cell(int index);
    // Keeps the current tool's brush in a place and makes it the tool's (a right press).
    void Keep(int index);
    // The option panel (or a key) changed the current tool's brush: the change stays with it.
    void Learn();
    // Redraws a place's dab after its preset changed.
    void Refresh(int index);
    const Bitmap* Thumbnail(int index) const { return thumbnails_[index]; }

private:
    paint::BrushPreset* presets_;
    Bitmap* thumbnails_[kBrushPresetCount] = {};
    widgets::Widget* cells_[kBrushPresetCount] = {};
    int selected_ = -1;
};

// The dab of a preset, drawn dark on paper in a side × side picture (shrunk when larger).
Bitmap* DrawPresetThumbnail(const paint::BrushPreset& preset, int32_t side);

// Command 1100 + n: preset n becomes the current tool's brush and is recorded; 1 when taken.
int BrushPresetCommand(int command, intptr_t parameter);
// The engine selected a tool's brush head (command 1100 + n) as the tool was chosen: its preset's
// values are applied without a record of their own.
void SelectToolBrush(int32_t tool, int command);

// The set the commands and the box work on (the program's, set once at start).
void SetBrushPresets(paint::BrushPreset* presets);

}  // namespace app
