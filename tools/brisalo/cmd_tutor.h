// The lesson commands of the brisalo tool:
//   brisalo lesson --json LESSON.tur       every record of a lesson, decoded, as one JSON object
//   brisalo play LESSON.tur OUT.bmp|OUT.vkd [--until STROKE] [--scale-to WxH]
//                                          the lesson played at full speed on a white paper of its
//                                          size, with a 1:1 view at the canvas origin; the picture
//                                          written as a BMP or a layered document.  With --until it
//                                          stops after that many strokes, before the next press;
//                                          with --scale-to it is played scaled onto a W x H paper.
#pragma once
#include <cstdio>

int LessonCommand(const char* lesson, std::FILE* out, std::FILE* err);
// argv: "brisalo", "play", the lesson, the picture and the options.
int PlayCommand(int argc, const char* const* argv, std::FILE* err);
