// Timelapses: a lesson rendered into an animated GIF, frame by frame as it paints.
//
// The lesson plays at full speed on a paper of its own (the current document is left alone); after
// every few strokes the picture is taken, cropped and scaled to the animation's size, reduced to its
// own palette of at most 256 colours (the octree of the frame's colours, each pixel its nearest
// colour, no dithering so that still areas do not shimmer from frame to frame) and coded by the
// platform's GIF encoder.  The last frame is held; optionally the finished picture comes first.
#pragma once
#include <cstdint>
#include <string>

#include "codecs/image_coders.h"
#include "document/rect.h"
#include "raster/bitmap.h"

namespace tutor {

constexpr int kTimelapseMaxFrames = 2000;
constexpr int32_t kTimelapseDefaultWidth = 600;
constexpr int32_t kTimelapseMaxWidth = 4096;

struct TimelapseOptions {
    int frames = 0;           // frames of the painting itself; 0: from strokesPerFrame, else 60
    int strokesPerFrame = 0;  // strokes between two frames (the alternative to frames)
    int32_t width = 0;        // 0: the picture's (or crop's) width, at most 600
    int fps = 10;             // 1..100
    int holdMillis = 2000;    // how long the finished picture stays at the end
    bool finalFirst = false;  // the finished picture also opens the animation (held as long)
    bool crop = false;
    Rect cropRect;            // picture pixels; clamped to the picture
};

// Checks the options against a picture of w × h; an empty string when they are usable, else the
// reason (a crop outside the picture, sizes and rates out of range ...).
std::string CheckTimelapse(const TimelapseOptions& options, int32_t w, int32_t h);

// Renders the lesson into the GIF file (replaced only once completely written).  The painting
// engine must be behind the player (paint_link.h) for brush strokes to show.  0 with the reason in
// *error.
int RenderTimelapse(const char* lessonPath, const char* gifPath, const TimelapseOptions& options, std::string* error);

// A 24-bit picture reduced to its own palette as every frame is: false when memory runs out.
bool ReduceFrame(const Bitmap* picture, IndexedPicture* out);

}  // namespace tutor
