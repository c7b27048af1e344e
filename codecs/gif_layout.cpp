/*
 * Lays the first picture of a GIF onto its logical screen. ScreenFor widens a screen too small to
 * reach the frame. GifRowOrder lists picture rows in the order the file stores them, so each
 * decoded row can be placed. PaintGifFrame turns the frame's palette indices into a 24- or 32-bit
 * bitmap of that screen.
 */
#include "codecs/gif_layout.h"

#include <algorithm>

GifScreen ScreenFor(int32_t screenWidth, int32_t screenHeight, const GifFrame& frame)
{
    // Sums are taken in 64 bits so left + width cannot overflow, and a side past kMaxBitmapSide
    // becomes kMaxBitmapSide + 1 so a later size check refuses it. A 100 × 80 screen with a frame
    // at left 10, width 120 becomes 130 wide.
    return GifScreen{std::max<int64_t>(screenWidth, int64_t{frame.left} + frame.width) > kMaxBitmapSide
                         ? kMaxBitmapSide + 1
                         : std::max(screenWidth, frame.left + frame.width),
                     std::max<int64_t>(screenHeight, int64_t{frame.top} + frame.height) > kMaxBitmapSide
                         ? kMaxBitmapSide + 1
                         : std::max(screenHeight, frame.top + frame.height)};
}

std::vector<int32_t> GifRowOrder(int32_t height, bool interlace)
{
    std::vector<int32_t> rows;
    rows.reserve(size_t(height > 0 ? height : 0));
    if (!interlace) {
        for (int32_t y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // For height 10 the interlaced order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    const int32_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int32_t y = start[pass]; y < height; y += step[pass])
            rows.push_back(y);
    return rows;
}

Bitmap* PaintGifFrame(const GifScreen& screen, const GifFrame& frame, const uint8_t* indices,
                      const uint32_t* palette, int transparent, uint32_t background)
{
    const bool covers = frame.left == 0 && frame.top == 0 && frame.width >= screen.width &&
                        frame.height >= screen.height;
    bool clear = false;
    // 32 bits are needed only when something shows through: the frame leaves part of the screen
    // uncovered or uses the transparent index.
    if (transparent >= 0) {
        clear = !covers;
        for (size_t i = 0, n = size_t(frame.width) * size_t(frame.height); !clear && i < n; ++i)
            clear = indices[i] == transparent;
    }
    Bitmap* out = NewPic(screen.width, screen.height, clear ? 32 : 24);
    if (!out)
        return nullptr;
    const int bytes = clear ? 4 : 3;
    auto put = [&](uint8_t* px, uint32_t rgb, uint8_t alpha) {
        px[0] = uint8_t(rgb);
        px[1] = uint8_t(rgb >> 8);
        px[2] = uint8_t(rgb >> 16);
        if (clear)
            px[3] = alpha;
    };
    for (int32_t y = 0; y < screen.height; ++y) {
        uint8_t* row = PicRow(out, y);
        for (int32_t x = 0; x < screen.width; ++x) {
            const int32_t fx = x - frame.left, fy = y - frame.top;
            uint8_t* px = row + size_t(x) * bytes;
            if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) {
                // Outside the frame the pixel is transparent black when there is a transparent
                // index, and otherwise the opaque background colour.
                put(px, transparent >= 0 ? 0 : background, transparent >= 0 ? 0 : 255);
                continue;
            }
            const uint8_t index = indices[size_t(fy) * size_t(frame.width) + size_t(fx)];
            put(px, palette[index], index == transparent ? 0 : 255);
        }
    }
    return out;
}
