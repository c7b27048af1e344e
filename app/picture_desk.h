// The shell's side of pictures in and out and of the whole-picture operations: the commands, their
// shortcuts and dialogs, and where they meet the document core.
//
// Save as offers every picture type (the layered file first); export is the same dialog.  Insert
// picture asks for a file and places it as a new layer in the middle of the view.  The whole-picture
// commands act on the current document; canvas size and image size ask for the size first.  The
// layer transform starts with Ctrl+T and ends with Enter (apply) or Escape (cancel).
#pragma once
#include <cstdint>

#include "document/document.h"

namespace app {

struct PictureScreen {
    // The Save dialog with the type list (ExportHooks::saveAsDialog), or null for none.
    int (*saveAsDialog)(const char* startFolder, char* folder, char* name, int* type);
    // The Open dialog for one picture ("Open File", the picture types, a preview): the chosen path
    // and 1, or 0 when cancelled.  Null for none.
    int (*openPictureDialog)(const char* startFolder, char* path, int size);
    int screenWidth, screenHeight;
};
// Assigns the export hook, the document core's importer and the transform's canvas refresh.
void InstallPictureDesk(const PictureScreen& screen);
void ReleasePictureDesk();

// Save as, export and insert picture (the file-saving slot of the command chain); every other
// command goes on to next.  A picture that could not be written is told.
int PictureFileCommand(int command, intptr_t parameter, int (*next)(int, intptr_t));
// Canvas size, image size, flips, rotations and the layer transform; 1 when taken.
int PictureCommand(int command, intptr_t parameter);

// The command of a key pressed with Ctrl (shift: Shift held too), or 0: I insert picture, E export,
// T transform layer, and with Shift: C canvas size, I image size, V and H flips, R quarter turn, U
// half turn.
int PictureShortcut(int key, bool shift);
// Enter and Escape while a transform is edited; 0 for other keys or with no transform.
int TransformKey(int key);

// Told when a picture to insert cannot be read.
extern const char* const kUnreadablePicture;

}  // namespace app
