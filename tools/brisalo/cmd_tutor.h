// The lesson commands of the brisalo tool:
//   brisalo lesson --json LESSON.tur       every record of a lesson, decoded, as one JSON object
//   brisalo play LESSON.tur OUT.bmp|OUT.vkd  the lesson played at full speed on a white paper of its
//                                          size, with a 1:1 view at the canvas origin; the picture
//                                          written as a BMP or a layered document
#pragma once
#include <cstdio>

int LessonCommand(const char* lesson, std::FILE* out, std::FILE* err);
int PlayCommand(const char* lesson, const char* picture, std::FILE* err);
