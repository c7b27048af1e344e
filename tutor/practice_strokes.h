// The strokes of a lesson: every press-to-release of the left button in its pointer records, with the
// path as the teacher drew it and the settings in force while it was drawn (tool, brush size,
// colour, paper, stylus pressure).
//
// Practice mode shows these strokes as ghosts and checks the learner's strokes against them; the
// timeline of the tutorial box can count and seek by the same list.  Strokes are numbered from 1 in
// the order of their presses, as the player counts them (PlayedStrokes), so stroke n here is the
// n-th press the player replays.  The settings are followed the way the player applies them: a
// brush size record of 32 or more is skipped, a preset sets the size rounded from its first value,
// a tool command that selects no live tool is read as an identifier of the older tool table.
// Positions stay in the canvas view's own coordinates, as recorded; whoever draws or compares them
// maps them through the view the lesson plays in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tutor {

struct StrokePoint {
    int32_t x = 0, y = 0;
    int pressure = 255;   // 0..255; 255 wherever the stylus was not in use
};

struct LessonStroke {
    uint32_t number = 0;        // 1 for the lesson's first press
    uint32_t pressOffset = 0;   // chain offset of the press record
    // Chain offset of the first record after the stroke (the one after the release); 0 when the
    // chain ends before the button comes up.
    uint32_t endOffset = 0;
    std::vector<StrokePoint> points;
    int32_t tool = 0;           // tool identifier (live or of the older table); 0 when none was set
    bool freeHand = true;       // false while a shape mode (line, rectangle ...) reads the drag
    double size = 0;            // brush size as the tool settings keep it; 0 when the lesson set none
    uint32_t colour = 0;        // foreground colour value (blue in the low byte)
    std::string paper;          // paper texture name; empty when the lesson chose none
    bool stylus = false;        // pressure came from a stylus during the stroke
    // A free-hand stroke of a tool that paints along its path: the learner can paint it.  Presses of
    // fills, selections, the eyedropper, the hand, text and shapes are played, never practised.  In a
    // lesson whose teacher marked places with "practice here" captions, only the strokes that follow
    // such a caption (up to the next caption without the mark) are the learner's.
    bool practicable = false;
};

// Every stroke of a lesson chain (current or older format), in order.  A chain without pointer
// records gives none.
std::vector<LessonStroke> ExtractStrokes(unsigned char* chain);

// The width in pixels of the mark a stroke of this tool and size leaves (the diameter of the tip
// the painting engine selects for it); never below 1.
double StrokeWidth(double size);

// Length of the path in pixels.
double PathLength(const std::vector<StrokePoint>& points);

}  // namespace tutor
