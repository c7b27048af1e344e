// How many bytes one character of a text takes.  Texts of the program are bytes of the system's code
// page; where it is not known (native builds, tests, tools) a well-formed UTF-8 sequence counts as one
// character and every other byte stands alone, so no text is ever cut inside a character.
#pragma once

// 1..4 for a non-empty text; 1 for the terminating zero.
int Utf8CharBytes(const char* s);
