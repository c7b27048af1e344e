// brisalo swatches: a sheet with one stroke of every painting tool.
#pragma once
#include <cstdio>

// Paints the sheet and writes it to out as a 24-bit BMP; the row names go to legend.  programDir
// (may be null) is where the paper folder lies.  0 on success, 1 with a line on err.
int Swatches(const char* out, const char* programDir, std::FILE* legend, std::FILE* err);
