// The tablet through Wintab: wintab32.dll is loaded the first time it is needed and every function
// is looked up by name on its first call; a function the library does not have answers 0, so a
// partial or missing Wintab leaves the program without pressure but working.
#include <windows.h>

#include <cstring>

#include "platform/tablet.h"

namespace platform {
namespace {

// The context record of Wintab 1.1 (ANSI), in the layout the library expects.
struct LogContext {
    char name[40];
    UINT options, status, locks, msgBase, device, pktRate;
    DWORD pktData, pktMode, moveMask;
    DWORD btnDnMask, btnUpMask;
    LONG inOrgX, inOrgY, inOrgZ, inExtX, inExtY, inExtZ;
    LONG outOrgX, outOrgY, outOrgZ, outExtX, outExtY, outExtZ;
    DWORD sensX, sensY, sensZ;
    BOOL sysMode;
    int sysOrgX, sysOrgY, sysExtX, sysExtY;
    DWORD sysSensX, sysSensY;
};
// Catches any field added, removed or resized, since the library fills and reads the record by
// exactly this layout.
static_assert(sizeof(LogContext) == 172);

// Range record that WTInfoA writes for a device axis; CursorInfo uses only min and max of the
// pressure axis.
struct Axis {
    LONG min, max;
    UINT units;
    DWORD resolution;
};

// Categories and indices for WTInfoA; kWtiDevices and kWtiCursors are bases to which a device or
// cursor number is added, as in kWtiCursors + cursor.
constexpr UINT kWtiInterface = 1, kIfcWintabId = 1, kWtiDefSysCtx = 4, kWtiDevices = 100, kDvcNPressure = 15;
constexpr UINT kWtiCursors = 200, kCsrButtonMap = 7, kCsrNpButton = 9, kCsrNpBtnMarks = 10;
constexpr DWORD kPacketData = 0x15E0;   // cursor, buttons, x, y, normal pressure, orientation
constexpr DWORD kRelativeButtons = 0x40;
constexpr UINT kCxoMessages = 0x0004;

using InfoFn = UINT(WINAPI*)(UINT, UINT, LPVOID);
using OpenFn = HANDLE(WINAPI*)(HWND, LogContext*, BOOL);
using GetFn = BOOL(WINAPI*)(HANDLE, LogContext*);
using EnableFn = BOOL(WINAPI*)(HANDLE, BOOL);
using CloseFn = BOOL(WINAPI*)(HANDLE);
using PacketsFn = int(WINAPI*)(HANDLE, int, LPVOID);
using QueueFn = BOOL(WINAPI*)(HANDLE, int);

// Null while the library is absent; g_tried makes LoadLibraryA run at most once, so a missing
// library is not searched for on every lookup.
HMODULE g_library = nullptr;
bool g_tried = false;
// The open context, or null; every packet function answers 0 while it is null, and Close clears it
// but leaves g_window, which Minimised keeps reading.
HANDLE g_context = nullptr;
HWND g_window = nullptr;

FARPROC Resolve(const char* name)
{
    if (!g_tried) {
        g_tried = true;
        g_library = LoadLibraryA("wintab32.dll");
    }
    return g_library ? GetProcAddress(g_library, name) : nullptr;
}

// Each function looked up once, by name, when first called.
template <typename Fn>
Fn Function(const char* name, Fn* cache, bool* looked)
{
    // The looked flag, not a null cache, marks the lookup as done, so a name the library lacks is
    // not searched for again.
    if (!*looked) {
        *looked = true;
        *cache = reinterpret_cast<Fn>(reinterpret_cast<void*>(Resolve(name)));
    }
    return *cache;
}

// Gives each entry point its own function-local cache and flag; the stringised Name is the export
// looked up.
#define WINTAB_FN(Type, Name)                           \
    Type Name##Fn()                                     \
    {                                                   \
        static Type fn = nullptr;                       \
        static bool looked = false;                     \
        return Function<Type>(#Name, &fn, &looked);     \
    }
WINTAB_FN(InfoFn, WTInfoA)
WINTAB_FN(OpenFn, WTOpenA)
WINTAB_FN(GetFn, WTGetA)
WINTAB_FN(EnableFn, WTEnable)
WINTAB_FN(CloseFn, WTClose)
WINTAB_FN(PacketsFn, WTPacketsGet)
WINTAB_FN(PacketsFn, WTPacketsPeek)
WINTAB_FN(QueueFn, WTQueueSizeSet)
#undef WINTAB_FN

UINT Info(UINT category, UINT index, void* out)
{
    // A missing library or WTInfoA gives 0, which every caller treats like a failed query.
    InfoFn f = WTInfoAFn();
    return f ? f(category, index, out) : 0;
}

// Returns 0 when no Wintab interface answers, -1 when the default context cannot be read or
// opened, and 1 once a context is open. It starts from the default system context and changes only
// the name, messages, packet fields, button mode and output scale.
int Open(void* window, int32_t screenWidth, int32_t screenHeight)
{
    if (Info(kWtiInterface, kIfcWintabId, nullptr) == 0)
        return 0;   // no tablet: nothing to say
    LogContext ctx{};
    if (Info(kWtiDefSysCtx, 0, &ctx) == 0)
        return -1;
    std::strncpy(ctx.name, "Brisalo 6", sizeof ctx.name - 1);
    ctx.options |= kCxoMessages;
    ctx.pktData = ctx.moveMask = kPacketData;
    ctx.pktMode = kRelativeButtons;
    // Releases are reported for the same buttons whose presses are.
    ctx.btnUpMask = ctx.btnDnMask;
    ctx.outOrgX = ctx.outOrgY = 0;
    // Example: a 1920 by 1080 screen gives an output extent of 1920 by -1080, so tablet positions
    // land on screen pixels with the y axis flipped.
    ctx.outExtX = screenWidth;
    ctx.outExtY = -screenHeight;   // y grows downward, as on the screen
    OpenFn open = WTOpenAFn();
    // Set before opening, so it stays set even when the open fails.
    g_window = static_cast<HWND>(window);
    g_context = open ? open(g_window, &ctx, FALSE) : nullptr;
    if (!g_context)
        return -1;
    // Queue size and enabling are optional: a missing function is skipped and Open still returns
    // 1.
    if (QueueFn q = WTQueueSizeSetFn())
        q(g_context, 64);
    if (EnableFn e = WTEnableFn())
        e(g_context, TRUE);
    return 1;
}

void Close()
{
    if (g_context)
        if (CloseFn c = WTCloseFn())
            c(g_context);
    g_context = nullptr;
}

int PacketsGet(TabletPacket* packets, int max)
{
    PacketsFn f = WTPacketsGetFn();
    return g_context && f ? f(g_context, max, packets) : 0;
}

int PacketsPeek(TabletPacket* packets, int max)
{
    PacketsFn f = WTPacketsPeekFn();
    return g_context && f ? f(g_context, max, packets) : 0;
}

void Flush()
{
    PacketsFn f = WTPacketsGetFn();
    // 64 matches the queue size Open asks for, so one call drains a full queue.
    if (g_context && f)
        f(g_context, 64, nullptr);   // a null buffer drops what is queued
}

// Three independent queries, each leaving its TabletCursorInfo{} default when it fails; the result
// is always true. The pressure button goes through the cursor's button map, the range comes from
// the open context's device, and pressMark is the second of the two marks.
bool CursorInfo(uint32_t cursor, TabletCursorInfo* info)
{
    *info = TabletCursorInfo{};
    BYTE button = 255;
    if (Info(kWtiCursors + cursor, kCsrNpButton, &button) == 0)
        button = 255;
    BYTE map[32] = {};
    // Only a button number below 32 indexes the map; 255 or any larger value stays as it is, while
    // button 2, for example, becomes map[2].
    if (button < 32 && Info(kWtiCursors + cursor, kCsrButtonMap, map) != 0)
        button = map[button];
    info->pressureButton = button;
    LogContext ctx{};
    GetFn get = WTGetAFn();
    if (g_context && get && get(g_context, &ctx)) {
        Axis axis{};
        // An empty or inverted range (max <= min) is ignored, so the defaults stand.
        if (Info(kWtiDevices + ctx.device, kDvcNPressure, &axis) != 0 && axis.max > axis.min) {
            info->pressureMin = axis.min;
            info->pressureMax = axis.max;
        }
    }
    UINT marks[2] = {0, 0};
    if (Info(kWtiCursors + cursor, kCsrNpBtnMarks, marks) != 0)
        info->pressMark = static_cast<int32_t>(marks[1]);
    return true;
}

// IsIconic is asked only once Open has been given a window.
bool Minimised() { return g_window && IsIconic(g_window); }

// Entries in TabletDriver's member order; SystemTablet hands out this static table's address.
constexpr TabletDriver kWintab = {Open, Close, PacketsGet, PacketsPeek, Flush, CursorInfo, Minimised};

}  // namespace

const TabletDriver* SystemTablet() { return &kWintab; }

}  // namespace platform
