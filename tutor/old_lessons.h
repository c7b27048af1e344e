// Lessons of the older format.  Their own layout is not known to us; what we read as such is a block
// chain whose first record has a code from 101 to 110 (pointer events, keystrokes, strength, brush
// size, colours, tools, paper numbers and image files of the older program), delivered in order.
// Anything else is refused, so that the reader of the current format is tried next.
#pragma once

namespace tutor {

// The older lesson at path as a chain, or null when the file is no such lesson.  Freed with
// PT_FreeBlockLink.
unsigned char* ReadOldLesson(const char* path);
// True when the chain's first record has a code of the older format.
bool IsOldLesson(unsigned char* chain);

// Older lessons were made for a paper of this size.
constexpr int kOldPaperWidth = 629;
constexpr int kOldPaperHeight = 486;

// The paper a lesson was made on: the chain header's two values, or the older paper.
void LessonPaper(unsigned char* chain, int* width, int* height);

}  // namespace tutor
