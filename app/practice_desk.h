// Practice in the program's windows: what the canvas shows while the learner paints the teacher's
// strokes (the ghost, the hint, the pass sign), the judging of each stroke once the canvas is done
// with it, and the two commands the tutorial box and library offer, "Your turn" and "Practice
// again", with the strictness the learner chose last.
//
// InstallPracticeDesk connects practice (tutor/practice_run.h) to the windows: a change of what it
// shows redraws the current document, and the summary at the end appears in the program's message
// box.  The document window draws the overlay over its canvas; the canvas input calls
// PracticeAfterCanvasInput after each mouse message it handled.
#pragma once
#include "document/document.h"
#include "document/view_mapping.h"
#include "platform/geometry.h"
#include "raster/bitmap.h"
#include "tutor/practice_check.h"

namespace app {

void InstallPracticeDesk();

// The ghost, hint and sign over the canvas of doc when it is the paper practice paints on, inside
// clip and the picture's own area on the screen.
void DrawPracticeOverlay(Bitmap* screen, const platform::Rect& clip, const Document* doc, const ViewMapping& mapping,
                         int zoom);

// "Your turn": practice the lesson from where the learner stopped (its progress file), at the
// strictness chosen last.  "Practice again": from the first stroke, the progress forgotten.  1 when
// the learner's first turn has come.
int YourTurn(const char* lessonPath);
int PracticeAgain(const char* lessonPath);

// The strictness, kept in the settings ("PracticeStrictness": 0 relaxed, 1 normal, 2 exact).
tutor::Strictness PracticeStrictness();
void SetPracticeStrictness(tutor::Strictness strictness);

}  // namespace app
