/*
 * Reads and writes ANSI text (CF_TEXT) on the system clipboard, opened without an owner window and
 * closed on every path after a successful open. Writing hands over a movable global block holding
 * the text and its zero.
 */
#include <windows.h>

#include <cstring>

#include "platform/text_clipboard.h"

namespace platform {

bool GetClipboardText(std::string* text)
{
    // The format is tested first, so a clipboard without text is not opened.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr))
        return false;
    bool ok = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            // the block may be larger than its text, and a careless writer may leave out the zero
            const size_t size = GlobalSize(data);
            text->assign(p, strnlen(p, size));
            ok = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return ok;
}

bool SetClipboardText(const std::string& text)
{
    // One extra byte for the terminating zero; c_str supplies it in the copy below.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!block)
        return false;
    if (char* p = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
    }
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool ok = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    // On success the clipboard owns the block; it is freed here only when the handover failed.
    if (!ok)
        GlobalFree(block);
    return ok;
}

}  // namespace platform
