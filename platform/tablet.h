// The pressure tablet as the system offers it.  The painting engine reads packets through this
// driver while a stroke runs (paint/tablet.h); the Windows build talks to Wintab, loaded when first
// asked for, and a machine without Wintab or a tablet simply has no driver answer.
#pragma once
#include <cstdint>

namespace platform {

// One packet as the context asks for it (cursor, buttons, x, y, normal pressure, orientation:
// 32 bytes in this order).
struct TabletPacket {
    uint32_t cursor;
    uint32_t buttons;     // relative mode: bit n set while button n went down
    int32_t x, y;         // screen pixels, y growing downward
    uint32_t pressure;
    int32_t azimuth, altitude, twist;   // carried, not used for painting
};
static_assert(sizeof(TabletPacket) == 32);

// What a cursor (pen tip, eraser end) reports about its pressure.
struct TabletCursorInfo {
    uint32_t pressureButton = 255;   // the button whose bit marks "pressed"; 255 when it has none
    int32_t pressureMin = 0;
    int32_t pressureMax = 1023;
    int32_t pressMark = 0;           // pressure at which the pressure button goes down
};

struct TabletDriver {
    // Opens the tablet context for the window: 1 opened, 0 no tablet (nothing to tell the user),
    // -1 a tablet that could not be opened.
    int (*open)(void* window, int32_t screenWidth, int32_t screenHeight);
    void (*close)();
    // Takes up to max queued packets, oldest first; the number taken.
    int (*packetsGet)(TabletPacket* packets, int max);
    // Looks at up to max queued packets without taking them.
    int (*packetsPeek)(TabletPacket* packets, int max);
    // Empties the queue.
    void (*flush)();
    // Pressure data of a cursor; false when the tablet cannot say.
    bool (*cursorInfo)(uint32_t cursor, TabletCursorInfo* info);
    // The main window is minimised (packets are then ignored).
    bool (*minimised)();
};

// The system's tablet driver (Wintab on Windows); null where there is none.
const TabletDriver* SystemTablet();

// Window messages of a Wintab context.
constexpr unsigned kWtProximity = 0x7FF5;
constexpr unsigned kWtInfoChange = 0x7FF6;
constexpr unsigned kWtCursorChange = 0x7FF7;

}  // namespace platform
