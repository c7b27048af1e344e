// The colour box: the foreground and background colours as two overlapping swatches (the one the box
// edits is framed), their swap and the return to black on white, the hue ring with its lightness and
// saturation square, the colour as numbers (red, green, blue 0..255; hue 0..359, saturation and
// lightness 0..100), and a row of the colours used last.
//
// The colours themselves are the painting engine's: every choice made here sets them there, which
// records the colours while a tutorial records; a change made elsewhere (the eyedropper, a lesson
// playing) reaches the box through Sync.  A drag on the ring shows its colour as it goes and sets it
// when the button is released, so that one choice is one change.
#pragma once
#include <vector>

#include "app/tool_box.h"
#include "raster/bitmap.h"

namespace widgets {
class NumberEntry;
}

namespace app {

class ColourRing;
class ColourSwatches;
class RecentColours;

constexpr int kRecentColourCount = 13;

class ColourBox : public ToolBox {
public:
    explicit ColourBox(const BoxState& state);

    void Sync() override;
    int Notify(int id, int event, int value) override;

    // Which colour the ring, the numbers and the recent colours set: the background (true) or the
    // foreground.
    bool EditingBackground() const { return editBackground_; }
    void EditBackground(bool background);
    // The colour the box shows for the edited swatch (during a drag, the one under the pointer).
    Colour Shown() const { return shown_; }
    const std::vector<Colour>& Recent() const { return recent_; }

    ColourRing* Ring() { return ring_; }
    // The fields in order: red, green, blue, hue, saturation, lightness.
    widgets::NumberEntry* Field(int index) { return fields_[index]; }
    // Main-window places of the two swatches and of a slot of the recent colours.
    widgets::Rect ForegroundSwatch();
    widgets::Rect BackgroundSwatch();
    widgets::Rect RecentSlot(int index);

    // A colour chosen here for the edited swatch (or, with background set, for the background).
    void Choose(Colour colour, bool background);

private:
    // Shows `colour` in the ring and the numbers (except the field the user is typing in).
    void ShowColour(Colour colour, int skipField);
    void Remember(Colour colour);

    ColourRing* ring_ = nullptr;
    widgets::NumberEntry* fields_[6] = {};
    ColourSwatches* swatches_ = nullptr;
    RecentColours* recentRow_ = nullptr;
    bool editBackground_ = false;
    Colour shown_ = 0;
    Colour knownFg_ = 0xFFFFFFFF, knownBg_ = 0xFFFFFFFF;
    std::vector<Colour> recent_;
};

// Swap (X) and black on white (D); 1 when taken.
int ColourCommand(int command, intptr_t parameter);

}  // namespace app
