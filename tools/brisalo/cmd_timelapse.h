// brisalo timelapse LESSON.tur OUT.gif [--frames N] [--width W] [--fps F] [--speed S] [--hold SECONDS]
//                  [--final-first] [--crop X,Y,W,H]
// The lesson played headless into an animated GIF: N frames from the blank paper to the finished
// picture (or one every S strokes), W pixels wide (the picture's width up to 600 by default), F
// frames a second (10), the last frame held SECONDS (2), the finished picture first when asked, and
// only the part X,Y,W,H of the picture when cropped.
#pragma once
#include <cstdio>

int TimelapseCommand(int argc, const char* const* argv, std::FILE* err);
