/*
 * Tells older lessons from current ones by the code of their first record. It reads a file only
 * when it holds an older lesson, and gives the paper size each kind of lesson was made for.
 */
#include "tutor/old_lessons.h"

#include "chainstore/chainstore.h"
#include "platform/files.h"
#include "tutor/tutor_format.h"

namespace tutor {

bool IsOldLesson(unsigned char* chain)
{
    const int code = PT_GetDataTypeFromBlk(PT_GetFstBlk(chain));
    // The range is inclusive at both ends.
    return code >= kOldPointer && code <= kOldPlaceFile;
}

unsigned char* ReadOldLesson(const char* path)
{
    if (!path)
        return nullptr;
    unsigned char* chain = PT_ReadBlockLink(platform::HostPath(path).c_str());
    // A chain that reads but is not an older lesson is freed, so the caller gets null and can try
    // the current reader.
    if (chain && !IsOldLesson(chain)) {
        PT_FreeBlockLink(chain);
        return nullptr;
    }
    return chain;
}

void LessonPaper(unsigned char* chain, int* width, int* height)
{
    // Older lessons carry no size of their own, so they get the fixed older paper size.
    if (IsOldLesson(chain)) {
        *width = kOldPaperWidth;
        *height = kOldPaperHeight;
    } else {
        *width = chain ? chain[0] | chain[1] << 8 : 0;
        *height = chain ? chain[2] | chain[3] << 8 : 0;
    }
}

}  // namespace tutor
