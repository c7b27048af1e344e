// The subcommands of the brisalo tool, runnable in-process:
//   brisalo info --json FILE.vkd     one JSON object describing the document and its layers
//   brisalo render FILE.vkd OUT.bmp  the composed picture as a 24-bit BMP
//   brisalo resave IN.vkd OUT.vkd    read and write again
//   brisalo export IN.vkd OUT.EXT    the composed picture as a picture file of the type the extension
//                                    names (.bmp is the 256-colour BMP, as the program saves it)
//   brisalo import IN.EXT OUT.vkd    a picture file as a document of one layer
// and the selection and fill commands of cmd_select.h (fill, gradient, select), and the lesson
// commands of cmd_tutor.h (lesson --json, play).
//   brisalo swatches OUT.bmp [DIR]   a stroke of every painting tool (papers from DIR\paper)
//   brisalo practice LESSON.tur --strokes STROKES.json ...   a learner's strokes checked against the
//                                    lesson's (cmd_practice.h)
// Exit status 0 on success; otherwise non-zero with one line "brisalo: reason" on err.
#pragma once
#include <cstdio>

int RunBrisalo(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
