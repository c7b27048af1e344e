// Magic effects: strips of square frames in "magic\*.mgc" that the picture stamp prints one frame per
// dab, and the browser that shows them a page at a time as 40 × 40 thumbnails.
//
// A strip of W × H holds W / H frames of H × H side by side; its pixels carry alpha (a strip without
// alpha is opaque).  The browser keeps the index of the first effect shown and one slot per
// thumbnail place (at most 10 a page); a file that cannot be read leaves its slot empty.  Choosing a
// slot hands its strip to the painting engine as the stamp, which scales it to the brush size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap.h"

constexpr int kEffectsPerPage = 10;
constexpr int32_t kEffectThumbSide = 40;

struct EffectPageSlot {
    std::string path;       // empty: nothing in this place
    Bitmap* strip;          // RGBA, null when the file could not be read
    Bitmap* thumbnail;      // RGBA 40 × 40 of the first frame, null with strip
};

struct EffectBrowser {
    int first = 0;          // index of the first effect on the page
    int slotCount = 0;      // places the panel has room for (at most kEffectsPerPage)
    EffectPageSlot slots[kEffectsPerPage] = {};
};

// A strip from a file as a new RGBA picture; null when the file cannot be read or is no strip (its
// height is not positive or it is narrower than one frame).
Bitmap* LoadEffectStrip(const char* path);
// The first frame of a strip stretched to 40 × 40 (new RGBA picture); null on failure.
Bitmap* EffectThumbnail(const Bitmap* strip);
int EffectFrameCount(const Bitmap* strip);

// A page holds ten effects, or as many as there are places when fewer fit the panel.
//
// Fills the slots from the files (in the order given) whose index lies on the page from first, while
// slots remain; earlier contents are released.
void ShowEffectPage(EffectBrowser* browser, const std::vector<std::string>& files, int first);
// first − a page, at least 0; 1 when the page changed (and was shown again).
int PreviousEffectPage(EffectBrowser* browser, const std::vector<std::string>& files);
// first + a page while a whole page follows, else the page that ends with the last file; 1 when the
// page changed.
int NextEffectPage(EffectBrowser* browser, const std::vector<std::string>& files);
void ReleaseEffectBrowser(EffectBrowser* browser);
