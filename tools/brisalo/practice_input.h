// The learner's strokes that "brisalo practice" checks, read from a JSON file:
//   [[[x, y], [x, y], ...], ...]      or      {"strokes": [[[x, y, pressure], ...], ...]}
// one array of points per stroke, in the order they were painted, positions in the canvas view's
// own coordinates as a lesson records them (a 1:1 view at the canvas origin: picture pixels).  A
// point with a third number, the stylus pressure 0..255, makes its stroke a stylus stroke.
#pragma once
#include <string>
#include <vector>

#include "tutor/practice_strokes.h"

namespace brisalo {

struct LearnerStroke {
    std::vector<tutor::StrokePoint> points;
    bool stylus = false;
};

// False with a one-line reason ("line 3: a point needs two or three numbers") for text that is not
// such a list.
bool ParseLearnerStrokes(const std::string& text, std::vector<LearnerStroke>* strokes, std::string* why);

}  // namespace brisalo
