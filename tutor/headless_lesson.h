// A lesson played on the calling thread, at full speed, on the current document (the headless
// tool): opened as the session's lesson with the painting settings of playback, sought and played
// through a Seekable, and closed again with the user's settings back.
#pragma once
#include <cstdint>
#include <string>

#include "tutor/snapshots.h"

namespace tutor {

// Reads the lesson into the session and begins it on the current document.  0 when the file is no
// lesson, a lesson is being recorded or played, or there is no document.
int OpenHeadlessLesson(const char* path, Seekable& s);
// Rewrites the opened lesson for a picture of w × h (scaled_lesson.h) and begins it again; 0 with the
// reason in *error when the scaling is refused (the lesson then stays as it was).
int ScaleHeadlessLesson(Seekable& s, int32_t w, int32_t h, std::string* error);
// Ends it: stamp images, chain and snapshots released, the user's settings back.
void CloseHeadlessLesson(Seekable& s);

}  // namespace tutor
