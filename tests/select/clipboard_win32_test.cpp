// The picture clipboard through the system's real clipboard: what the program copies is there for
// other programs as a device-independent and a device bitmap, and what other programs put there
// (either kind, 24 or 32 bits) pastes as a floating picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "doc_fixture.h"
#include "platform/picture_clipboard.h"
#include "raster/bmp_file.h"
#include "select/clipboard_data.h"
#include "select/floating_paste.h"

namespace {

class RealClipboard : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        window = CreateWindowExA(0, "STATIC", "clipboard owner", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        platform::RegisterPictureFormat(kPrivateClipboardFormat, window);
    }
    void TearDown() override
    {
        DiscardFloatingPaste();
        DestroyWindow(window);
        DocTest::TearDown();
    }
    // Another program's clipboard content: one block of the format, put there directly.
    void PutForeign(UINT format, HANDLE data)
    {
        ASSERT_TRUE(OpenClipboard(window));
        EmptyClipboard();
        ASSERT_NE(SetClipboardData(format, data), nullptr);
        CloseClipboard();
    }
    // A packed DIB of w × 1 pixels at a depth, bottom-up, pixels given as 0x00RRGGBB.
    static HGLOBAL Dib(int bits, std::initializer_list<uint32_t> pixels)
    {
        const int w = static_cast<int>(pixels.size());
        const size_t stride = ((size_t(w) * bits + 31) / 32) * 4;
        HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + stride);
        auto* h = static_cast<BITMAPINFOHEADER*>(GlobalLock(g));
        h->biSize = sizeof *h;
        h->biWidth = w;
        h->biHeight = 1;
        h->biPlanes = 1;
        h->biBitCount = static_cast<WORD>(bits);
        h->biCompression = BI_RGB;
        uint8_t* row = reinterpret_cast<uint8_t*>(h + 1);
        for (uint32_t p : pixels) {
            std::memcpy(row, &p, bits / 8);
            row += bits / 8;
        }
        GlobalUnlock(g);
        return g;
    }
    // What a paste makes of the clipboard, as a floating picture.
    const FloatingPaste* Paste(Document* doc)
    {
        std::vector<uint8_t> block;
        bool own = true;
        if (!platform::GetClipboardPicture(&block, &own))
            return nullptr;
        EXPECT_FALSE(own);
        Bitmap* picture = UnpackForeignDib(block.data(), block.size());
        if (!picture)
            return nullptr;
        StartFloatingPaste(doc, picture, 0, 0);
        DeletePic(picture);
        return CurrentFloatingPaste();
    }

    HWND window = nullptr;
};

TEST_F(RealClipboard, CopiedPicturesReachOtherProgramsAsBitmaps)
{
    Bitmap* pic = NewRGBAPic(2, 1);
    SetArgb(pic, 0, 0, 0xFF0000FF);   // opaque blue beside a transparent pixel
    std::vector<uint8_t> own, dib;
    ASSERT_TRUE(PackPrivatePicture(pic, &own));
    ASSERT_TRUE(PackOpaqueDib(pic, platform::SystemColour(kClipboardBackdropSysColour), &dib));
    ASSERT_TRUE(platform::SetClipboardPictures(own, dib));
    DeletePic(pic);

    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(window));
    HANDLE data = GetClipboardData(CF_DIB);
    ASSERT_NE(data, nullptr);
    Bitmap* read = DIBHandletoRGBDIB(GlobalLock(data), GlobalSize(data));
    GlobalUnlock(data);
    CloseClipboard();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Rgb(read, 0, 0), 0x0000FFu);
    const COLORREF back = GetSysColor(kClipboardBackdropSysColour);
    EXPECT_EQ(Rgb(read, 1, 0), static_cast<uint32_t>(GetRValue(back)) << 16 | GetGValue(back) << 8 | GetBValue(back));
    DeletePic(read);

    // and the program reads its own format back with alpha
    std::vector<uint8_t> block;
    bool isOwn = false;
    ASSERT_TRUE(platform::GetClipboardPicture(&block, &isOwn));
    EXPECT_TRUE(isOwn);
    Bitmap* back32 = UnpackPrivatePicture(block.data(), block.size());
    ASSERT_NE(back32, nullptr);
    EXPECT_EQ(Argb(back32, 1, 0), 0u);
    DeletePic(back32);
}

TEST_F(RealClipboard, OtherProgramsPicturesPasteAsFloatingPictures)
{
    Document* doc = Blank(20, 10);
    PutForeign(CF_DIB, Dib(24, {0x112233, 0x445566}));
    const FloatingPaste* f = Paste(doc);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 2);
    EXPECT_EQ(Argb(f->shown, 1, 0), 0xFF445566u);
    DiscardFloatingPaste();

    PutForeign(CF_DIB, Dib(32, {0x00ABCDEF}));   // 32 bits whose alpha is 0: taken as opaque
    f = Paste(doc);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Argb(f->shown, 0, 0), 0xFFABCDEFu);
    DiscardFloatingPaste();

    // a device bitmap only
    HDC screen = GetDC(nullptr);
    HBITMAP device = CreateCompatibleBitmap(screen, 3, 2);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, device);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(mem, x, y, RGB(200, 100, 50));
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    PutForeign(CF_BITMAP, device);
    f = Paste(doc);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 3);
    EXPECT_EQ(f->h, 2);
    EXPECT_EQ(Argb(f->shown, 2, 1), 0xFFC86432u);
}

}  // namespace
