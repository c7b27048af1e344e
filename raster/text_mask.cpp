/*
 * Reads a white-on-black drawing of text as coverage and writes it into a destination. EachCovered
 * clips the shrunk drawing to the destination and, for each covered pixel, averages the matching
 * block of drawing pixels through BlockCoverage; the public functions supply the writer. ToPicture
 * writes a colour with alpha into a 32-bit picture, optionally thresholded, and TextToALPHA2
 * writes only coverage bytes into a mask. Destination pixels are overwritten, not blended.
 */
#include "raster/text_mask.h"

#include <algorithm>

namespace {

bool Drawing(const Bitmap* drawn)
{
    return drawn && drawn->bits && (drawn->bitsPerPixel == 24 || drawn->bitsPerPixel == 32) && drawn->width > 0 &&
           drawn->height > 0;
}

// Brightest channel of a drawing pixel.
inline int32_t Grey(const uint8_t* p) { return std::max({p[0], p[1], p[2]}); }

// Mean brightness of the scale × scale block whose top-left drawing pixel is (sx, sy); the parts of
// the block beyond the drawing count as black.
int32_t BlockCoverage(const Bitmap* drawn, int32_t sx, int32_t sy, int32_t scale)
{
    // Bytes per drawing pixel, 3 or 4, as Drawing allows only those depths.
    const int32_t bytes = drawn->bitsPerPixel / 8;
    const int32_t right = std::min(sx + scale, drawn->width), bottom = std::min(sy + scale, drawn->height);
    int32_t sum = 0;
    for (int32_t y = sy; y < bottom; ++y) {
        const uint8_t* p = PicPixel(drawn, sx, y);
        for (int32_t x = sx; x < right; ++x, p += bytes)
            sum += Grey(p);
    }
    // Partial blocks at the edge still divide by the full block area: with scale 4, a block with
    // only 2 × 4 white pixels inside the drawing gives 2040 / 16 = 127.
    return sum / (scale * scale);
}

// Walks the destination pixels a drawing at (x, y) covers once shrunk by scale, clipped to the
// destination's w × h, handing each its coverage 0..255 before opacity.
template <typename Put>
void EachCovered(int32_t w, int32_t h, int32_t x, int32_t y, const Bitmap* drawn, int32_t scale, Put put)
{
    // The shrunk size rounds up: width 10 at scale 4 covers 3 destination pixels.
    const int32_t cw = (drawn->width + scale - 1) / scale, ch = (drawn->height + scale - 1) / scale;
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    // Computed in 64 bits so a position near the int32 limit cannot overflow.
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + cw, w));
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + ch, h));
    for (int32_t dy = top; dy < bottom; ++dy)
        for (int32_t dx = left; dx < right; ++dx)
            put(dx, dy, BlockCoverage(drawn, (dx - x) * scale, (dy - y) * scale, scale));
}

int ToPicture(Bitmap* rgba, int32_t x, int32_t y, const Bitmap* drawn, Colour colour, int32_t opacity, int32_t scale,
              bool hard)
{
    if (!rgba || !rgba->bits || rgba->bitsPerPixel != 32 || !Drawing(drawn))
        return 0;
    opacity = std::clamp(opacity, 0, 255);
    EachCovered(rgba->width, rgba->height, x, y, drawn, scale, [&](int32_t dx, int32_t dy, int32_t c) {
        if (hard)
            c = c >= 128 ? 255 : 0;
        uint8_t* p = PicPixel(rgba, dx, dy);
        p[0] = static_cast<uint8_t>(colour);
        p[1] = static_cast<uint8_t>(colour >> 8);
        p[2] = static_cast<uint8_t>(colour >> 16);
        // Rounded product: coverage 255 at opacity 128 gives (32640 + 127) / 255 = 128.
        p[3] = static_cast<uint8_t>((c * opacity + 127) / 255);
    });
    return 1;
}

}  // namespace

int TextToALPHA(Bitmap* rgba, int32_t x, int32_t y, const Bitmap* drawn, Colour colour, int32_t opacity)
{
    // Scale 1 maps each drawing pixel to one destination pixel.
    return ToPicture(rgba, x, y, drawn, colour, opacity, 1, true);
}

int TextToALPHAAntiA(Bitmap* rgba, int32_t x, int32_t y, const Bitmap* drawn, Colour colour, int32_t opacity)
{
    return ToPicture(rgba, x, y, drawn, colour, opacity, kTextOversample, false);
}

int TextToALPHA2(AlphaMask* mask, int32_t x, int32_t y, const Bitmap* drawn, int32_t scale, int32_t opacity)
{
    // Scale is checked only here, since ToPicture is only ever given 1 or kTextOversample.
    if (!mask || !Drawing(drawn) || scale < 1 || scale > 16)
        return 0;
    opacity = std::clamp(opacity, 0, 255);
    EachCovered(AlphaMaskWidth(mask), AlphaMaskHeight(mask), x, y, drawn, scale,
                [&](int32_t dx, int32_t dy, int32_t c) {
                    // Only the mask's coverage byte is written; its colour stays as it was.
                    AlphaMaskRow(mask, dy)[dx] = static_cast<uint8_t>((c * opacity + 127) / 255);
                });
    return 1;
}
