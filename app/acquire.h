// Pictures from the scanner and the camera: the two source choices and the two acquisitions, on the
// system's scanner driver (platform/scanner.h).
//
// Each device keeps the name of its source in OVANTE.SYS ("SCANNER SOURCE", "CAMERA SOURCE", "NONE"
// until one is chosen).  Choosing shows the source selection with the stored name and stores the new
// choice; acquiring with "NONE" stored asks for the source first.  A source that cannot be opened is
// told with "WARNING" / "Unable to open the Image input device."; the picture itself arrives later as
// message 1124 and becomes a new document there.
#pragma once
#include <cstdint>

#include "platform/scanner.h"

namespace app {

// The driver the commands use, and the shell's scanner seams (open with the main window, every
// message of the loop, close at shutdown) pointed at it.  Null: no scanner (the commands then only
// tell that the device cannot be opened).
void InstallAcquisition(const platform::ScannerDriver* driver);

// IDM_SELECT_SCANNER, IDM_SELECT_CAMERA, IDM_SCAN and IDM_CAMERA; 1 when the command was one of them.
int AcquireCommand(int command, intptr_t parameter);

extern const char* const kNoInputDeviceText;   // string 84

}  // namespace app
