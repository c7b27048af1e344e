// The standard file dialogs: Save for layered documents, Open for a wallpaper picture.
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "app/app.h"
#include "app/picture_dialogs_win32.h"
#include "app/shell_hooks.h"

namespace app {

int SaveDialog(const char* startFolder, char folder[kMaxPath], char name[kMaxPath])
{
    // The dialog adds ".vkd" to a bare name itself, so that its overwrite prompt asks about the file
    // that will really be written; the saving code asks again when it still changes the name.
    name[0] = '\0';
    return RunSaveDialog("VESK File\0*.vkd\0", startFolder, folder, name, nullptr);
}

}  // namespace app

namespace app {

bool ChooseWallpaperFile(char* path, int size)
{
    char file[kMaxPath] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow;
    ofn.lpstrFilter = "All Type\0*.vkd;*.bmp;*.tif;*.jpg;*.tga;*.gif;*.pcx;*.png\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "Open File";
    ofn.Flags = OFN_LONGNAMES | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameA(&ofn) || size <= 0)
        return false;
    std::strncpy(path, file, static_cast<size_t>(size) - 1);
    path[size - 1] = '\0';
    return true;
}

}  // namespace app

namespace app {

int OpenDialog(const char* startFolder, char* buffer, int size)
{
    // several files at once, with the picture preview
    return PictureOpenDialog(startFolder, buffer, size, true);
}

}  // namespace app
