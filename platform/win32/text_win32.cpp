// GDI text drawn straight into the DIB section behind a bitmap.
#include <windows.h>

#include <algorithm>
#include <new>

#include "platform/text.h"

namespace platform {

// Pairs a GDI font with the pixel height it was made for; TextHeight reports that stored height
// rather than measuring the font.
struct Font {
    HFONT handle;
    int height;
};

namespace {

Font* MakeFont(const char* face, int height, bool bold, bool italic, bool underline, BYTE charset)
{
    // A negative height makes GDI match the character height in pixels rather than the cell
    // height.
    HFONT handle = CreateFontA(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, FALSE, charset,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, face);
    if (!handle)
        return nullptr;
    // When the wrapper cannot be allocated, the GDI font is deleted and null returned, so no
    // handle is left behind.
    Font* font = new (std::nothrow) Font{handle, height};
    if (!font)
        DeleteObject(handle);
    return font;
}

}  // namespace

Font* NewFont(const char* face, int height, bool bold) { return MakeFont(face, height, bold, false, false, ANSI_CHARSET); }

// Any face the user picks: its own character set, whatever that is.
Font* NewStyledFont(const char* face, int height, bool bold, bool italic, bool underline)
{
    return MakeFont(face, height, bold, italic, underline, DEFAULT_CHARSET);
}

void DeleteFont(Font* font)
{
    if (!font)
        return;
    DeleteObject(font->handle);
    delete font;
}

int32_t TextHeight(Font* font) { return font ? font->height : 0; }

int32_t TextWidth(Font* font, const char* text, int length)
{
    if (!font || !text || length <= 0)
        return 0;
    // A screen-compatible memory DC is made per call only to measure, and the old font is selected
    // back before it is deleted.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font->handle);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, length, &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

void PaintText(Bitmap* target, const Rect& clip, int32_t x, int32_t y, const char* text, int length, Font* font,
              Colour colour)
{
    if (!target || !target->native || !font || !text || length <= 0)
        return;
    // Example: a clip of {-10, -10, 50, 50} on a 40 by 30 bitmap draws only within {0, 0, 40, 30}.
    Rect area = Intersect(clip, {0, 0, target->width, target->height});
    if (area.Empty())
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    // Selecting the bitmap into a memory DC makes GDI draw straight into its pixels.
    HGDIOBJ oldBitmap = SelectObject(dc, static_cast<HBITMAP>(target->native));
    HGDIOBJ oldFont = SelectObject(dc, font->handle);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetBkMode(dc, TRANSPARENT);
    // Colour is read as 0xRRGGBB; 0x336699 becomes RGB(0x33, 0x66, 0x99).
    SetTextColor(dc, RGB((colour >> 16) & 255, (colour >> 8) & 255, colour & 255));
    TextOutA(dc, x, y, text, length);
    // Completes batched GDI drawing before the caller touches the bitmap's pixels directly.
    GdiFlush();
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

namespace {

int CALLBACK AddFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    // Skips nameless entries and faces beginning with '@', the vertical-writing variants;
    // returning 1 keeps the enumeration going.
    if (font->lfFaceName[0] && font->lfFaceName[0] != '@')
        reinterpret_cast<std::vector<std::string>*>(list)->push_back(font->lfFaceName);
    return 1;
}

}  // namespace

std::vector<std::string> FontFaces()
{
    std::vector<std::string> faces;
    HDC dc = GetDC(nullptr);
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(dc, &all, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    // A family arrives once per character set it supports, so sorting and then unique leave each
    // name once.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

int CharBytes(const char* s)
{
    // 2 only when s begins with a lead byte of the current code page followed by a non-zero byte;
    // a lead byte just before the terminator counts as 1, so callers do not step past it.
    return s[0] && s[1] && IsDBCSLeadByte(static_cast<BYTE>(s[0])) ? 2 : 1;
}

}  // namespace platform
