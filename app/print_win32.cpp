// Printing the current picture: the system's Print dialog chooses the printer and the copies, and
// the picture goes through the spooler as one page, as large as the page allows with its
// proportions kept.
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <cstdio>
#include <vector>

#include "app/app.h"
#include "app/box_commands.h"
#include "app/print_layout.h"
#include "app/resource.h"
#include "document/document_core.h"
#include "widgets/message_box.h"

namespace app {
namespace {

const char* const kPrintFailed = "The picture could not be printed.";
const char* const kNoPrinter = "No printer is set up on this computer. Add a printer in the system's settings, then print again.";
const char* const kNoPrintDialog = "The Print dialog could not be opened, so the picture was not printed.";

// Whether the system knows a printer, here or on the network: true also when it cannot tell, so the
// Print dialog has its say.
bool AnyPrinter()
{
    const DWORD kinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    SetLastError(ERROR_SUCCESS);
    if (EnumPrintersA(kinds, nullptr, 4, nullptr, 0, &needed, &count))
        return count > 0;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0)
        return GetLastError() != ERROR_SUCCESS;
    std::vector<BYTE> list(needed);
    if (!EnumPrintersA(kinds, nullptr, 4, list.data(), needed, &needed, &count))
        return true;
    return count > 0;
}

// Sends the picture to the chosen printer; false when the spooler refused it.
bool PrintPage(HDC dc, const Bitmap* picture, const char* title)
{
    DOCINFOA info{};
    info.cbSize = sizeof info;
    char name[kMaxPath + 16];
    std::snprintf(name, sizeof name, "Brisalo 6 - %s", title);
    info.lpszDocName = name;
    if (StartDocA(dc, &info) <= 0)
        return false;
    if (StartPage(dc) <= 0) {
        AbortDoc(dc);
        return false;
    }
    const platform::Rect at = FitPictureToPage(picture->width, picture->height, GetDeviceCaps(dc, HORZRES),
                                               GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, LOGPIXELSX),
                                               GetDeviceCaps(dc, LOGPIXELSY));
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = picture->width;
    bmi.bmiHeader.biHeight = picture->height;  // bottom-up rows, as the composite keeps them
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = static_cast<WORD>(picture->bitsPerPixel);
    bmi.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    const int lines = StretchDIBits(dc, at.left, at.top, at.Width(), at.Height(), 0, 0, picture->width,
                                    picture->height, picture->bits, &bmi, DIB_RGB_COLORS, SRCCOPY);
    if (lines == 0 || lines == static_cast<int>(GDI_ERROR)) {
        AbortDoc(dc);
        return false;
    }
    if (EndPage(dc) <= 0) {
        AbortDoc(dc);
        return false;
    }
    return EndDoc(dc) > 0;
}

}  // namespace

int PrintCommand(int command, intptr_t)
{
    if (command != kCmdPrint)
        return 0;
    Document* doc = CurrentDocument();
    const Bitmap* picture = doc ? doc->composite : nullptr;
    if (!picture || !picture->bits)
        return 1;
    if (!AnyPrinter()) {
        widgets::SkinnedMessageBox(Text(IDS_WARNING), kNoPrinter, widgets::kBoxOk);
        return 1;
    }
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = mainWindow;
    // the program says itself when there is no printer, in its own box, as it reports every failure
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOWARNING;
    pd.nCopies = 1;
    if (!PrintDlgA(&pd)) {
        const DWORD error = CommDlgExtendedError();
        if (error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES || error == PDERR_PRINTERNOTFOUND)
            widgets::SkinnedMessageBox(Text(IDS_WARNING), kNoPrinter, widgets::kBoxOk);
        else if (error != 0)
            widgets::SkinnedMessageBox(Text(IDS_WARNING), kNoPrintDialog, widgets::kBoxOk);
        return 1;   // 0: the painter cancelled
    }
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool printed = pd.hDC && PrintPage(pd.hDC, picture, doc->fileName);
    SetCursor(old);
    if (pd.hDC)
        DeleteDC(pd.hDC);
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    if (!printed)
        widgets::SkinnedMessageBox(Text(IDS_WARNING), kPrintFailed, widgets::kBoxOk);
    return 1;
}

}  // namespace app
