// The pressure stylus: reading a tablet's packets while a stroke runs, turning each packet's
// pressure into 0..255, switching to the stylus eraser when the pen is turned round, and telling
// the rest of the engine whether the stylus or the mouse is in charge.
//
// The tablet itself is reached through a TabletDriver: the Windows build's talks to Wintab (loaded
// at run time), tests install a scripted one.  Without a driver, or when the driver finds no
// tablet, every pressure reads 255 and nothing here does anything.  Everything runs synchronously on
// the thread of the canvas handlers; the move handler asks for packets, nothing calls back.
#pragma once
#include <cstdint>

#include "document/view_mapping.h"
#include "platform/tablet.h"

namespace paint {

using TabletPacket = platform::TabletPacket;
using TabletCursorInfo = platform::TabletCursorInfo;
using TabletDriver = platform::TabletDriver;

constexpr int kPacketQueueSize = 64;
// Cursor index of the eraser end of a pen.
constexpr uint32_t kEraserCursor = 2;

// Installs the driver (null: none) and opens the tablet for the window; the result of open, or 0.
int TabletStart(const TabletDriver* driver, void* window, int32_t screenWidth, int32_t screenHeight);
void TabletStop();
bool TabletOpen();

// Pressure of a packet, 0..255: against the cursor's pressure range, or above its press mark while
// its pressure button is down.  Values outside the range are clamped.
int PacketPressure(const TabletPacket& packet);

// A left press on the canvas: the stylus counts as in contact and stale packets are dropped.
void TabletPress();
// The move handler's question while a stroke runs: the oldest queued packet becomes the move (the
// handler is called back with its point); true when the event was consumed.
bool TabletPacketStep(const ViewMapping& view, uint32_t keyFlags);
// A move while no stroke runs: the queued packets are looked at for the eraser end.
void TabletHover();
// WT_PROXIMITY: the pen came near (true) or left (false).  Leaving lifts the stylus: pressure and
// size return to the mouse's.
void TabletProximity(bool entering);
// WT_INFOCHANGE or a new cursor: its pressure data is read again.
void TabletInfoChanged();

// State the tests look at.
struct TabletStatus {
    bool lifted;
    uint32_t cursor;
    int lastPressure;
    int32_t lastX, lastY;
};
TabletStatus CurrentTabletStatus();

}  // namespace paint
