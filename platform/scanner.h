// Scanners and cameras as the system offers them.  The Windows build talks to the TWAIN source
// manager (twain_32.dll, loaded at first use); a machine without one simply has no driver answer.
//
// A source is known by its product name, which is what the program stores for the scanner and for
// the camera.  Acquiring opens the source and lets it show its own window; the picture arrives later,
// as message 1124 to the window given to open() with a packed device-independent bitmap in global
// memory as its first parameter (the receiver frees it).  While a source is open every message of the
// loop is offered to message() first.
#pragma once

namespace platform {

// A source's name: at most 33 characters and the terminating zero.
constexpr int kScannerNameSize = 34;

enum ScannerSelection : int {
    kScannerChosen = 1,      // a source was chosen: its name is in the buffer
    kScannerCancelled = 0,   // the user closed the selection
    kScannerMissing = -1,    // there is no source manager to ask
};

struct ScannerDriver {
    void (*open)(void* window);
    // Closes an open source and the source manager.
    void (*close)();
    // The source manager's selection of a source, the current name offered first where the manager
    // can; chosen receives the name (size bytes at most, kScannerNameSize is enough).
    int (*select)(const char* current, char* chosen, int size);
    // Opens the named source and enables it with its own window; true when a picture may now come,
    // false when the source cannot be opened (unknown, gone, refused, or no source manager).
    bool (*acquire)(const char* name);
    // A message of the loop (an MSG); true when the open source took it.
    bool (*message)(void* msg);
};

// The system's scanner driver (TWAIN on Windows); null where there is none.
const ScannerDriver* SystemScanner();

// The message that carries an acquired picture.
constexpr unsigned kAcquiredPictureMessage = 0x0400 + 100;

}  // namespace platform
