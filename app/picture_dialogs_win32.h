// The system's file dialogs for pictures (Windows only).
#pragma once

namespace app {

// "Open File" with "All Type" and each picture type, and a preview of the chosen picture: fills buffer
// as GetOpenFileName does (with several: a folder and names) and returns 1, or 0 when cancelled.
int PictureOpenDialog(const char* startFolder, char* buffer, int size, bool several);
// The same for one picture to insert as a layer.
int OpenPictureForLayer(const char* startFolder, char* path, int size);
// "Save File" with a filter list (pairs of strings ending in an empty one) starting at *type (null: the
// first), the dialog's own name suggestion in name: the chosen folder, name and type, and 1; 0 when
// cancelled.
int RunSaveDialog(const char* filter, const char* startFolder, char* folder, char* name, int* type);
// "Save File" with the picture types in their order: the chosen folder, name and type, and 1; 0 when
// cancelled.
int SaveAsDialog(const char* startFolder, char* folder, char* name, int* type);

}  // namespace app
