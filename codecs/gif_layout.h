// Where the first picture of a GIF lies on its logical screen, the order its rows are stored in, and
// the bitmap both make.  Shared by the GIF coders of both backends.
#pragma once
#include <cstdint>
#include <vector>

#include "raster/bitmap.h"

struct GifFrame {
    int32_t left, top, width, height;
};
struct GifScreen {
    int32_t width, height;
};

// The logical screen, grown to hold the frame when a writer declared it too small (or not at all).
GifScreen ScreenFor(int32_t screenWidth, int32_t screenHeight, const GifFrame& frame);

// Picture rows in the order the file stores them: top to bottom, or in the four interlace passes
// (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1).
std::vector<int32_t> GifRowOrder(int32_t height, bool interlace);

// The screen with the frame's indices (rows top-down, frame.width bytes each) laid through the
// 256-entry palette (0x00RRGGBB).  Where the frame does not reach the screen shows the background
// colour, or is transparent when the frame has a transparent index; pixels of that index are
// transparent.  32 bits when anything is transparent, else 24; null when memory runs out.
Bitmap* PaintGifFrame(const GifScreen& screen, const GifFrame& frame, const uint8_t* indices,
                      const uint32_t* palette, int transparent, uint32_t background);
