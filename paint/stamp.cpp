/*
 * Holds the stamp strip, a copy scaled for the brush size, and the index of the next frame to
 * print. SetStampPicture replaces the strip and scales it. ScaleStamp rebuilds the scaled copy
 * only when the size changes. Each StampRoutine dab prints one frame and advances to the next,
 * wrapping to 0. ReleaseStamp and DropScaled free the copies.
 */
#include "paint/stamp.h"

#include <algorithm>
#include <cmath>

#include "document/selection.h"
#include "document/tutorial_hooks.h"
#include "paint/dab_area.h"
#include "paint/stroke.h"
#include "raster/pic_copy.h"
#include "raster/stretch.h"

namespace paint {
namespace {

Bitmap* g_strip = nullptr;    // the chosen stamp, as chosen
Bitmap* g_scaled = nullptr;   // scaled for the brush size
int g_frames = 0;
int32_t g_side = 0;           // scaled frame side
double g_scaledFor = -1.0;
uint16_t g_frame = 0;

void DropScaled()
{
    DeletePic(g_scaled);
    g_scaled = nullptr;
    g_side = 0;
    g_scaledFor = -1.0;
}

// The printing blend of a stamp pixel (colour s, alpha a) into a layer pixel.
void PrintPixel(uint8_t* d, int bytes, const uint8_t* s, int a)
{
    // For 24-bit pixels, full alpha copies the colour; otherwise each channel moves a/255 of the
    // way to the stamp.
    if (bytes == 3) {
        if (a >= 255) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            return;
        }
        for (int c = 0; c < 3; ++c)
            d[c] = static_cast<uint8_t>(d[c] + (s[c] - d[c]) * a / 255);
        return;
    }
    // For 32-bit pixels this is the over blend with everything scaled by 255, so total is 255
    // times the resulting alpha. Example: ad 255 and a 128 give total 65025, so d[3] stays 255 and
    // each channel takes 127 parts of old colour to 128 of stamp.
    const int ad = d[3];
    const int total = (ad + a) * 255 - ad * a;
    if (total == 0)
        return;
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>((d[c] * (ad * 255 - ad * a) + a * s[c] * 255) / total);
    d[3] = static_cast<uint8_t>(std::min(255, total / 255));
}

}  // namespace

int SetStampPicture(const Bitmap* strip, int frames)
{
    DeletePic(g_strip);
    g_strip = nullptr;
    g_frames = 0;
    g_frame = 0;
    DropScaled();
    // Everything is cleared first, so any failure below leaves no stamp.
    if (!strip || strip->height <= 0 || (strip->bitsPerPixel != 24 && strip->bitsPerPixel != 32)) {
        g_tutorialHooks.sourceBitmap(nullptr);
        return 0;
    }
    // Square frames side by side unless the caller says how many there are.
    const int n = frames > 0 ? frames : strip->width / strip->height;
    if (n <= 0 || strip->width / n <= 0) {
        g_tutorialHooks.sourceBitmap(nullptr);
        return 0;
    }
    g_strip = CreateAlphaDIBFromBmp(strip);
    if (!g_strip)
        return 0;
    g_frames = n;
    g_tutorialHooks.sourceBitmap(strip);
    ScaleStamp(g_dab.sliderSize);
    return 1;
}

const Bitmap* StampPicture() { return g_strip; }
int StampFrames() { return g_frames; }
int StampFrame() { return g_frame; }
int32_t ScaledStampWidth() { return g_side; }

int32_t ScaleStamp(double size)
{
    if (!g_strip)
        return 0;
    // Asking again for the same size returns the cached width.
    if (g_scaled && size == g_scaledFor)
        return g_side;
    DropScaled();
    const int32_t frameW = g_strip->width / g_frames, frameH = g_strip->height;
    const double s = std::round(std::clamp(size, 0.0, 1000.0));
    // The frame height scales linearly with the clamped, rounded size. Size 32 keeps a 100-high
    // frame at 100, and size 0 gives lround(500/37) = 14. The width follows the frame's aspect
    // ratio.
    const int32_t h = static_cast<int32_t>(std::lround((s + 5.0) * frameH / 37.0));
    const int32_t w = static_cast<int32_t>(static_cast<int64_t>(frameW) * h / frameH);
    if (h <= 0 || w <= 0 || static_cast<int64_t>(w) * g_frames > kMaxBitmapSide)
        return 0;
    Bitmap* scaled = NewRGBAPic(w * g_frames, h);
    if (!scaled)
        return 0;
    // frame by frame, so that no frame lends its edge to its neighbour
    for (int f = 0; f < g_frames; ++f)
        BlockStretch(scaled, f * w, 0, w, h, g_strip, f * frameW, 0, frameW, frameH);
    g_scaled = scaled;
    g_side = w;
    g_scaledFor = size;
    return g_side;
}

void StampRoutine(Document* doc, Layer* layer, double x, double y)
{
    g_dab.dabReady = 0;
    if (!g_scaled || g_side <= 0)
        return;
    const int32_t w = g_side, h = g_scaled->height;
    const int32_t frame = g_frame;
    // The index advances before printing, so three frames 10 wide print 0, 1, 2, 0: from frame 2,
    // (2 + 2) × 10 exceeds the 30-wide strip.
    g_frame = static_cast<uint16_t>((frame + 2) * w > g_scaled->width ? 0 : frame + 1);
    DabArea a;
    if (!PlaceDab(doc, layer, std::floor(x), std::floor(y), w, h, false, &a))
        return;
    const int bytes = a.pixels->bitsPerPixel / 8;
    for (int32_t py = a.y0; py < a.y1; ++py) {
        // Stamp pixels are 4 bytes each. The source column is offset by where the clipped area
        // starts inside the dab. Fully transparent or unselected pixels are left untouched.
        const uint8_t* src = PicPixel(g_scaled, frame * w + (a.x0 - a.lx), py - a.ly);
        uint8_t* dst = PicPixel(a.pixels, a.x0, py);
        for (int32_t px = a.x0; px < a.x1; ++px, src += 4, dst += bytes) {
            if (src[3] == 0 || !(a.selection ? PointSelected(doc, a.originX + px, a.originY + py) : true))
                continue;
            PrintPixel(dst, bytes, src, src[3]);
        }
    }
}

void ReleaseStamp()
{
    DeletePic(g_strip);
    g_strip = nullptr;
    g_frames = 0;
    g_frame = 0;
    DropScaled();
}

}  // namespace paint
