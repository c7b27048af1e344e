// Pictures on the system clipboard: the program's private format (registered by name) and the
// standard bitmap that every other program reads and writes.  The blocks are packed pictures as the
// selection code makes and reads them; this file only moves them in and out of the clipboard.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Registers the private format under its name, with the window that owns what the program puts on
// the clipboard (a clipboard emptied without an owner window refuses new data).  Called at start.
void RegisterPictureFormat(const char* name, void* ownerWindow);
// Puts the private block (skipped when empty) and the packed DIB (as the standard device-independent
// bitmap and as a device bitmap made from it) on the clipboard in place of what was there; false when
// the clipboard could not be opened or nothing could be put on it.
bool SetClipboardPictures(const std::vector<uint8_t>& privateBlock, const std::vector<uint8_t>& dib);
// What the clipboard holds for a paste: the private block when there is one (*isPrivate true), else
// the standard bitmap as a packed DIB (from a device bitmap when only that is there).  False when it
// holds no picture or the clipboard could not be opened.
bool GetClipboardPicture(std::vector<uint8_t>* block, bool* isPrivate);
// A system colour as 0x00RRGGBB (the standard bitmap of a copy lies over system colour 20).
uint32_t SystemColour(int index);

}  // namespace platform
