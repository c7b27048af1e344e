// Scaled replay: a lesson recorded on one paper size played onto a picture of another.
//
// Rather than teaching the player a second way of playing, the lesson is rewritten for the picture
// it is to be played on: pointer positions, the source point, crops and picture sizes scaled by the
// ratio of the two widths and of the two heights; brush sizes (and a preset's size) by the mean of
// the two ratios; placed pictures and selection masks moved and resampled to their scaled size.  The
// rewritten chain then plays through the ordinary player, headless, in the program and in
// timelapses alike.  A brush size the player applies (below 32) stays below 32, so a scaled stroke
// never loses its size to the player's limit.
#pragma once
#include <cstdint>
#include <string>

namespace tutor {

// Ratios further apart than this are refused: the picture would keep nothing of the lesson's strokes
// (or the lesson's positions would no longer fit a pointer record).
constexpr double kMaxScaleRatio = 32.0;

// Checks a scaling from a lesson paper of w0 × h0 to a picture of w1 × h1; empty when it can be
// done, else the reason.
std::string CheckScaling(int32_t w0, int32_t h0, int32_t w1, int32_t h1);

// A new chain (the caller frees it with PT_FreeBlockLink): the lesson rewritten for a picture of
// w × h.  Null with the reason in *error when the scaling is refused or memory runs out.
unsigned char* ScaleLesson(unsigned char* chain, int32_t w, int32_t h, std::string* error);

}  // namespace tutor
