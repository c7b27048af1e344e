// Plain text on the system clipboard, for the places where the user types (cut, copy and paste in a
// text field).  Pictures on the clipboard are the selection tools' business, not this.
#pragma once
#include <string>

namespace platform {

// The clipboard's text, as the program's code page; false when it holds none.
bool GetClipboardText(std::string* text);
// Puts text on the clipboard in place of what was there; false when the clipboard is busy.
bool SetClipboardText(const std::string& text);

}  // namespace platform
