// Lessons painted with the real painting engine, for the tests and benchmarks of seeking and
// timelapses: strokes of many tools, colours and sizes, a second layer with its own blend mode, a
// selection and a picture placed onto a layer, recorded exactly as the program records them.
#pragma once
#include <cstdint>
#include <string>

struct Document;

namespace lessons_test {

// The engine and the tutorial code as the headless tool has them (headless_engine.h).
void ResetEngine();

// The engine reset, every document closed and a white paper of w × h made current (null when it
// cannot be made): the start of each replay in the tests and benchmarks.
Document* FreshPaper(int32_t w, int32_t h);

// Records a lesson of `strokes` strokes on a white paper of w × h and writes it to path; the
// document it was painted on is closed again.  Deterministic: the same arguments give the same file.
bool WritePaintedLesson(const std::string& path, int32_t w, int32_t h, int strokes, bool captions = false);

}  // namespace lessons_test
