// Practice in the program: the lesson plays on a fresh paper up to the learner's turn, waits while
// the learner paints the teacher's next stroke on the canvas, judges it and goes on.
//
// The records between two of the learner's turns (settings, fills, selections, shapes, layers) are
// played at once on the user-interface thread, through the same player as playback, so the tool,
// size, colour and paper are those the lesson sets when the turn comes.  The learner's own stroke is
// painted by the canvas as any stroke is; practice listens to the pointer records the canvas hands to
// the tutorial hooks (passing them on, so nothing else changes) and judges the stroke once the canvas
// has finished with the release (PracticeAfterCanvasInput), when the stroke's undo record exists:
//   pass  - the learner's stroke stays, the teacher's is skipped, on to the next turn;
//   miss  - the learner's stroke is undone (its one undo record) and the hint shows what was missed;
//   third miss - undone too, and the teacher's stroke is played in its place;
//   a click where a stroke was asked for - undone and not counted.
// The progress file is written after every judged stroke, so leaving halfway keeps what was done.
// The lesson's chain belongs to practice alone, never to the tutorial session: recording and
// playback keep theirs.  Practice does not start while either runs; the session's playing flag is
// set only while practice plays records, so the canvas takes them as playback (no option panels, no
// recording) and the learner's own strokes as the user's.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "tutor/practice_check.h"
#include "tutor/practice_session.h"
#include "tutor/practice_strokes.h"

namespace tutor {

// What the canvas shows on the learner's turn (all in document pixels).
struct PracticeShow {
    bool turn = false;                   // the learner is to paint the ghost now
    uint32_t stroke = 0;                 // number of the teacher's stroke
    std::vector<StrokePoint> ghost;      // its path
    double width = 0;                    // the width of its mark
    uint32_t colour = 0;                 // its colour (colour value)
    int misses = 0;                      // misses on it so far
    // After a miss: the parts of the ghost the learner missed, as shares of its length.
    std::vector<std::pair<double, double>> hint;
    std::string reason;                  // what went wrong, for the line beside the hint
    // Set after a pass, cleared when the learner begins the next stroke: the short positive sign,
    // beside the end of the stroke just passed.
    bool passed = false;
    int32_t signX = 0, signY = 0;
};

// What the interface does for practice; every pointer does nothing until the program sets it.
struct PracticeUi {
    void (*changed)();                          // the ghost, hint or sign changed: redraw the canvas
    void (*finished)(const std::string& line);  // practice ended with this summary
};
extern PracticeUi g_practiceUi;
void ResetPracticeUi();

// Starts practising a lesson on a new paper of its size, from stroke `from` (0: where the progress
// file says practice goes on, or the start) to the end.  Refused with a message (g_tutorSeam.notify)
// while a tutorial is recorded or played, for a file that is no lesson, or when there is nothing to
// practise; 1 when the learner's first turn has come.
int StartPractice(const char* lessonPath, uint32_t from, Strictness strictness);
// "Practice again": the progress is forgotten and practice starts from the first stroke.
int PracticeAgain(const char* lessonPath, Strictness strictness);
// Ends practice now (the learner leaves, or a tutorial is to be recorded or played); the progress
// stays as written.
void StopPractice();

// The learner chose another strictness: the strokes from now on are judged with it.
void ChangePracticeStrictness(Strictness strictness);

bool Practising();
// The document practice paints on while it is open; null otherwise.  A stroke on another picture is
// not judged, and closing the paper's window ends practice at the next canvas input.
Document* PracticePaper();
const PracticeShow& PracticeShown();

// The canvas has handled a pointer message: when the learner's stroke ended with it, the stroke is
// judged now.  The program calls it after every canvas mouse message; it does nothing otherwise.
void PracticeAfterCanvasInput();

}  // namespace tutor
