// The effect browser of the magic wand's option panel: the effect strips of "magic\*.mgc" as 40 × 40
// thumbnails of their first frames, a page of at most ten at a time between a previous-page (2016)
// and a next-page (2017) button, on the panel's recessed background.  Choosing a thumbnail makes its
// strip the picture stamp and the magic wand the tool.
//
// The option panel (the workspace's) makes the browser where it wants it and destroys it with
// itself; the page shown and the effect chosen outlive it, so a panel built again shows the same page
// with the same effect ticked.
#pragma once
#include <string>

#include "widgets/container.h"

namespace widgets {
class ThumbnailGrid;
}

namespace app {

constexpr int kCmdPreviousEffects = 2016;
constexpr int kCmdNextEffects = 2017;
// The height the browser is made for (its background's).
constexpr int32_t kEffectBrowserHeight = 60;

class EffectBrowserPanel : public widgets::Container {
public:
    // rect: relative to the parent; the thumbnails that fit between the buttons are shown (at most 10).
    explicit EffectBrowserPanel(const widgets::Rect& rect);
    ~EffectBrowserPanel() override;

    int Command(int code, int param) override;
    int Notify(int id, int event, int value) override;

    int FirstShown() const;
    int SlotCount() const;
    // The strip of a slot as the stamp, and the magic wand as the tool; 0 for an empty slot.
    int ChooseEffect(int slot);

private:
    void ShowPage();

    widgets::ThumbnailGrid* grid_ = nullptr;
};

// The folder the effects are listed from (the program directory's "magic"); tests point it elsewhere.
void SetEffectFolder(const std::string& folder);
// The path of the effect chosen last, empty before any.
const std::string& ChosenEffect();

}  // namespace app
