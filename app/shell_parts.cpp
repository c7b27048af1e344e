/*
 * Builds and tears down the shell's own workspace parts and answers which commands can run.
 * InstallShellParts keeps the environment, creates the viewer, layer box and menu bar, and starts
 * the text tool. It also puts CurrentChanged in front of whatever current-document hook was set,
 * and registers ShellCommandState with the handlers for the dispatcher's and the layer box's
 * commands. ReleaseShellParts undoes these and puts the earlier hook back. DrawFullScreenPicture
 * paints the composite alone on black for full-screen mode.
 */
#include "app/shell_parts.h"

#include "app/box_commands.h"
#include "app/command_chain.h"
#include "app/command_state.h"
#include "app/menu_bar.h"
#include "app/resource.h"
#include "app/selection_desk.h"
#include "app/tool_box.h"
#include "app/tool_boxes.h"
#include "app/tutor_panel.h"
#include "document/layer_commands.h"
#include "document/selection.h"
#include "app/document_desk.h"
#include "app/layer_properties.h"
#include "app/text_font_dialog.h"
#include "app/text_tool.h"
#include "app/viewer_window.h"
#include "document/document_hooks.h"
#include "document/tutorial_hooks.h"
#include "raster/stretch.h"
#include "widgets/message_box.h"
#include "widgets/skin.h"

namespace app {
namespace {

// A copy of the environment taken by InstallShellParts; OwnCommand reads its fullScreen callback.
ShellPartsEnv env{};
platform::Rect workArea;
// The current-document hook found at install time, called first by CurrentChanged and restored at
// release.
void (*deskCurrentChanged)(Document*) = nullptr;

// The desk's answer to a new current document, then the layer box's.
void CurrentChanged(Document* doc)
{
    // May be null when nothing was hooked before; the layer box is refreshed either way, after the
    // desk has answered.
    if (deskCurrentChanged)
        deskCurrentChanged(doc);
    RefreshLayerBox(doc);
}

bool fullScreenOn = false;

unsigned Flag(bool enabled, bool checked = false)
{
    // kCommandKnown is always set, so a 0 from ShellCommandState stays distinct from Flag(false),
    // which is known but disabled. Flag(true, true) gives known, enabled and checked.
    return kCommandKnown | (enabled ? kCommandEnabled : 0u) | (checked ? kCommandChecked : 0u);
}

// What the shell's own commands (the desk's, the layer box's and the dispatcher's) can do now.
unsigned ShellCommandState(int command)
{
    Document* doc = CurrentDocument();
    // layer is null whenever doc is, so the cases that test layer can then read doc, as the
    // transform case does.
    const Layer* layer = doc ? doc->current : nullptr;
    const bool window = ActiveDocumentWindow() != nullptr;
    switch (command) {
    case kCmdNewDocument:
    case kCmdOpen:
    case kCommandQuit:
    case kCommandPreferences:
    case kCmdShowTips:
    case kCmdAbout:
    case kCmdTextFont:
        return Flag(true);
    case kCmdCloseDocument:
    case kCmdSave:
    case kCmdSaveAs:
    case kCommandDesktopWallpaper:
    case kCmdFullScreen:
        return Flag(doc != nullptr);
    case kCmdUndo: return Flag(doc && UndoEnabled());
    case kCmdRedo: return Flag(doc && RedoEnabled());
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdZoomActual:
    case kCmdFitOnScreen:
        return Flag(window);
    case kCmdMaximiseDocuments: return Flag(true, DocumentsMaximised());
    // Needs at least two open documents; with one, OwnCommand would activate nothing.
    case kCmdNextDocument: return Flag(OpenDocumentCount() > 1);
    case kCmdLayerBox: return Flag(TheLayerBox() != nullptr, TheLayerBox() && TheLayerBox()->Shown());
    case kCmdViewer: return Flag(true, ViewerShown());
    case kCmdNewLayer:
    case kCmdDuplicateLayer:
    case kCmdLayerProperties:
    case kCmdRenameLayer:
    case kCmdShowHideLayer:
        return Flag(layer != nullptr);
    case kCmdPictureBox:
    case kCmdBrushBox:
    case kCmdEditToolsBox:
    case kCmdOptionBox:
    case kCmdColourBox: {
        // the workspace's boxes, as far as they exist
        const ToolBox* box = FindBox(static_cast<BoxKind>(command - kCmdPictureBox));
        return box ? Flag(true, box->Shown()) : 0;
    }
    case kCmdToggleAllBoxes: return Flag(true);
    // the edit commands of the selection tools, and printing
    case kCmdCut:
    case kCmdCopy:
        return Flag(doc && HasSelection(doc));
    case kCmdPaste:
    case kCmdSelectAll:
    case kCmdPrint:
        return Flag(doc != nullptr);
    case kCmdSelectNone: return Flag(doc && HasSelection(doc));
    // the pictures in and out and the whole-picture operations
    case IDM_EXPORT:
    case IDM_INSERT_PICTURE:
    case IDM_CANVAS_SIZE:
    case IDM_IMAGE_SIZE:
    case IDM_FLIP_HORIZONTAL:
    case IDM_FLIP_VERTICAL:
    case IDM_ROTATE_90:
    case IDM_ROTATE_180:
        return Flag(doc != nullptr);
    // Disabled while a transform is already active on the document.
    case IDM_TRANSFORM_LAYER: return Flag(layer && !doc->transformActive);
    // Enabled only when the top and bottom layers differ, so a document needs more than one layer
    // to delete one.
    case kCmdDeleteLayer: return Flag(doc && doc->top != doc->bottom);
    case kCmdMergeDown: return Flag(layer && layer->below);
    // Each effect dialog is offered for any current layer and shows a check while its effect's
    // flag is set on that layer.
    case kCmdDropShadowDialog: return Flag(layer != nullptr, layer && (layer->props.effectFlags & kEffectDropShadow));
    case kCmdInnerShadowDialog: return Flag(layer != nullptr, layer && (layer->props.effectFlags & kEffectInnerShadow));
    case kCmdOuterGlowDialog: return Flag(layer != nullptr, layer && (layer->props.effectFlags & kEffectOuterGlow));
    case kCmdInnerGlowDialog: return Flag(layer != nullptr, layer && (layer->props.effectFlags & kEffectInnerGlow));
    // the scanner and the camera: the driver tells itself when a source cannot be opened
    case IDM_SCAN:
    case IDM_CAMERA:
    case IDM_SELECT_SCANNER:
    case IDM_SELECT_CAMERA:
        return Flag(true);
    // the tutorials
    case kCmdTutorRecord: return Flag(!g_tutorialHooks.recording() && !g_tutorialHooks.playing());
    case kCmdTutorStop: return Flag(g_tutorialHooks.recording() || g_tutorialHooks.playing());
    case kCmdTutorOpen: return Flag(!g_tutorialHooks.recording());
    case kCmdLessonLibrary: return Flag(true);
    }
    return 0;
}

}  // namespace

void InstallShellParts(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight, const ShellPartsEnv& e)
{
    // Kept for OwnCommand. The effect colours are set before the viewer and the layer box are
    // created.
    env = e;
    workArea = {0, 0, screenWidth, screenHeight};
    SetEffectColourSource(e.colours);
    CreateViewer(desk, screenWidth, screenHeight);
    CreateLayerBox(desk, screenWidth, screenHeight, e.post);
    InstallTextTool(e.textFont);
    g_documentHooks.refreshLayerBox = RefreshLayerBox;
    // Guards against a second install: saving CurrentChanged as the desk's hook would make it call
    // itself without end.
    if (g_documentHooks.currentDocumentChanged != CurrentChanged) {
        deskCurrentChanged = g_documentHooks.currentDocumentChanged;
        g_documentHooks.currentDocumentChanged = CurrentChanged;
    }
    AddCommandState(ShellCommandState);
    CreateMenuBar(desk, screenWidth, e.post, e.recent);
    SetCommandHandler(CommandSlot::Own, OwnCommand);
    SetCommandHandler(CommandSlot::Layers, LayerBoxCommand);
}

void NoteScreenChange() { ViewerNoteChange(); }

void DrawFullScreenPicture(Bitmap* screen, const Document* doc, const platform::Rect& clip)
{
    if (!screen)
        return;
    const platform::Rect whole{0, 0, screen->width, screen->height};
    // Only clip is filled, within the whole screen; the picture is then drawn over the black.
    widgets::FillBox(screen, clip, whole, 0x000000);
    if (!doc || !doc->composite)
        return;
    // 1 : 1 when it fits, else the largest size that does
    platform::Rect r = MiniatureRect(doc->width, doc->height, whole);
    // Replaces MiniatureRect's fitted rectangle with a centred 1 : 1 one when the picture fits
    // both ways. An 800 × 600 screen and a 400 × 300 picture give 200, 150 to 600, 450.
    if (doc->width <= whole.Width() && doc->height <= whole.Height()) {
        const int32_t x = (whole.Width() - doc->width) / 2, y = (whole.Height() - doc->height) / 2;
        r = {x, y, x + doc->width, y + doc->height};
    }
    // The whole composite, from 0, 0 at its full size, is stretched into r.
    BlockStretch(screen, r.left, r.top, r.Width(), r.Height(), doc->composite, 0, 0, doc->width, doc->height);
}

void ReleaseShellParts()
{
    // Dialogs go first, then the text tool, layer box, viewer and menu bar. The state query is
    // withdrawn before the document hook is handed back.
    ReleaseTextFontDialog();
    ReleaseTextTool();
    ReleaseEffectDialogs();
    ReleaseLayerProperties();
    ReleaseLayerBox();
    ReleaseViewer();
    ReleaseMenuBar();
    RemoveCommandState(ShellCommandState);
    // The earlier hook is restored only while ours is still installed and there was one to
    // restore; otherwise the hook is left as it stands.
    if (g_documentHooks.currentDocumentChanged == CurrentChanged && deskCurrentChanged)
        g_documentHooks.currentDocumentChanged = deskCurrentChanged;
    deskCurrentChanged = nullptr;
    fullScreenOn = false;
}

int ShellPartsCommand(int command, intptr_t)
{
    if (command == kCmdTextFont) {
        OpenTextFontDialog();
        return 1;
    }
    // Every command other than Text Font and About returns 0, untaken.
    if (command != kCmdAbout)
        return 0;
    widgets::SkinnedMessageBox("About Brisalo 6",
                               "Brisalo 6\n\nA natural-media painting program: brushes, pencils, chalk, "
                               "watercolour and more on real paper textures, in layers, with every stroke "
                               "recorded for the lessons.",
                               widgets::kBoxOk);
    return 1;
}

int OwnCommand(int command, intptr_t)
{
    switch (command) {
    case kCmdLayerBox:
        ToggleLayerBox();
        return 1;
    case kCmdFullScreen:
        // The command counts as taken even with no document or no full-screen callback; nothing
        // happens then.
        if (env.fullScreen && CurrentDocument())
            env.fullScreen(true);
        return 1;
    case kCmdViewer:
        ToggleViewer();
        return 1;
    case kCmdFitOnScreen:
        // Fit on screen is passed on as the document desk's fit-zoom command, with no parameter.
        DocumentCommand(kCmdZoomFit, 0);
        return 1;
    case kCmdNextDocument: {
        OpenDocument* open = FindOpenDocument(CurrentDocument());
        // Wraps to the first open document after the last one, and also when the current document
        // is not found in the list.
        OpenDocument* next = open && open->next ? open->next : FirstOpenDocument();
        // With a single open document, next is the current one and is not activated again.
        if (next && next->doc != CurrentDocument())
            ActivateDocument(next->doc);
        return 1;
    }
    }
    return 0;
}

}  // namespace app
