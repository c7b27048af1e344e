/*
 * Shows the effect strip files of the effect folder as a page of thumbnails between two paging
 * buttons, and makes a clicked one the stamp picture. The paging state, the chosen path and the
 * folder live at file scope: each new panel writes its slot count into the shared browser and
 * shows the page that browser holds. ShowPage fills the slots through ShowEffectPage and rebuilds
 * the thumbnail grid from scratch; the grid's change notice leads to ChooseEffect.
 */
#include "app/effect_browser.h"

#include <algorithm>
#include <vector>

#include "app/command_chain.h"
#include "document/tutorial_hooks.h"
#include "paint/stamp.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"
#include "platform/files.h"
#include "raster/block_ops.h"
#include "select/effect_strips.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/skin.h"
#include "widgets/thumbnail_grid.h"

namespace app {
namespace {

constexpr int32_t kButtonSide = 14;
constexpr int32_t kCell = 44;     // a 40 × 40 thumbnail and its rim
// n places span n × 47 − 3 pixels, with no gap after the last.
constexpr int32_t kPitch = kCell + 3;   // the grid's gap between places
constexpr int kGridId = 1;

// What outlives a panel: the page, the chosen effect and where effects are listed from.
EffectBrowser browser;
std::string chosen;
std::string folder;

// An empty folder, as before any SetEffectFolder call, means the program directory's magic folder.
std::string EffectFolder() { return folder.empty() ? widgets::ProgramDir() + "magic" : folder; }

// The effect files in the order the system lists them, as full paths.
std::vector<std::string> EffectFiles()
{
    const std::string dir = EffectFolder();
    std::vector<std::string> files;
    // The list is read afresh on each call, so every page change sees the folder as it is now.
    for (const std::string& name : platform::ListFiles(dir.c_str(), "*.mgc"))
        files.push_back(platform::HostPath(dir + "\\" + name));
    return files;
}

// A thumbnail laid over a light checkerboard, so that its transparent parts read as transparent.
Bitmap* ShownThumbnail(const Bitmap* thumb)
{
    if (!thumb)
        return nullptr;
    Bitmap* shown = NewRGBPic(thumb->width, thumb->height);
    if (!shown)
        return nullptr;
    // Five-pixel squares alternate by (x + y) / 5: the one at (0, 0) is white and the one at (5,
    // 0) light grey.
    for (int32_t y = 0; y < shown->height; y += 5)
        for (int32_t x = 0; x < shown->width; x += 5)
            BlockSet(shown, x, y, 5, 5, ((x + y) / 5) % 2 ? 0xE9ECF0 : 0xFFFFFF);
    BlockBlt(shown, 0, 0, thumb->width, thumb->height, thumb, 0, 0, 255, kBlendNormal);
    return shown;
}

// The file's name without folder and extension, for the hint.
std::string EffectName(const std::string& path)
{
    // Both separators count: 'dir/fire.mgc' gives 'fire', and a name with no dot is kept whole.
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

EffectBrowserPanel::EffectBrowserPanel(const widgets::Rect& rect) : Widget(rect), Container(rect, "pastebk.pcx")
{
    const int32_t w = rect.Width(), h = rect.Height();
    const int32_t by = (h - kButtonSide) / 2;
    AddChild(new widgets::ImageButton({6, by, 6 + kButtonSide, by + kButtonSide}, "leftu.img", "leftd.img", nullptr,
                                      nullptr, kCmdPreviousEffects, "Previous effects"));
    AddChild(new widgets::ImageButton({w - 6 - kButtonSide, by, w - 6, by + kButtonSide}, "rightu.img", "rightd.img",
                                      nullptr, nullptr, kCmdNextEffects, "Next effects"));
    // The width between the buttons, plus 3 for the missing gap after the last place, is divided
    // by the pitch. A 500-pixel panel gives (500 − 52 + 3) / 47 = 9 places, capped at
    // kEffectsPerPage.
    browser.slotCount = std::clamp((w - 2 * (kButtonSide + 12) + 3) / kPitch, 0, kEffectsPerPage);
    ShowPage();
}

EffectBrowserPanel::~EffectBrowserPanel() { ReleaseEffectBrowser(&browser); }

int EffectBrowserPanel::FirstShown() const { return browser.first; }
int EffectBrowserPanel::SlotCount() const { return browser.slotCount; }

void EffectBrowserPanel::ShowPage()
{
    ShowEffectPage(&browser, EffectFiles(), browser.first);
    // The new grid is centred and kept at least one pixel wide when no place fits, where gridW
    // would be −3.
    if (grid_)
        DestroyChild(grid_);
    const int32_t places = browser.slotCount;
    const int32_t gridW = places * kPitch - 3;
    const int32_t left = (rect_.Width() - gridW) / 2, top = (rect_.Height() - kCell) / 2;
    grid_ = new widgets::ThumbnailGrid({left, top, left + std::max(gridW, 1), top + kCell}, kCell);
    grid_->SetId(kGridId);
    // Thumbnails stop at the first slot without a path.
    for (int i = 0; i < places && !browser.slots[i].path.empty(); ++i) {
        const std::string name = EffectName(browser.slots[i].path);
        grid_->Add(ShownThumbnail(browser.slots[i].thumbnail), name.c_str());
        if (browser.slots[i].path == chosen)
            grid_->SetSelected(i);
    }
    AddChild(grid_);
    Invalidate();
}

int EffectBrowserPanel::Command(int code, int param)
{
    if (code == kCmdPreviousEffects || code == kCmdNextEffects) {
        const std::vector<std::string> files = EffectFiles();
        const int moved = code == kCmdPreviousEffects ? PreviousEffectPage(&browser, files)
                                                      : NextEffectPage(&browser, files);
        if (moved)
            ShowPage();
        // Paging commands are taken even when the page cannot move.
        return 1;
    }
    return Container::Command(code, param);
}

int EffectBrowserPanel::Notify(int id, int event, int value)
{
    if (id == kGridId && event == widgets::kEventChanged) {
        ChooseEffect(value);
        return 1;
    }
    return Container::Notify(id, event, value);
}

int EffectBrowserPanel::ChooseEffect(int slot)
{
    // On any failure, including a strip that SetStampPicture refuses, 0 is returned and the chosen
    // path stays as it was.
    if (slot < 0 || slot >= browser.slotCount || !browser.slots[slot].strip)
        return 0;
    const EffectPageSlot& s = browser.slots[slot];
    if (!paint::SetStampPicture(s.strip, EffectFrameCount(s.strip)))
        return 0;
    chosen = s.path;
    g_tutorialHooks.stampImage(s.path.c_str());
    if (grid_)
        grid_->SetSelected(slot);
    // The magic wand takes the stamp: chosen through its tool command (cursor, panel, recording), or,
    // already the tool, with its spacing made for the new stamp.
    if (paint::CurrentTool() == paint::kToolStamp)
        paint::RefreshTip();
    else
        DispatchCommand(paint::kCmdStamp, 0);
    return 1;
}

void SetEffectFolder(const std::string& f) { folder = f; }

const std::string& ChosenEffect() { return chosen; }

}  // namespace app
