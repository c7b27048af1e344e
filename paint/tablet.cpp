/*
 * Reads pressure-tablet packets through a driver and turns them into dab pressure and canvas
 * moves. TabletStart and TabletStop own the one global Tablet record. TabletPress marks the stylus
 * as in contact and drops packets queued before the press. During a stroke, each TabletPacketStep
 * takes the oldest queued packet, converts its pressure with PacketPressure, reports changes to
 * SetPressure and the tutorial hooks, and passes the point to CanvasMove. The lifted flag and
 * TabletHover's last peek decide when an empty queue hands pressure and size back to the mouse.
 */
#include "paint/tablet.h"

#include <algorithm>

#include "document/tutorial_hooks.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"

namespace paint {
namespace {

struct Tablet {
    const TabletDriver* driver = nullptr;
    bool open = false;
    // Set again by TabletProximity on leaving. The first packet after it resets the previous
    // pressure and size, so the new contact starts from nothing.
    bool lifted = true;          // the next packet starts a new pen contact
    // Written by TabletHover. An empty queue during a step releases the stylus only when this last
    // peek also found nothing.
    bool lastPeekEmpty = true;
    bool stylusOnRecorded = false;
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t lastX = 0, lastY = 0, prevX = 0, prevY = 0;
    int lastPressure = 255, prevPressure = 255;
    // A start value that differs from the cursor index of the first packet, so that packet's
    // cursor data gets read.
    uint32_t cursor = 0xFFFFFFFF;
    TabletCursorInfo info;
    TabletPacket queue[kPacketQueueSize];
};
Tablet g_tablet;

// MulDiv as the system does it: a × b / c rounded, 0 for a zero divisor.
int MulDivRounded(int64_t a, int64_t b, int64_t c)
{
    // Halves round away from zero. For 7 × 1 / 2: n = 7, half = 1, 8 / 2 = 4. For -7 × 1 / 2: the
    // signs differ, so n = -8 and the result is -4.
    if (c == 0)
        return 0;
    int64_t n = a * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    n += (n < 0) == (c < 0) ? half : -half;
    return static_cast<int>(n / c);
}

void ReadCursor(uint32_t cursor)
{
    g_tablet.cursor = cursor;
    TabletCursorInfo info;
    // A cursor the driver cannot describe gets default-constructed info, not the previous cursor's
    // data.
    if (g_tablet.driver && g_tablet.driver->cursorInfo(cursor, &info))
        g_tablet.info = info;
    else
        g_tablet.info = TabletCursorInfo{};
}

bool IsPositional(int32_t tool)
{
    return !(tool == kToolHand || tool == kToolHandAlt || tool == kToolBucket || tool == kToolGradient);
}

// The stylus no longer presses: pressure and size are the mouse's again.
void ReleaseStylus()
{
    g_dab.stylusInUse = 0;
    g_dab.pressure = 255;
    // The tip is rebuilt only when pressure had changed the size, which saves a rebuild on every
    // release.
    if (g_dab.dabSize != g_dab.sliderSize) {
        g_dab.dabSize = g_dab.sliderSize;
        RefreshTip();
    }
    g_tutorialHooks.stylusInUse(0);
    g_tablet.stylusOnRecorded = false;
}

}  // namespace

int TabletStart(const TabletDriver* driver, void* window, int32_t screenWidth, int32_t screenHeight)
{
    // Closes any driver opened earlier and clears all packet and position state before the new
    // driver is installed.
    TabletStop();
    g_tablet = Tablet{};
    g_tablet.driver = driver;
    g_tablet.screenWidth = screenWidth;
    g_tablet.screenHeight = screenHeight;
    if (!driver)
        return 0;
    const int result = driver->open(window, screenWidth, screenHeight);
    // Only a result of 1 counts as open. Other results are returned but leave every tablet routine
    // inert.
    g_tablet.open = result == 1;
    return result;
}

void TabletStop()
{
    if (g_tablet.open && g_tablet.driver)
        g_tablet.driver->close();
    g_tablet.open = false;
    g_tablet.driver = nullptr;
    g_dab.stylusInUse = 0;
}

bool TabletOpen() { return g_tablet.open && g_tablet.driver; }

int PacketPressure(const TabletPacket& packet)
{
    if (packet.cursor != g_tablet.cursor)
        ReadCursor(packet.cursor);
    const TabletCursorInfo& i = g_tablet.info;
    const int64_t pressure = packet.pressure;
    int p = 0;
    // The bound keeps the shift inside the 32 bits of the button mask. With the button down, the
    // range starts at the press mark instead of the minimum.
    const bool pressed = i.pressureButton < 32 && (packet.buttons & (1u << i.pressureButton)) != 0;
    if (!pressed)
        p = MulDivRounded(pressure - i.pressureMin, 255, int64_t{i.pressureMax} - i.pressureMin);
    else
        p = MulDivRounded(pressure - i.pressMark, 255, int64_t{i.pressureMax} - i.pressMark);
    return std::clamp(p, 0, 255);
}

void TabletPress()
{
    if (!TabletOpen())
        return;
    g_dab.stylusInUse = 1;
    g_tutorialHooks.stylusInUse(1);
    TabletPacket probe;
    // Packets already queued belong to pen motion before the press, so they are flushed rather
    // than replayed as the stroke's first moves.
    if (g_tablet.driver->packetsPeek(&probe, 1) > 0)
        g_tablet.driver->flush();
}

bool TabletPacketStep(const ViewMapping& view, uint32_t keys)
{
    // False lets the caller treat the event as an ordinary mouse move, for example while a
    // tutorial plays or the driver reports minimised.
    if (!TabletOpen() || g_tutorialHooks.playing() || g_tablet.driver->minimised())
        return false;
    const int32_t tool = CurrentTool();
    if (tool == kToolSelectRect || tool == kToolSelectEllipse || tool == kToolSelectMagic)
        return false;
    const int n = g_tablet.driver->packetsGet(g_tablet.queue, kPacketQueueSize);
    if (n <= 0) {
        if (g_tablet.lastPeekEmpty && g_tablet.lifted && g_dab.stylusInUse)
            ReleaseStylus();
        // With nothing queued, the event is still swallowed while the pen counts as down, so mouse
        // moves cannot interleave with stylus moves.
        return !g_tablet.lifted;
    }
    if (g_dab.stylusInUse) {
        if (g_tablet.lifted) {
            // The first packet of a contact starts from pressure 0 and size 1, so the stroke
            // tapers in from nothing.
            g_tutorialHooks.pressure(0);
            g_dab.previousPressure = 0;
            g_dab.previousSize = 1.0;
            g_tablet.lifted = false;
        }
        // The tutorial hears that the stylus is on once per contact. ReleaseStylus clears the
        // flag.
        if (!g_tablet.stylusOnRecorded) {
            g_tutorialHooks.stylusInUse(1);
            g_tablet.stylusOnRecorded = true;
        }
    }
    const TabletPacket& packet = g_tablet.queue[0];   // only the oldest counts
    const bool positional = IsPositional(tool);
    // The previous point is kept before it is overwritten. A packet dropped below still becomes
    // the last point.
    g_tablet.prevX = g_tablet.lastX;
    g_tablet.prevY = g_tablet.lastY;
    g_tablet.prevPressure = g_tablet.lastPressure;
    g_tablet.lastX = packet.x;
    g_tablet.lastY = packet.y;
    if (positional) {
        SwitchStylusEraser(packet.cursor == kEraserCursor);
        // The bounds include the screen width and height themselves.
        if (packet.x < 0 || packet.y < 0 || packet.x > g_tablet.screenWidth || packet.y > g_tablet.screenHeight)
            return true;   // out of the screen: dropped
    }
    const int p = PacketPressure(packet);
    // Only a changed pressure is reported. Zero is recorded for the tutorial but never set as dab
    // pressure, so the dab keeps the last non-zero value.
    if (p != g_tablet.lastPressure) {
        g_tutorialHooks.pressure(p);
        if (p != 0) {
            g_canvasHooks.pointerFeedback(kFeedbackRefresh, packet.x, packet.y, p);
            SetPressure(p);
        }
    }
    g_tablet.lastPressure = p;
    // A packet at the same point as the one before is consumed without a move.
    if (packet.x == g_tablet.prevX && packet.y == g_tablet.prevY)
        return true;
    CanvasMove(view, keys, packet.x, packet.y);
    // After the move, this packet's pressure and size become the starting values the next segment
    // grows from.
    g_dab.previousPressure = p;
    g_dab.previousSize = g_dab.dabSize;
    return true;
}

void TabletHover()
{
    if (!TabletOpen() || g_tutorialHooks.playing())
        return;
    const int n = g_tablet.driver->packetsPeek(g_tablet.queue, kPacketQueueSize);
    // TabletPacketStep reads this flag to decide whether an empty queue means the pen has gone.
    g_tablet.lastPeekEmpty = n <= 0;
    for (int i = 0; i < n; ++i)
        SwitchStylusEraser(g_tablet.queue[i].cursor == kEraserCursor);
}

void TabletProximity(bool entering)
{
    if (!TabletOpen())
        return;
    // Queued packets are flushed on entering and on leaving alike.
    g_tablet.driver->flush();
    if (entering)
        return;
    g_tablet.lifted = true;
    ReleaseStylus();
}

void TabletInfoChanged()
{
    if (TabletOpen())
        ReadCursor(g_tablet.cursor);
}

TabletStatus CurrentTabletStatus()
{
    return TabletStatus{g_tablet.lifted, g_tablet.cursor, g_tablet.lastPressure, g_tablet.lastX, g_tablet.lastY};
}

}  // namespace paint
