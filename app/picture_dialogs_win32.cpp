// The system's file dialogs for pictures: Save with the list of picture types, and Open with a
// preview of the chosen picture beside the list of files.
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "app/app.h"
#include "app/picture_dialogs_win32.h"
#include "app/resource.h"
#include "document/compose.h"
#include "document/picture_export.h"
#include "document/picture_import.h"
#include "document/vkd_file.h"
#include "raster/stretch.h"

namespace app {
namespace {

// "All Type" and the types one by one, as the Open dialog lists them.
const char kOpenFilter[] =
    "All Type\0*.vkd;*.bmp;*.tif;*.jpg;*.tga;*.gif;*.pcx;*.png\0VESK\0*.vkd\0BITMAP\0*.bmp\0TIFF\0*.tif\0"
    "JPG\0*.jpg\0TGA\0*.tga\0GIF\0*.gif\0PCX\0*.pcx\0PNG\0*.png\0";

// The preview's side in pixels, inside its frame.
constexpr int kPreviewSide = 136;

// The Open dialog's hook state. PictureOpenDialog owns it on its stack and frees picture when the
// dialog returns, and the hook reaches it through lCustData and the window's user data.
struct Preview {
    Bitmap* picture = nullptr;   // 24 bits, fitted into the preview square
    int32_t width = 0, height = 0;   // of the whole picture
};

// Returns a new picture the caller must delete, or null. A .vkd file (the extension is matched
// case-insensitively) is read as a layered document and composed. Its composite is copied because
// the document's contents are released before returning.
Bitmap* LoadWholePicture(const char* path)
{
    const size_t n = std::strlen(path);
    if (n > 4 && _stricmp(path + n - 4, ".vkd") == 0) {
        Document doc{};
        Bitmap* copy = nullptr;
        if (ReadLayeredDocument(path, &doc) && doc.composite) {
            ComposeDocument(&doc, nullptr);
            copy = NewRGBPic(doc.composite->width, doc.composite->height);
            if (copy)
                std::memcpy(copy->bits, doc.composite->bits, PicBytes(copy));
        }
        // The document is released whether or not the read worked, so the copy has to be made
        // first.
        ReleaseDocumentContents(&doc);
        return copy;
    }
    return IsImportablePath(path) ? ImportRasterFile(path) : nullptr;
}

void ShowPreview(HWND hook, Preview* preview, const char* path)
{
    // The old preview is dropped first, so a failed or empty selection leaves a blank preview and
    // a blank size line.
    DeletePic(preview->picture);
    *preview = Preview{};
    if (Bitmap* whole = path && *path ? LoadWholePicture(path) : nullptr) {
        preview->width = whole->width;
        preview->height = whole->height;
        // The scale only shrinks, never enlarges. A 400 × 200 picture gives min(0.34, 0.68) =
        // 0.34, so 136 × 68. A 100 × 50 picture stays at its own size. A 2000 × 5 one gives 136 ×
        // 0, which the max lifts to 1.
        const double scale = std::min(1.0, std::min(double(kPreviewSide) / whole->width, double(kPreviewSide) / whole->height));
        const int32_t w = std::max(1, int(whole->width * scale)), h = std::max(1, int(whole->height * scale));
        preview->picture = NewRGBPic(w, h);
        // When the stretch fails the preview is discarded, so no size is shown either.
        if (preview->picture && !BlockStretch(preview->picture, 0, 0, w, h, whole, 0, 0, whole->width, whole->height)) {
            DeletePic(preview->picture);
            preview->picture = nullptr;
        }
        DeletePic(whole);
    }
    char size[64] = "";
    if (preview->picture)
        wsprintfA(size, "%d x %d pixels", int(preview->width), int(preview->height));
    SetDlgItemTextA(hook, IDC_PREVIEW_SIZE, size);
    // The picture control is owner-drawn. Invalidating it makes it send WM_DRAWITEM, which
    // DrawPreview answers.
    InvalidateRect(GetDlgItem(hook, IDC_PREVIEW_PICTURE), nullptr, TRUE);
}

void DrawPreview(const DRAWITEMSTRUCT* item, const Preview* preview)
{
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const Bitmap* b = preview->picture;
    if (!b)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = b->width;
    // A positive height tells GDI the rows run bottom-up.
    info.bmiHeader.biHeight = b->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // The picture is centred in the control. A control 140 wide and a picture 136 wide give x =
    // left + 2.
    const int x = item->rcItem.left + (item->rcItem.right - item->rcItem.left - b->width) / 2;
    const int y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - b->height) / 2;
    SetDIBitsToDevice(item->hDC, x, y, DWORD(b->width), DWORD(b->height), 0, 0, 0, UINT(b->height), b->bits, &info,
                      DIB_RGB_COLORS);
    // The frame lies one pixel outside the picture on every side.
    RECT frame{x - 1, y - 1, x + b->width + 1, y + b->height + 1};
    FrameRect(item->hDC, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
}

UINT_PTR CALLBACK PreviewHook(HWND hook, UINT message, WPARAM, LPARAM lParam)
{
    // The user data is set only on WM_INITDIALOG, so messages that arrive earlier see a null
    // preview and are ignored.
    auto* preview = reinterpret_cast<Preview*>(GetWindowLongPtrA(hook, GWLP_USERDATA));
    switch (message) {
    case WM_INITDIALOG: {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        SetWindowLongPtrA(hook, GWLP_USERDATA, static_cast<LONG_PTR>(ofn->lCustData));
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto* note = reinterpret_cast<const OFNOTIFYA*>(lParam);
        if (preview && note->hdr.code == CDN_SELCHANGE) {
            char path[MAX_PATH] = {};
            // With OFN_EXPLORER the hook is a child of the dialog, so the request goes to its
            // parent. A result of 0 or less clears the preview.
            const LRESULT n = SendMessageA(GetParent(hook), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
            HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
            ShowPreview(hook, preview, n > 0 ? path : nullptr);
            SetCursor(old);
        }
        return 0;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (preview && item->CtlID == IDC_PREVIEW_PICTURE) {
            DrawPreview(item, preview);
            return TRUE;
        }
        return FALSE;
    }
    }
    // Returning 0 leaves every other message to the dialog's own handling.
    return 0;
}

}  // namespace

int PictureOpenDialog(const char* startFolder, char* buffer, int size, bool several)
{
    if (!buffer || size < 2)
        return 0;
    buffer[0] = '\0';
    // The preview lives for the whole modal call, and the hook writes into it through the pointer
    // in lCustData.
    Preview preview;
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow;
    ofn.hInstance = instance;
    ofn.lpstrFilter = kOpenFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = static_cast<DWORD>(size);
    ofn.lpstrInitialDir = startFolder && *startFolder ? startFolder : nullptr;
    ofn.lpstrTitle = "Open File";
    // The OPENFILE template in the program's resources supplies the preview controls, and
    // hInstance tells the dialog where to find it.
    ofn.lpTemplateName = "OPENFILE";
    ofn.lpfnHook = PreviewHook;
    ofn.lCustData = reinterpret_cast<LPARAM>(&preview);
    ofn.Flags = OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER |
                OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | (several ? OFN_ALLOWMULTISELECT : 0);
    const int chosen = GetOpenFileNameA(&ofn) ? 1 : 0;
    // Whatever picture was previewed last is freed, whether the dialog was confirmed or cancelled.
    DeletePic(preview.picture);
    return chosen;
}

int OpenPictureForLayer(const char* startFolder, char* path, int size)
{
    return PictureOpenDialog(startFolder, path, size, false);
}

int RunSaveDialog(const char* filter, const char* startFolder, char* folder, char* name, int* type)
{
    char file[MAX_PATH] = {};
    // file was zero-filled and at most MAX_PATH - 1 bytes are copied, so the suggestion stays
    // terminated.
    std::strncpy(file, name ? name : "", sizeof file - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow;
    ofn.lpstrFilter = filter;
    // Filter indexes count from 1, so a missing or smaller type starts at the first entry.
    ofn.nFilterIndex = type && *type >= 1 ? DWORD(*type) : 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = startFolder && *startFolder ? startFolder : nullptr;
    ofn.lpstrTitle = "Save File";
    // With a default extension the dialog adds the chosen type's own, so that its question about
    // replacing a file asks about the file that will really be written.
    ofn.lpstrDefExt = "vkd";
    ofn.Flags = OFN_LONGNAMES | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetSaveFileNameA(&ofn))
        return 0;
    // nFileOffset splits the chosen path into its folder and its name.
    const size_t cut = ofn.nFileOffset;
    // nFileOffset is where the name begins in the path. "C:\pics\a.vkd" gives 8: folder "C:\pics\"
    // with its trailing backslash, and name "a.vkd". An offset of 0 or one at the end means there
    // is no name, which is treated like cancelling.
    if (cut == 0 || cut >= std::strlen(file))
        return 0;
    // folder needs room for cut + 1 bytes and name for MAX_PATH bytes.
    std::memcpy(folder, file, cut);
    folder[cut] = '\0';
    std::strncpy(name, file + cut, MAX_PATH - 1);
    name[MAX_PATH - 1] = '\0';
    if (type)
        *type = int(ofn.nFilterIndex);
    return 1;
}

int SaveAsDialog(const char* startFolder, char* folder, char* name, int* type)
{
    std::string filter;
    // Each type adds its name, a zero, its pattern and a zero. The extra zero after the loop,
    // together with c_str's own terminator, ends the list. std::string keeps the embedded zeros.
    for (int t = 1; t <= kExportTypeCount; ++t) {
        filter += ExportTypeName(t);
        filter += '\0';
        filter += ExportTypePattern(t);
        filter += '\0';
    }
    filter += '\0';
    // A type outside 1 to kExportTypeCount is reset to the first, the layered file.
    if (type && (*type < 1 || *type > kExportTypeCount))
        *type = 1;
    return RunSaveDialog(filter.c_str(), startFolder, folder, name, type);
}

}  // namespace app
