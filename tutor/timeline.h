// The timeline of a lesson: its strokes and chapters, found once by walking the chain.
//
// A stroke runs from a left-button press to its release (pointer records of either format).  A
// position on the timeline is a number of finished strokes: position k stands just before the press
// of stroke k + 1 (after every setting changed since stroke k), position "strokes" at the end of the
// lesson.  Chapters are captions with the chapter flag; each sits at the position it was written at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tutor {

struct Chapter {
    uint32_t stroke;    // strokes finished before it
    uint32_t offset;    // its record's offset from the chain's start
    std::string title;
};

struct LessonIndex {
    std::vector<uint32_t> presses;   // offset of every stroke's press, in order
    std::vector<Chapter> chapters;
    uint32_t Strokes() const { return static_cast<uint32_t>(presses.size()); }
};

LessonIndex IndexLesson(unsigned char* chain);

// The block playback stops before to stand at position k: the press of stroke k + 1, or null for the
// end (k at or past the last stroke).
unsigned char* StopBlock(unsigned char* chain, const LessonIndex& index, uint32_t k);

}  // namespace tutor
