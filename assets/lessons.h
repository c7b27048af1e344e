// The lessons that ship in the program's tutorial folder: km1 a watercolour landscape, km2 an oil
// still life, km3 a pencil and charcoal sketch.  Each is painted with the painting engine on a
// headless paper while the tutorial recorder records it, exactly as a painter's lesson is recorded,
// and written with its thumbnail to programDir\glib\tutor\kmN.tur and kmN.thm.  The papers of
// programDir\paper\ must be there already.  The same lessons every time: each is drawn from a
// fixed seed.
#pragma once
#include <string>

namespace assets {

constexpr int kShippedLessons = 3;

// Lesson number 1 to kShippedLessons; false (with a line on stderr) when it cannot be written.
bool WriteShippedLesson(const std::string& programDir, int number);
// All of them; false when one could not be written (the others are written all the same).
bool WriteShippedLessons(const std::string& programDir);

}  // namespace assets
