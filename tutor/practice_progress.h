// How far a learner has come with a lesson: a small file beside it with the lesson's name and the
// extension ".prc" ("km3.tur" keeps its progress in "km3.prc").
//
// The file holds the outcome of every stroke of the lesson (not yet practised, passed at the first
// try, passed with hints, shown by the teacher, or a stroke the lesson plays itself), the strictness
// last chosen and the size of the lesson file it was made for.  The library reads only this file
// to show the counts beside the lesson's thumbnail.  A lesson that changed since (re-created, or
// another lesson imported under its name) makes the progress stale: it is set aside, never applied
// to the wrong strokes.  Layout, little-endian:
//   0  "BPRC"   4  u16 version (1)   6  u8 strictness   7  u8 0
//   8  u32 size of the lesson file in bytes   12  u32 stroke count N   16  N outcome bytes (0..4)
//   16 + N  u32 CRC-32 of every byte before it
// The checksum catches a file cut short or overwritten in part; any file that fails a check is
// damaged and reads as no progress.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tutor/practice_check.h"
#include "tutor/practice_session.h"

namespace tutor {

struct PracticeProgress {
    uint32_t lessonBytes = 0;
    Strictness strictness = Strictness::Normal;
    std::vector<StrokeOutcome> outcomes;   // one per stroke of the lesson
};

// The progress file of a lesson: its last extension replaced by ".prc" (added when it has none).
std::string ProgressPath(const std::string& lessonPath);

std::vector<uint8_t> EncodeProgress(const PracticeProgress& progress);
// False for anything but a whole, intact progress file.
bool DecodeProgress(const uint8_t* data, size_t size, PracticeProgress* progress);

enum class ProgressState {
    None,      // no progress kept yet
    Kept,      // read
    Damaged,   // the file is there but broken
    Stale,     // it belongs to an earlier version of the lesson
};

// Reads the progress beside a lesson.  lessonBytes: the lesson file's size now (0: do not compare,
// as the library does).
ProgressState ReadProgress(const std::string& lessonPath, uint32_t lessonBytes, PracticeProgress* progress);
// Writes it safely (the previous file stays whole until the new one is complete); false on failure.
bool WriteProgress(const std::string& lessonPath, const PracticeProgress& progress);
// "Practice again": the progress is removed.  True when none is left.
bool ForgetProgress(const std::string& lessonPath);

// Size of a file in bytes, 0 when it cannot be read (the lesson's size for the progress).
uint32_t LessonFileBytes(const std::string& lessonPath);

// The line beside the lesson's thumbnail: "7 of 12 strokes: 4 at the first try, 2 with hints,
// 1 shown"; "12 strokes to practise" before any was practised.
std::string ProgressLine(const PracticeCounts& counts);

// The line the library shows beside a lesson: the progress kept for this version of the lesson, or
// else how many strokes there are to practise ("Nothing to practise" for a lesson of fills and
// shapes only); "" for a file that is no lesson.
std::string LessonProgressLine(const std::string& lessonPath);

}  // namespace tutor
