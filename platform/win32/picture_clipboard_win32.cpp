/*
 * Puts pictures on the system clipboard in up to three formats and reads one back, preferring the
 * program's own registered format, then a packed DIB, then a device bitmap turned into a packed
 * 24-bit DIB. RegisterPictureFormat sets the owner window and format name used by every later
 * call, and the format id is registered lazily and kept until the name is set again. Memory handed
 * to the clipboard becomes the system's once SetClipboardData succeeds; on failure it is freed
 * here.
 */
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/picture_clipboard.h"

namespace platform {
namespace {

std::string formatName;
UINT privateFormat = 0;
HWND owner = nullptr;

UINT PrivateFormat()
{
    // Zero means not yet registered, so an empty name keeps returning zero, and the private format
    // is then skipped by both the setter and the getter.
    if (!privateFormat && !formatName.empty())
        privateFormat = RegisterClipboardFormatA(formatName.c_str());
    return privateFormat;
}

HGLOBAL Copy(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

bool Read(HANDLE data, std::vector<uint8_t>* out)
{
    const void* p = data ? GlobalLock(data) : nullptr;
    if (!p)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(p);
    out->assign(bytes, bytes + GlobalSize(data));
    GlobalUnlock(data);
    return !out->empty();
}

// A device bitmap as a packed 24-bit DIB, through a memory device context.
bool FromDeviceBitmap(HBITMAP bitmap, std::vector<uint8_t>* out)
{
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0 ||
        info.bmWidth > 30000 || info.bmHeight > 30000)
        return false;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = info.bmWidth;
    h.biHeight = info.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    // DIB rows are padded to 4 bytes: width 5 gives 5*24=120 bits, (120+31)/32=4 words, a stride
    // of 16 bytes.
    const size_t stride = ((static_cast<size_t>(info.bmWidth) * 24 + 31) / 32) * 4;
    out->assign(sizeof h + stride * static_cast<size_t>(info.bmHeight), 0);
    std::memcpy(out->data(), &h, sizeof h);
    HDC dc = CreateCompatibleDC(nullptr);
    // The header copied in front tells GetDIBits the 24-bit layout to write; the result counts as
    // success only when every row is converted.
    const int rows = dc ? GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), out->data() + sizeof h,
                                    reinterpret_cast<BITMAPINFO*>(out->data()), DIB_RGB_COLORS)
                        : 0;
    if (dc)
        DeleteDC(dc);
    return rows == info.bmHeight;
}

// A device bitmap of the screen's kind made from a packed DIB (for programs that read only those).
HBITMAP ToDeviceBitmap(const std::vector<uint8_t>& dib)
{
    if (dib.size() < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HDC screen = GetDC(nullptr);
    // The pixels are read starting biSize bytes in, right after the header.
    HBITMAP b = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, dib.data() + info->bmiHeader.biSize, info,
                               DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return b;
}

}  // namespace

void RegisterPictureFormat(const char* name, void* ownerWindow)
{
    owner = static_cast<HWND>(ownerWindow);
    formatName = name ? name : "";
    privateFormat = 0;
    PrivateFormat();
}

bool SetClipboardPictures(const std::vector<uint8_t>& privateBlock, const std::vector<uint8_t>& dib)
{
    if (!OpenClipboard(owner))
        return false;
    // Emptying makes the owner window the clipboard's owner, so the formats put below replace
    // whatever was there.
    EmptyClipboard();
    bool put = false;
    if (!privateBlock.empty() && PrivateFormat()) {
        if (HGLOBAL block = Copy(privateBlock)) {
            if (SetClipboardData(PrivateFormat(), block))
                put = true;
            else
                GlobalFree(block);
        }
    }
    if (!dib.empty()) {
        if (HGLOBAL block = Copy(dib)) {
            if (SetClipboardData(CF_DIB, block))
                put = true;
            else
                GlobalFree(block);
        }
        // The same DIB is also offered as a device bitmap; success with any one format makes the
        // call succeed.
        if (HBITMAP device = ToDeviceBitmap(dib)) {
            if (SetClipboardData(CF_BITMAP, device))
                put = true;
            else
                DeleteObject(device);
        }
    }
    CloseClipboard();
    return put;
}

bool GetClipboardPicture(std::vector<uint8_t>* block, bool* isPrivate)
{
    block->clear();
    *isPrivate = false;
    const UINT own = PrivateFormat();
    const bool hasOwn = own && IsClipboardFormatAvailable(own);
    // Checked before opening, so a clipboard with no picture is never opened.
    if (!hasOwn && !IsClipboardFormatAvailable(CF_DIB) && !IsClipboardFormatAvailable(CF_BITMAP))
        return false;
    if (!OpenClipboard(owner))
        return false;
    bool ok = false;
    if (hasOwn && Read(GetClipboardData(own), block)) {
        *isPrivate = true;
        ok = true;
    }
    if (!ok && IsClipboardFormatAvailable(CF_DIB))
        ok = Read(GetClipboardData(CF_DIB), block);
    if (!ok && IsClipboardFormatAvailable(CF_BITMAP))
        ok = FromDeviceBitmap(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)), block);
    CloseClipboard();
    return ok;
}

uint32_t SystemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    // COLORREF holds red in its low byte; this repacks it as 0xRRGGBB, so pure red 0x000000FF
    // becomes 0x00FF0000.
    return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

}  // namespace platform
