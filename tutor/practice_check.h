// Checking a learner's stroke against the teacher's.
//
// Both paths are resampled at equal steps of arc length, so how fast either was drawn does not
// matter, only where it went.  Four things are measured:
//   - distance, both ways: how far the teacher's samples lie from the learner's path and the
//     learner's samples from the teacher's.  One way alone lets a stroke that stops early (every
//     learner sample lies on the teacher's path) or one that wanders off (every teacher sample is
//     covered) through;
//   - direction: the heading of the two paths at the same share of their length.  A stroke drawn
//     backwards covers the same pixels and only this catches it;
//   - length: a stroke that stops early, overshoots or scribbles back and forth;
//   - pressure, when both strokes were drawn with a stylus: the profile along the path.
// Every tolerance grows with the width of the brush (a broad brush is hard to place to the pixel
// and forgives more) and with the strictness the learner chose.  A stroke shorter than its own
// brush width is a dab: only its place counts.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tutor/practice_strokes.h"

namespace tutor {

enum class Strictness : int { Relaxed = 0, Normal = 1, Exact = 2 };

const char* StrictnessName(Strictness s);   // "relaxed", "normal", "exact"
// False for any other word.
bool ParseStrictness(const std::string& word, Strictness* s);

struct StrokeCheck {
    // A learner's stroke of one point where the teacher drew more than a dab: a click, not an
    // attempt.  It is neither a pass nor a miss.
    bool ignored = false;
    bool pass = false;
    double tolerance = 0;        // pixels, for this brush width and strictness
    double teacherToLearner = 0; // mean distance of the teacher's samples from the learner's path
    double learnerToTeacher = 0; // mean distance of the learner's samples from the teacher's path
    double worst = 0;            // the largest distance either way
    double direction = 1;        // mean cosine between the two headings (1 alike, -1 reversed)
    double lengthRatio = 1;      // learner's length over the teacher's
    double pressure = -1;        // mean difference of the pressure profiles 0..1; -1 not compared
    bool distanceOk = true, directionOk = true, lengthOk = true, pressureOk = true;
    // The parts of the teacher's path the learner missed, as shares of its length from the start
    // (0..1, in order, not overlapping): where the hint brightens the ghost.
    std::vector<std::pair<double, double>> missed;
};

// teacher and learner in the same coordinates (document pixels); brushWidth the width of the
// teacher's mark (StrokeWidth).  Pressure counts only when both strokes carry a stylus's.
StrokeCheck CheckStroke(const std::vector<StrokePoint>& teacher, bool teacherStylus,
                        const std::vector<StrokePoint>& learner, bool learnerStylus, double brushWidth,
                        Strictness strictness);

// One line for the learner on what went wrong ("Too short: keep going to the end of the stroke.");
// empty for a pass.
std::string MissReason(const StrokeCheck& check);

}  // namespace tutor
