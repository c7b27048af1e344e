/*
 * Builds a lesson's timeline. The stroke presses come from the same extraction that practice uses,
 * so both number strokes alike. One pass over the chain's blocks then adds each chapter caption,
 * stamped with the count of presses before its offset. StopBlock turns a position back into the
 * block of its press.
 */
#include "tutor/timeline.h"

#include <algorithm>

#include "chainstore/chainstore.h"
#include "tutor/captions.h"
#include "tutor/practice_strokes.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

// The block's data size less 6, or 0 when the block is smaller than 6, so a short block reads as
// an empty payload instead of wrapping around.
uint32_t PayloadSize(unsigned char* block)
{
    const uint32_t size = PT_GetDataBlockSize(block);
    return size >= 6 ? size - 6 : 0;
}

}  // namespace

LessonIndex IndexLesson(unsigned char* chain)
{
    LessonIndex index;
    if (!chain)
        return index;
    // the strokes as practice finds them, so both count and number them alike
    for (const LessonStroke& stroke : ExtractStrokes(chain))
        index.presses.push_back(stroke.pressOffset);
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        Caption caption;
        if (PT_GetDataTypeFromBlk(b) != kRecCaption || !ReadCaption(PT_GetDataFromBlk(b), PayloadSize(b), &caption) ||
            !(caption.flags & kCaptionChapter))
            continue;
        const uint32_t offset = OffsetOf(chain, b);
        // Presses are kept in chain order, so lower_bound counts the presses at offsets below the
        // caption's. With presses at 100 and 300, a caption at 200 gets stroke 1.
        const auto before = std::lower_bound(index.presses.begin(), index.presses.end(), offset) - index.presses.begin();
        index.chapters.push_back({static_cast<uint32_t>(before), offset, caption.text});
    }
    return index;
}

unsigned char* StopBlock(unsigned char* chain, const LessonIndex& index, uint32_t k)
{
    // Position k stops before press k (zero-based), which is stroke k + 1. With k equal to the
    // stroke count there is no such press, so playback runs to the end.
    if (k >= index.Strokes())
        return nullptr;
    return BlockAt(chain, index.presses[k]);
}

}  // namespace tutor
