/*
 * Loads effect strips, counts their frames, and builds 40 × 40 thumbnails of their first frames.
 * It also fills the browser's slots one page at a time. ShowEffectPage first releases every slot
 * and then loads each strip and thumbnail on the page. The paging functions compute a new first
 * index and show the page again only when that index changed.
 */
#include "select/effect_strips.h"

#include <algorithm>

#include "raster/bmp_file.h"
#include "raster/stretch.h"

Bitmap* LoadEffectStrip(const char* path)
{
    Bitmap* b = path ? GetICALPHAFile(path) : nullptr;
    // A strip must be 32-bit and at least as wide as it is tall; anything else is freed and
    // refused.
    if (b && (b->height <= 0 || b->width < b->height || b->bitsPerPixel != 32)) {
        DeletePic(b);
        return nullptr;
    }
    return b;
}

// The frame count truncates: a 130 × 40 strip gives 3 frames, and its last 10 columns are ignored.
int EffectFrameCount(const Bitmap* strip) { return strip && strip->height > 0 ? strip->width / strip->height : 0; }

Bitmap* EffectThumbnail(const Bitmap* strip)
{
    if (EffectFrameCount(strip) < 1)
        return nullptr;
    Bitmap* t = NewRGBAPic(kEffectThumbSide, kEffectThumbSide);
    if (t && !BlockStretch(t, 0, 0, kEffectThumbSide, kEffectThumbSide, strip, 0, 0, strip->height, strip->height)) {
        DeletePic(t);
        t = nullptr;
    }
    return t;
}

void ReleaseEffectBrowser(EffectBrowser* browser)
{
    for (EffectPageSlot& s : browser->slots) {
        DeletePic(s.strip);
        DeletePic(s.thumbnail);
        // Resetting the slot clears its path and pointers, so the slot reads as empty afterwards.
        s = EffectPageSlot{};
    }
}

namespace {

// The effects a page holds: ten, or as many as the panel has places when it has fewer, so that
// paging never steps over effects that no place showed.
int PageSize(const EffectBrowser* browser)
{
    return browser->slotCount > 0 && browser->slotCount < kEffectsPerPage ? browser->slotCount : kEffectsPerPage;
}

}  // namespace

void ShowEffectPage(EffectBrowser* browser, const std::vector<std::string>& files, int first)
{
    ReleaseEffectBrowser(browser);
    browser->first = std::max(first, 0);
    // Only places 0 through 10 are filled, whatever slotCount holds.
    const int places = std::clamp(browser->slotCount, 0, kEffectsPerPage);
    int slot = 0;
    for (size_t i = 0; i < files.size() && slot < places; ++i) {
        const int index = static_cast<int>(i);
        if (index < browser->first || index >= browser->first + PageSize(browser))
            continue;
        EffectPageSlot& s = browser->slots[slot++];
        s.path = files[i];
        s.strip = LoadEffectStrip(files[i].c_str());
        s.thumbnail = EffectThumbnail(s.strip);
        // A strip without a thumbnail is dropped, so the slot keeps its path but has a null strip.
        if (!s.thumbnail) {
            DeletePic(s.strip);
            s.strip = nullptr;
        }
    }
}

int PreviousEffectPage(EffectBrowser* browser, const std::vector<std::string>& files)
{
    const int first = std::max(browser->first - PageSize(browser), 0);
    if (first == browser->first)
        return 0;
    ShowEffectPage(browser, files, first);
    return 1;
}

int NextEffectPage(EffectBrowser* browser, const std::vector<std::string>& files)
{
    const int n = static_cast<int>(files.size()), page = PageSize(browser);
    // Take a page of 10. With 25 files, first 0 moves to 10 because 20 < 25. From 10 it moves to
    // 15, the page that ends with the last file. From 15 it stays at 15, so the call returns 0.
    // With 5 files, n − page is −5, which the next line raises to 0.
    int first = browser->first + 2 * page < n ? browser->first + page : n - page;
    first = std::max(first, 0);
    if (first == browser->first)
        return 0;
    ShowEffectPage(browser, files, first);
    return 1;
}
