// A lesson played on the calling thread, at full speed, on the current document (the headless
// tool): opened as the session's lesson with the painting settings of playback, sought and played
// through a Seekable, and closed again with the user's settings back.
#pragma once
#include "tutor/snapshots.h"

namespace tutor {

// Reads the lesson into the session and begins it on the current document.  0 when the file is no
// lesson, a lesson is being recorded or played, or there is no document.
int OpenHeadlessLesson(const char* path, Seekable& s);
// Ends it: stamp images, chain and snapshots released, the user's settings back.
void CloseHeadlessLesson(Seekable& s);

}  // namespace tutor
