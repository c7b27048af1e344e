/*
 * Moves src over dst through std::rename; true when rename returns zero.
 */
#include <cstdio>

#include "platform/safefile/safe_file.h"

bool MoveFileOver(const char* src, const char* dst) { return std::rename(src, dst) == 0; }
