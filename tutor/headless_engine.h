// The painting engine and the tutorial code as a program without a screen runs them: the headless
// tool's play, the generator of the lessons that ship, and the tests and benchmarks that paint and
// play lessons all start from here, so a lesson painted by one is played by another with the same
// engine behind the same hooks.
#pragma once
#include <cstdint>
#include <string>

struct Document;

namespace tutor {

// Every hook back at its default and every setting, tool, texture and dab value at its start-up
// value; then the undo history, the selection's hooks, the recorder and the paint link installed and
// the playback speed at 100.  Papers are read from programDir's "paper\" ("": none, the media then
// paint bare).
void ResetHeadlessEngine(const std::string& programDir = "");

// Closes every open document and makes a white paper of w × h the current one: null when it cannot
// be made.  The defaults of later new documents are left as they were.
Document* NewHeadlessPaper(int32_t w, int32_t h);

}  // namespace tutor
