// brisalo practice LESSON.tur --strokes STROKES.json [--strictness relaxed|normal|exact]
//                  [--from STROKE] [--until STROKE] [--progress] [--show OUT.bmp]
// checks a learner's strokes (practice_input.h) against the lesson's, under the same rules as the
// practice mode of the program (three misses and the stroke is shown), and prints one JSON object
// with a verdict per learner stroke and the counts at the end.  --progress goes on from the
// progress file beside the lesson (its strictness unless one is given) and writes it back, as the
// program does after every stroke.  --show writes a white paper of the lesson's size with what the
// canvas shows after those strokes: the ghost of the stroke whose turn it is, the hint of the last
// miss, the sign of the last pass.
#pragma once
#include <cstdio>

// Returns -1 when argv is no practice command, else the exit status.
int RunPracticeCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
