// A practice session: the learner paints the teacher's strokes one after the other.
//
// The session knows the lesson's strokes and which one the learner is to paint next; it judges each
// stroke the learner hands in and decides what follows.  A pass moves on to the next stroke.  A miss
// keeps the same stroke for another try (the caller undoes the learner's stroke and shows the hint);
// the third miss gives up: the teacher's stroke is painted for the learner (the caller plays it) and
// the session moves on.  Strokes that cannot be practised (fills, selections, shapes ...) are never
// the learner's turn: the caller plays them as the lesson does.  What happened to each stroke is
// kept for the progress file.  Portable and free of any drawing, so that the program, the headless
// tool and the tests drive the same rules.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tutor/practice_check.h"
#include "tutor/practice_strokes.h"

namespace tutor {

// How a stroke of the lesson went, as the progress file keeps it.  Played: a stroke the learner
// never paints (a fill, a selection, a shape), played as the lesson does.
enum class StrokeOutcome : uint8_t { NotYet = 0, FirstTry = 1, WithHints = 2, Shown = 3, Played = 4 };

// Tries a stroke gets before the teacher paints it.
constexpr int kTriesPerStroke = 3;

struct PracticeCounts {
    uint32_t strokes = 0;     // strokes of the stretch the learner paints
    uint32_t firstTry = 0;
    uint32_t withHints = 0;   // passed after one or two misses
    uint32_t shown = 0;       // painted by the teacher after three misses
};

struct PracticeSession {
    std::vector<LessonStroke> strokes;      // every stroke of the lesson, in order
    std::vector<StrokeOutcome> outcomes;    // one per stroke; Played for those never practised
    size_t begin = 0;                       // index of the stretch's first stroke
    size_t current = 0;                     // index of the stroke that is the learner's turn
    size_t end = 0;                         // one past the last stroke of the stretch
    int misses = 0;                         // misses on the current stroke
    Strictness strictness = Strictness::Normal;
    // The view the lesson plays in: recorded positions to document pixels, where both strokes are
    // compared.  Null: the positions are document pixels (a 1:1 view at the canvas origin).
    void (*toDocument)(int32_t x, int32_t y, int32_t* dx, int32_t* dy) = nullptr;
};

// Starts practising the lesson from stroke number `from` (1: the whole lesson) up to the stroke
// before `until` (0: to the end).  Outcomes already known (a session taken up again) may be left in
// s.outcomes; they are kept when they have one entry per stroke of the lesson, else dropped.  0 with a sentence for
// the learner in *why when there is nothing to practise there.
int BeginPractice(PracticeSession& s, unsigned char* chain, uint32_t from, uint32_t until, Strictness strictness,
                  std::string* why);

// The stroke that is the learner's turn, or null when the stretch is finished.
const LessonStroke* PracticeStroke(const PracticeSession& s);

enum class Turn {
    Ignored,   // a click, not a stroke: nothing changes
    Passed,    // on to the next stroke
    Missed,    // the same stroke again, with the hint
    Shown,     // third miss: the teacher's stroke is painted and the session moves on
};

struct TurnResult {
    Turn turn = Turn::Ignored;
    uint32_t stroke = 0;   // number of the teacher's stroke it was checked against
    int attempt = 0;       // 1 for the first try
    StrokeCheck check;
};

// The learner's stroke, in the recorded coordinates of the lesson (the canvas view's own);
// stylus when a stylus drew it (its pressure is then compared).  Nothing happens once finished.
TurnResult SubmitStroke(PracticeSession& s, const std::vector<StrokePoint>& learner, bool stylus);

// The strokes the learner paints among outcomes[first, end) and how each went so far (the whole
// lesson by default).
PracticeCounts CountOutcomes(const std::vector<StrokeOutcome>& outcomes, size_t first = 0, size_t end = SIZE_MAX);

// Where practice taken up again goes on: the number of the first stroke the learner has not
// painted yet, 0 when every one has been.
uint32_t ResumeStroke(const std::vector<StrokeOutcome>& outcomes);

// The teacher's stroke in document pixels, through the session's view.
std::vector<StrokePoint> TeacherPath(const PracticeSession& s, const LessonStroke& stroke);

}  // namespace tutor
