/*
 * Keeps the blur and sharpen scratch picture and the wet buffer in file-level state, sized to the
 * current dab tip. PrepareToolBuffers remakes them for a tool, and WetBuffer hands out whichever
 * buffer SetWetBuffer last chose, the tool's own by default.
 */
#include "paint/tool_buffers.h"

#include "paint/stroke.h"
#include "paint/tool_ids.h"

namespace paint {
namespace {

Bitmap* g_scratch = nullptr;
std::vector<uint8_t> g_ownWet;
std::vector<uint8_t>* g_wet = &g_ownWet;

}  // namespace

void PrepareToolBuffers(int32_t tool)
{
    const int32_t w = g_dab.tipWidth, h = g_dab.tipHeight;
    // The scratch picture is replaced only when its size differs from the tip's, so a head of the
    // same size keeps it.
    if ((tool == kToolBlur || tool == kToolSharpen) && w > 0 && h > 0 &&
        (!g_scratch || g_scratch->width != w || g_scratch->height != h)) {
        DeletePic(g_scratch);
        g_scratch = NewRGBAPic(w, h);   // null when memory runs out: the dab then lays nothing
    }
    // assign zeroes every byte (4 per cell), so the carried paint starts empty on each
    // preparation.
    if ((tool == kToolBlur || tool == kToolWatercolour || tool == kToolBigWet) && w > 0 && h > 0)
        g_ownWet.assign(static_cast<size_t>(w) * h * 4, 0);
}

Bitmap* ScratchPicture() { return g_scratch; }

std::vector<uint8_t>& WetBuffer() { return *g_wet; }

void SetWetBuffer(std::vector<uint8_t>* buffer) { g_wet = buffer ? buffer : &g_ownWet; }

void ReleaseToolBuffers()
{
    DeletePic(g_scratch);
    g_scratch = nullptr;
    g_ownWet.clear();
    g_wet = &g_ownWet;
}

}  // namespace paint
