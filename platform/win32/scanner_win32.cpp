// Scanners and cameras through the TWAIN source manager.  twain_32.dll is loaded and opened the first
// time a source is chosen or acquired, and closed with the driver.  One source at a time is open:
// acquiring opens it, sets one picture per acquisition and enables it with its own window; the loop's
// messages then go through the source manager to it, and when it says a picture is ready the picture
// is taken as a DIB in global memory and posted to the program's window.  When the transfers are done,
// or the source asks to be closed, it is disabled and closed again.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/scanner.h"
#include "platform/win32/twain_protocol.h"

namespace platform {
namespace {

HWND g_window = nullptr;
HMODULE g_library = nullptr;
twain::ManagerEntry g_entry = nullptr;
bool g_managerOpen = false;
twain::Identity g_app{};
twain::Identity g_source{};
bool g_sourceOpen = false, g_sourceEnabled = false;

void Copy(char* to, const char* from, size_t size) { std::snprintf(to, size, "%s", from ? from : ""); }

twain::Identity ProgramIdentity()
{
    twain::Identity id{};
    id.version = {6, 0, twain::kLanguageEnglish, twain::kCountryUsa, {}};
    Copy(id.version.info, "6.0", sizeof id.version.info);
    id.protocolMajor = twain::kProtocolMajor;
    id.protocolMinor = twain::kProtocolMinor;
    id.supportedGroups = twain::kGroupControl | twain::kGroupImage;
    Copy(id.manufacturer, "Brisalo", sizeof id.manufacturer);
    Copy(id.productFamily, "Brisalo", sizeof id.productFamily);
    Copy(id.productName, "Brisalo 6", sizeof id.productName);
    return id;
}

uint16_t Manager(uint32_t group, uint16_t dat, uint16_t msg, void* data)
{
    return g_entry(&g_app, nullptr, group, dat, msg, data);
}

uint16_t Source(uint32_t group, uint16_t dat, uint16_t msg, void* data)
{
    return g_entry(&g_app, &g_source, group, dat, msg, data);
}

// Loads and opens the source manager once; false when the machine has none.
bool ManagerReady()
{
    if (g_managerOpen)
        return true;
    if (!g_library) {
        g_library = LoadLibraryA("twain_32.dll");
        if (!g_library)
            return false;
        g_entry = reinterpret_cast<twain::ManagerEntry>(reinterpret_cast<void*>(GetProcAddress(g_library, "DSM_Entry")));
    }
    if (!g_entry)
        return false;
    g_app = ProgramIdentity();
    // the manager is given a pointer to the window handle, not the handle
    HWND parent = g_window;
    g_managerOpen = Manager(twain::kGroupControl, twain::kDatParent, twain::kMsgOpenDsm, &parent) == twain::kSuccess;
    return g_managerOpen;
}

void CloseSource()
{
    if (g_sourceEnabled) {
        twain::UserInterface ui{0, 0, g_window};
        Source(twain::kGroupControl, twain::kDatUserInterface, twain::kMsgDisableDs, &ui);
        g_sourceEnabled = false;
    }
    if (g_sourceOpen) {
        Manager(twain::kGroupControl, twain::kDatIdentity, twain::kMsgCloseDs, &g_source);
        g_sourceOpen = false;
    }
}

// The manager's identity of the source with this product name, found among all it knows.  (Some
// managers open their first source for a name they do not know; the stored name must mean that
// source or none.)
bool FindSource(const char* name, twain::Identity* found)
{
    twain::Identity id{};
    uint16_t rc = Manager(twain::kGroupControl, twain::kDatIdentity, twain::kMsgGetFirst, &id);
    while (rc == twain::kSuccess) {
        if (std::strncmp(id.productName, name, sizeof id.productName) == 0) {
            *found = id;
            return true;
        }
        id = {};
        rc = Manager(twain::kGroupControl, twain::kDatIdentity, twain::kMsgGetNext, &id);
    }
    return false;
}

// One picture per acquisition; a source that cannot be told so sends what it has.
void AskForOnePicture()
{
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(twain::OneValue));
    if (!memory)
        return;
    if (auto* value = static_cast<twain::OneValue*>(GlobalLock(memory))) {
        value->itemType = twain::kTypeInt16;
        value->item = 1;
        GlobalUnlock(memory);
        twain::Capability cap{twain::kCapXferCount, twain::kContainerOneValue, memory};
        Source(twain::kGroupControl, twain::kDatCapability, twain::kMsgSet, &cap);
    }
    GlobalFree(memory);
}

// The source has pictures ready: each is taken as a native DIB and posted to the window; when none is
// left the source is closed.
void TakePictures()
{
    twain::PendingXfers pending{};
    do {
        // A TWAIN 1 source writes a 32-bit handle, a later one a handle of the pointer's size.
        uintptr_t handle = 0;
        const uint16_t rc = Source(twain::kGroupImage, twain::kDatImageNativeXfer, twain::kMsgGet, &handle);
        HGLOBAL dib = reinterpret_cast<HGLOBAL>(handle);
        if (rc == twain::kXferDone && dib) {
            if (!PostMessageA(g_window, kAcquiredPictureMessage, reinterpret_cast<WPARAM>(dib), 0))
                GlobalFree(dib);
        } else if (dib) {
            GlobalFree(dib);
        }
        pending = {};
        if (Source(twain::kGroupControl, twain::kDatPendingXfers, twain::kMsgEndXfer, &pending) != twain::kSuccess)
            break;
        if (rc != twain::kXferDone && rc != twain::kCancel)
            break;   // a failed transfer ends the acquisition
    } while (pending.count != 0);
    CloseSource();
}

void Open(void* window) { g_window = static_cast<HWND>(window); }

void Close()
{
    CloseSource();
    if (g_managerOpen) {
        HWND parent = g_window;
        Manager(twain::kGroupControl, twain::kDatParent, twain::kMsgCloseDsm, &parent);
        g_managerOpen = false;
    }
    if (g_library)
        FreeLibrary(g_library);
    g_library = nullptr;
    g_entry = nullptr;
}

// The manager's selection window comes up centred over the program, whose own window waits meanwhile
// (managers that lose track of their parent would put it in a corner and leave the program usable
// under it).
HHOOK g_centring = nullptr;

LRESULT CALLBACK CentreSelection(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE) {
        HWND dialog = reinterpret_cast<HWND>(wp);
        char cls[16] = {};
        GetClassNameA(dialog, cls, sizeof cls);
        RECT r{}, area{};
        if (std::strcmp(cls, "#32770") == 0 && GetWindowRect(dialog, &r)) {
            if (!g_window || !GetWindowRect(g_window, &area))
                SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
            const int x = area.left + ((area.right - area.left) - (r.right - r.left)) / 2;
            const int y = area.top + ((area.bottom - area.top) - (r.bottom - r.top)) / 2;
            SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UnhookWindowsHookEx(g_centring);
            g_centring = nullptr;
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

int Select(const char* current, char* chosen, int size)
{
    if (!ManagerReady())
        return kScannerMissing;
    twain::Identity id{};
    Copy(id.productName, current, sizeof id.productName);
    g_centring = SetWindowsHookExA(WH_CBT, CentreSelection, nullptr, GetCurrentThreadId());
    const bool enabled = g_window && !EnableWindow(g_window, FALSE);
    const uint16_t rc = Manager(twain::kGroupControl, twain::kDatIdentity, twain::kMsgUserSelect, &id);
    if (enabled) {
        // the selection closed while the program's window could not take the focus back
        EnableWindow(g_window, TRUE);
        SetForegroundWindow(g_window);
        SetActiveWindow(g_window);
    }
    if (g_centring) {
        UnhookWindowsHookEx(g_centring);
        g_centring = nullptr;
    }
    if (rc != twain::kSuccess || !id.productName[0])
        return kScannerCancelled;
    char name[kScannerNameSize];
    std::memcpy(name, id.productName, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    // A manager that could not show its window may answer with the name it was given: only a source
    // it knows counts as chosen.
    twain::Identity known{};
    if (!FindSource(name, &known))
        return kScannerCancelled;
    Copy(chosen, name, static_cast<size_t>(size));
    return kScannerChosen;
}

bool Acquire(const char* name)
{
    if (!name || !*name || !ManagerReady())
        return false;
    CloseSource();   // a source still open from an earlier acquisition gives way
    twain::Identity id{};
    if (!FindSource(name, &id))
        return false;
    g_source = id;
    g_source.id = 0;
    if (Manager(twain::kGroupControl, twain::kDatIdentity, twain::kMsgOpenDs, &g_source) != twain::kSuccess)
        return false;
    g_sourceOpen = true;
    AskForOnePicture();
    twain::UserInterface ui{1, 0, g_window};
    if (Source(twain::kGroupControl, twain::kDatUserInterface, twain::kMsgEnableDs, &ui) != twain::kSuccess) {
        CloseSource();
        return false;
    }
    g_sourceEnabled = true;
    return true;
}

bool Message(void* msg)
{
    if (!g_sourceEnabled || !msg)
        return false;
    twain::Event event{msg, twain::kMsgNull};
    const uint16_t rc = Source(twain::kGroupControl, twain::kDatEvent, twain::kMsgProcessEvent, &event);
    switch (event.message) {
    case twain::kMsgXferReady:
        TakePictures();
        break;
    case twain::kMsgCloseDsReq:
    case twain::kMsgCloseDsOk:
        CloseSource();
        break;
    }
    return rc == twain::kDsEvent;
}

constexpr ScannerDriver kTwain{Open, Close, Select, Acquire, Message};

}  // namespace

const ScannerDriver* SystemScanner() { return &kTwain; }

}  // namespace platform
