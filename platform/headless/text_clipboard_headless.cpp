// A clipboard inside the process: what tests and tools copy is what they paste.
#include "platform/text_clipboard.h"

namespace platform {
namespace {

bool held = false;
std::string clip;

}  // namespace

bool GetClipboardText(std::string* text)
{
    if (!held)
        return false;
    *text = clip;
    return true;
}

bool SetClipboardText(const std::string& text)
{
    clip = text;
    held = true;
    return true;
}

}  // namespace platform
