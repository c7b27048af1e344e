// A TWAIN data source of the tests, installed as sane.ds in the TWAIN folder of the test prefix (the
// source manager Wine ships looks there for that name and for gphoto2.ds only).  It offers two
// devices, "Brisalo Test Scanner" and "Brisalo Test Camera"; enabling either makes one known picture
// ready (twain_test_pictures.h), handed over as a native DIB.  It shows no window of its own.
// BRISALO_TWAIN_REFUSE=1 in the environment makes opening fail, as a switched-off device would.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/win32/twain_protocol.h"
#include "twain_test_pictures.h"

namespace {

const char* const kNames[] = {"Brisalo Test Scanner", "Brisalo Test Camera"};
constexpr int kScanner = 0, kCamera = 1;

int g_nextIdentity = 0;       // the manager asks for identities until one repeats
int g_device = kScanner;
twain::Identity g_self{};     // as opened: the manager's id for it
twain::Identity g_app{};
bool g_enabled = false;
bool g_readyUntold = false;   // a picture is ready and the manager could not be told
HWND g_parent = nullptr;
uint16_t g_condition = twain::kCcSuccess;

twain::Identity IdentityOf(int device, uint32_t id)
{
    twain::Identity r{};
    r.id = id;
    r.version = {1, 0, twain::kLanguageEnglish, twain::kCountryUsa, {}};
    std::snprintf(r.version.info, sizeof r.version.info, "1.0");
    r.protocolMajor = twain::kProtocolMajor;
    r.protocolMinor = twain::kProtocolMinor;
    r.supportedGroups = twain::kGroupControl | twain::kGroupImage;
    std::snprintf(r.manufacturer, sizeof r.manufacturer, "Brisalo");
    std::snprintf(r.productFamily, sizeof r.productFamily, "Test");
    std::snprintf(r.productName, sizeof r.productName, "%s", kNames[device]);
    return r;
}

// The device's picture as a packed DIB in global memory, rows bottom-up.
HGLOBAL Picture(int device)
{
    const bool camera = device == kCamera;
    const int32_t w = camera ? twain_test::kCameraWidth : twain_test::kScannerWidth;
    const int32_t h = camera ? twain_test::kCameraHeight : twain_test::kScannerHeight;
    const int bits = camera ? 8 : 24;
    const uint32_t colours = camera ? 4 : 0;
    const uint32_t stride = ((static_cast<uint32_t>(w) * bits + 31) / 32) * 4;
    const size_t size = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD) + stride * static_cast<uint32_t>(h);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* head = memory ? static_cast<BITMAPINFOHEADER*>(GlobalLock(memory)) : nullptr;
    if (!head)
        return memory ? GlobalFree(memory) : nullptr;
    head->biSize = sizeof(BITMAPINFOHEADER);
    head->biWidth = w;
    head->biHeight = h;
    head->biPlanes = 1;
    head->biBitCount = static_cast<WORD>(bits);
    head->biCompression = BI_RGB;
    head->biSizeImage = stride * static_cast<uint32_t>(h);
    head->biClrUsed = colours;
    auto* palette = reinterpret_cast<RGBQUAD*>(head + 1);
    for (uint32_t i = 0; i < colours; ++i) {
        const uint32_t c = twain_test::kCameraPalette[i];
        palette[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
    auto* pixels = reinterpret_cast<uint8_t*>(palette + colours);
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(h - 1 - y) * stride;
        for (int32_t x = 0; x < w; ++x) {
            if (camera) {
                row[x] = static_cast<uint8_t>((x / 10 + y / 10) % 4);
            } else {
                const uint32_t c = twain_test::ScannerPixel(x, y);
                row[3 * x] = static_cast<uint8_t>(c);
                row[3 * x + 1] = static_cast<uint8_t>(c >> 8);
                row[3 * x + 2] = static_cast<uint8_t>(c >> 16);
            }
        }
    }
    GlobalUnlock(memory);
    return memory;
}

// Tells the manager a picture is ready; a manager without that message learns it at the next event
// the application offers.
void TellReady()
{
    auto entry = reinterpret_cast<twain::ManagerEntry>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("twain_32.dll"), "DSM_Entry")));
    if (entry && entry(&g_self, &g_app, twain::kGroupControl, twain::kDatNull, twain::kMsgXferReady, nullptr) ==
                     twain::kSuccess)
        return;
    g_readyUntold = true;
    if (g_parent)
        PostMessageA(g_parent, WM_NULL, 0, 0);
}

uint16_t Fail(uint16_t condition)
{
    g_condition = condition;
    return twain::kFailure;
}

uint16_t Control(twain::Identity* origin, uint16_t dat, uint16_t msg, void* data)
{
    switch (dat) {
    case twain::kDatIdentity: {
        auto* id = static_cast<twain::Identity*>(data);
        if (msg == twain::kMsgGet) {
            *id = IdentityOf(g_nextIdentity, id->id);
            g_nextIdentity = (g_nextIdentity + 1) % 2;
            return twain::kSuccess;
        }
        if (msg == twain::kMsgOpenDs) {
            char refuse[8] = {};
            if (GetEnvironmentVariableA("BRISALO_TWAIN_REFUSE", refuse, sizeof refuse) && refuse[0] == '1')
                return Fail(twain::kCcBummer);
            g_device = std::strcmp(id->productName, kNames[kCamera]) == 0 ? kCamera : kScanner;
            g_self = IdentityOf(g_device, id->id);
            g_app = *origin;
            return twain::kSuccess;
        }
        if (msg == twain::kMsgCloseDs)
            return twain::kSuccess;
        break;
    }
    case twain::kDatCapability: {
        auto* cap = static_cast<twain::Capability*>(data);
        if (msg == twain::kMsgSet && cap->cap == twain::kCapXferCount)
            return twain::kSuccess;
        return Fail(twain::kCcBadCap);
    }
    case twain::kDatUserInterface: {
        auto* ui = static_cast<twain::UserInterface*>(data);
        if (msg == twain::kMsgEnableDs) {
            g_enabled = true;
            g_parent = static_cast<HWND>(ui->parent);
            TellReady();
            return twain::kSuccess;
        }
        if (msg == twain::kMsgDisableDs) {
            g_enabled = false;
            return twain::kSuccess;
        }
        break;
    }
    case twain::kDatEvent: {
        auto* event = static_cast<twain::Event*>(data);
        if (g_enabled && g_readyUntold) {
            g_readyUntold = false;
            event->message = twain::kMsgXferReady;
            return twain::kDsEvent;
        }
        event->message = twain::kMsgNull;
        return twain::kNotDsEvent;
    }
    case twain::kDatPendingXfers:
        if (msg == twain::kMsgEndXfer) {
            auto* pending = static_cast<twain::PendingXfers*>(data);
            pending->count = 0;
            return twain::kSuccess;
        }
        break;
    case twain::kDatStatus: {
        auto* status = static_cast<twain::Status*>(data);
        status->conditionCode = g_condition;
        g_condition = twain::kCcSuccess;
        return twain::kSuccess;
    }
    }
    return Fail(twain::kCcSeqError);
}

}  // namespace

extern "C" __declspec(dllexport) uint16_t WINAPI DS_Entry(twain::Identity* origin, uint32_t group, uint16_t dat,
                                                         uint16_t msg, void* data)
{
    if (group == twain::kGroupControl)
        return Control(origin, dat, msg, data);
    if (group == twain::kGroupImage && dat == twain::kDatImageNativeXfer && msg == twain::kMsgGet && g_enabled) {
        HGLOBAL dib = Picture(g_device);
        if (!dib)
            return Fail(twain::kCcBummer);
        *static_cast<HGLOBAL*>(data) = dib;
        return twain::kXferDone;
    }
    return Fail(twain::kCcSeqError);
}
