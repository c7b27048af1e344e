/*
 * Moves src over dst with MoveFileExA, replacing dst and returning only once the move is flushed
 * to disk.
 */
#include <windows.h>

#include "platform/safefile/safe_file.h"

bool MoveFileOver(const char* src, const char* dst)
{
    return MoveFileExA(src, dst, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
