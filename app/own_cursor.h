// The cursor the program draws itself over the canvas when "CURSOR ON" is set: the tool's own cursor
// picture and, for the tools that paint with a tip, the outline of the tip as large as it paints on
// the screen (the brush size times the view's zoom, with its roundness and angle), a dark line between
// two light ones so that it shows on every colour.
#pragma once
#include "platform/geometry.h"
#include "raster/bitmap.h"

namespace app {

struct OwnCursorPicture {
    Bitmap* image = nullptr;    // 32 bits with alpha; the caller owns it
    platform::Point hotSpot;    // where the pointer is: the tip's centre, the tool picture's hotspot
};

// Outlines smaller than this on the screen are left out: the tool picture alone shows a fine tip.
constexpr double kSmallestOutline = 4.0;
// Larger outlines are drawn at this size: the pointer never carries a picture larger than a screen.
constexpr double kLargestOutline = 2048.0;

// tool: the tool's cursor picture with its hotspot (null for none); tipWidth, tipHeight: the tip on
// the screen in pixels; angle: the tip's turn in degrees.  Empty (no image) when there is neither a
// picture nor an outline, or memory runs out.
OwnCursorPicture MakeOwnCursor(const Bitmap* tool, platform::Point toolHot, double tipWidth, double tipHeight,
                               double angle);

}  // namespace app
