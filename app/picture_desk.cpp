/*
 * Carries the picture commands to the current document. InstallPictureDesk keeps the screen's
 * dialogs and size and installs import and transform input; ReleasePictureDesk undoes all of that.
 * PictureFileCommand sits in a command chain and passes on what it does not handle, while
 * PictureCommand runs the size dialogs, flips, rotations and layer transforms. PictureShortcut and
 * TransformKey turn keys into those command ids. A size dialog moves from dialog to retired when
 * it reports, and is deleted only at the next opening or at release.
 */
#include "app/picture_desk.h"

#include <string>
#include <vector>

#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/picture_dialogs.h"
#include "app/resource.h"
#include "app/transform_input.h"
#include "document/document_hooks.h"
#include "document/document_save.h"
#include "document/layer_transform.h"
#include "document/picture_commands.h"
#include "document/picture_export.h"
#include "document/picture_import.h"
#include "document/vkd_file.h"
#include "paint/tool_table.h"
#include "platform/files.h"
#include "widgets/layers.h"
#include "widgets/messages.h"

namespace app {

const char* const kUnreadablePicture = "This file cannot be opened.";

namespace {

// Holds the screen given at install until release.
PictureScreen screen{};

// The size dialog on the modal layer.  It reports from inside itself, so it is only taken off the
// layer then and destroyed at the next opening or at the end.
widgets::Container* dialog = nullptr;
widgets::Container* retired = nullptr;

void DialogDone()
{
    // Any report after the first finds dialog null and does nothing.
    if (!dialog)
        return;
    retired = dialog;
    dialog = nullptr;
    widgets::CloseDialog();
}

void OpenSizeDialog(widgets::Container* (*make)(Document*, int, int, void (*)()))
{
    Document* doc = CurrentDocument();
    // There must be a document, and no dialog of any kind may be open.
    if (!doc || dialog || widgets::CurrentDialog())
        return;
    // The dialog that reported earlier is no longer running, so it can be deleted now.
    delete retired;
    retired = nullptr;
    // A null result opens nothing.
    dialog = make(doc, screen.screenWidth, screen.screenHeight, DialogDone);
    if (dialog)
        widgets::OpenDialog(dialog);
}

void InsertPicture(Document* doc)
{
    // Without an open-picture dialog, inserting does nothing.
    if (!doc || !screen.openPictureDialog)
        return;
    char path[kPathSize] = {};
    if (!screen.openPictureDialog(GetPictureFolder(), path, sizeof path))
        return;
    const std::string chosen = path;
    // The folder is remembered as everything before the last slash or backslash; a bare name
    // leaves it unchanged.
    const size_t cut = chosen.find_last_of("\\/");
    if (cut != std::string::npos)
        SetPictureFolder(chosen.substr(0, cut).c_str());
    // The middle of what the window shows, in picture coordinates.
    int32_t cx = doc->width / 2, cy = doc->height / 2;
    // For example, srcLeft 100 and srcWidth 400 give cx 300; with no window or an empty view, the
    // picture's centre is used.
    if (DocWindow* w = WindowOf(doc)) {
        const ViewMapping m = w->Mapping();
        if (m.srcWidth > 0 && m.srcHeight > 0) {
            cx = m.srcLeft + m.srcWidth / 2;
            cy = m.srcTop + m.srcHeight / 2;
        }
    }
    if (!InsertPictureAsLayer(doc, platform::HostPath(chosen).c_str(), cx, cy))
        g_documentHooks.messageBox(kUnreadablePicture, "WARNING");
}

}  // namespace

void InstallPictureDesk(const PictureScreen& s)
{
    screen = s;
    // The save-as dialog is replaced only when the screen gives one.
    if (s.saveAsDialog)
        g_exportHooks.saveAsDialog = s.saveAsDialog;
    InstallPictureImport();
    InstallTransformInput();
}

void ReleasePictureDesk()
{
    if (dialog) {
        // An open dialog is taken off the layer and deleted here, since DialogDone will not run
        // for it.
        widgets::Container* open = dialog;
        dialog = nullptr;
        widgets::CloseDialog();
        delete open;
    }
    delete retired;
    retired = nullptr;
    // With the hooks reset and the screen cleared, later commands find no dialogs to open.
    ResetExportHooks();
    ResetTransformHooks();
    screen = {};
}

int PictureFileCommand(int command, intptr_t parameter, int (*next)(int, intptr_t))
{
    Document* doc = CurrentDocument();
    // Choosing a tool while a transform is edited applies the transform first, as Enter would; the
    // chosen tool then replaces the one the transform gave back.
    if (doc && doc->transformActive && paint::FindToolButton(command))
        ApplyLayerTransform(doc);
    switch (command) {
    case kCmdSaveAs:
    case IDM_EXPORT:
        // A result of 0 from SaveAsWithTypes means the save failed; with no document, the command
        // is still counted as taken.
        if (doc && SaveAsWithTypes(doc) == 0)
            g_documentHooks.messageBox(kSaveFailedText, kVkdWarningCaption);
        return 1;
    case IDM_INSERT_PICTURE:
        InsertPicture(doc);
        return 1;
    }
    // The end of the chain gives 0.
    return next ? next(command, parameter) : 0;
}

int PictureCommand(int command, intptr_t)
{
    Document* doc = CurrentDocument();
    switch (command) {
    // Each case returns 1 even without a document, and the handler is given the null document.
    case IDM_CANVAS_SIZE: OpenSizeDialog(NewCanvasSizeDialog); return 1;
    case IDM_IMAGE_SIZE: OpenSizeDialog(NewImageSizeDialog); return 1;
    case IDM_FLIP_VERTICAL: FlipVerticalCommand(doc); return 1;
    case IDM_FLIP_HORIZONTAL: FlipHorizontalCommand(doc); return 1;
    case IDM_ROTATE_90: Rotate90Command(doc); return 1;
    case IDM_ROTATE_180: Rotate180Command(doc); return 1;
    case IDM_TRANSFORM_LAYER: StartLayerTransform(doc); return 1;
    case IDM_APPLY_TRANSFORM: ApplyLayerTransform(doc); return 1;
    case IDM_CANCEL_TRANSFORM: CancelLayerTransform(doc); return 1;
    }
    return 0;
}

int PictureShortcut(int key, bool shift)
{
    // Without Shift, only I, E and T map to commands; letters are compared in upper case.
    if (!shift) {
        switch (key) {
        case 'I': return IDM_INSERT_PICTURE;
        case 'E': return IDM_EXPORT;
        case 'T': return IDM_TRANSFORM_LAYER;
        }
        return 0;
    }
    switch (key) {
    case 'C': return IDM_CANVAS_SIZE;
    case 'I': return IDM_IMAGE_SIZE;
    case 'V': return IDM_FLIP_VERTICAL;
    case 'H': return IDM_FLIP_HORIZONTAL;
    case 'R': return IDM_ROTATE_90;
    case 'U': return IDM_ROTATE_180;
    }
    return 0;
}

int TransformKey(int key)
{
    Document* doc = CurrentDocument();
    // Enter and Escape mean apply and cancel only while a transform is being edited; otherwise 0
    // leaves the key to others.
    if (!doc || !doc->transformActive)
        return 0;
    if (key == widgets::kKeyEnter)
        return IDM_APPLY_TRANSFORM;
    if (key == widgets::kKeyEscape)
        return IDM_CANCEL_TRANSFORM;
    return 0;
}

}  // namespace app
