#include "tutor/timeline.h"

#include "chainstore/chainstore.h"
#include "tutor/captions.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

uint32_t PayloadSize(unsigned char* block)
{
    const uint32_t size = PT_GetDataBlockSize(block);
    return size >= 6 ? size - 6 : 0;
}

// The message of a pointer record of either format, or 0 for any other record.
uint32_t PointerMessage(int code, const uint8_t* d, uint32_t size)
{
    if (code == kRecPointer && size >= 8)
        return Get32(d);
    if (code == kOldPointer && size >= 12)
        return Get32(d);
    return 0;
}

}  // namespace

LessonIndex IndexLesson(unsigned char* chain)
{
    LessonIndex index;
    if (!chain)
        return index;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        const int code = PT_GetDataTypeFromBlk(b);
        const uint8_t* d = PT_GetDataFromBlk(b);
        const uint32_t size = PayloadSize(b);
        if (PointerMessage(code, d, size) == kMsgLeftDown) {
            index.presses.push_back(OffsetOf(chain, b));
        } else if (code == kRecCaption) {
            Caption caption;
            if (ReadCaption(d, size, &caption) && (caption.flags & kCaptionChapter))
                index.chapters.push_back({index.Strokes(), OffsetOf(chain, b), caption.text});
        }
    }
    return index;
}

unsigned char* StopBlock(unsigned char* chain, const LessonIndex& index, uint32_t k)
{
    if (k >= index.Strokes())
        return nullptr;
    return BlockAt(chain, index.presses[k]);
}

}  // namespace tutor
