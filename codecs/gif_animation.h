// Animated GIF files built from single pictures: each picture is coded by EncodeGif (image_coders.h,
// the platform's GIF encoder) with its own palette, and the frames are joined into one file that
// loops forever, each frame with its own colour table and display time.
#pragma once
#include <cstdint>
#include <vector>

#include "codecs/image_coders.h"

struct GifAnimationFrame {
    Bytes picture;       // a GIF file of one picture, as EncodeGif writes it
    uint16_t delay = 0;  // hundredths of a second the frame shows
};

// The frames as one animated GIF of width × height (every picture must be exactly that size).  false
// for no frames, a picture that is not a one-picture GIF of that size, or a damaged one.
bool JoinGifAnimation(const std::vector<GifAnimationFrame>& frames, int32_t width, int32_t height, Bytes* out);
