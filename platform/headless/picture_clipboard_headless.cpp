// A clipboard for pictures inside the process: what tests and tools copy is what they paste.
#include "platform/picture_clipboard.h"

namespace platform {
namespace {

std::vector<uint8_t> privateClip, dibClip;

}  // namespace

void RegisterPictureFormat(const char*, void*) {}

bool SetClipboardPictures(const std::vector<uint8_t>& privateBlock, const std::vector<uint8_t>& dib)
{
    privateClip = privateBlock;
    dibClip = dib;
    return !privateBlock.empty() || !dib.empty();
}

bool GetClipboardPicture(std::vector<uint8_t>* block, bool* isPrivate)
{
    *isPrivate = !privateClip.empty();
    *block = *isPrivate ? privateClip : dibClip;
    return !block->empty();
}

uint32_t SystemColour(int) { return 0xFFFFFF; }

}  // namespace platform
