/*
 * Keeps the document windows and links the document core to them. InstallDocumentDesk fills the
 * core's hook tables with the functions here, so creating, closing, switching, repainting and
 * resizing documents reach the window list. `windows` is in stacking order with the current
 * document's window last. When maximised, only that last window is drawn and gets input. Repaints,
 * the open and save dialogs and posted commands go through the screen callbacks given at install.
 * The command handlers return 1 for commands they own and 0 for the rest.
 */
#include "app/document_desk.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/acquire.h"
#include "app/document_window.h"
#include "app/picture_desk.h"
#include "app/sound.h"
#include "document/document_core.h"
#include "document/document_save.h"
#include "document/layer_transform.h"
#include "document/undo.h"
#include "document/vkd_file.h"
#include "platform/files.h"
#include "platform/window_host.h"
#include "raster/bmp_file.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"

namespace app {
namespace {

platform::Rect workArea;
DeskScreen screen{};
// Stacking order, bottom first.
std::vector<DocWindow*> windows;
bool maximised = false;
// Set by the undo history through SetButtons and read by UndoEnabled and RedoEnabled.
bool undoEnabled = false, redoEnabled = false;
// The hand's drag: the window, where the drag began and the scroll position then.
DocWindow* handWindow = nullptr;
platform::Point handStart;
// A copy of the view at the start of the drag; every move scrolls relative to it rather than to
// the last move.
DocumentView handView;

const char* const kUnreadableFile = "This file cannot be opened. A new picture was made instead.";
const char* const kUnreadableRecentFile = "This file cannot be opened.";

void Refresh(const platform::Rect& area)
{
    // With no refresh callback or an empty area nothing is repainted.
    if (screen.refresh && !area.Empty())
        screen.refresh(area);
}

platform::Rect Frame(const DocWindow* w) { return const_cast<DocWindow*>(w)->AbsoluteRect(); }

// Not maximised, every window is drawn; maximised, only the top one.
bool Drawn(const DocWindow* w) { return !maximised || (!windows.empty() && windows.back() == w); }

// The questions of the document core in the program's message box: the save question offers
// cancel, reports only say OK, every other question is yes or no.
int DocumentMessage(const char* text, const char* caption)
{
    int kind = widgets::kBoxYesNo;
    // The save prompt is matched by pointer and then by text, so a copy of it also gets Cancel.
    // The reports listed below are matched by pointer only.
    if (text == kSavePromptText || (text && std::strcmp(text, kSavePromptText) == 0))
        kind = widgets::kBoxYesNoCancel;
    else if (text == kVkdHigherVersionText || text == kSaveFailedText || text == kUnreadableFile ||
             text == kUnreadableRecentFile || text == kUnreadablePicture || text == kTextLayerTransformText ||
             text == kNoInputDeviceText)
        kind = widgets::kBoxOk;
    return widgets::SkinnedMessageBox(caption, text, kind);
}

int WindowForNewDocument(Document* doc)
{
    // Each new window is cascaded by the number already open.
    const int cascade = static_cast<int>(windows.size());
    auto* w = new DocWindow(doc, DocumentFrameRect(doc->width, doc->height, kDefaultZoomIndex, workArea, cascade,
                                                   false));
    // A new window joins the maximised state.
    if (maximised)
        w->SetMaximised(true, workArea);
    windows.push_back(w);
    SetDocumentWindow(doc, w);
    Refresh(Frame(w));
    return 1;
}

void ForgetWindow(Document* doc)
{
    auto it = std::find_if(windows.begin(), windows.end(), [doc](DocWindow* w) { return w->Doc() == doc; });
    if (it == windows.end())
        return;
    DocWindow* w = *it;
    const platform::Rect area = Frame(w);
    // The hand drag lets go of a window about to be deleted, so HandScrollTo finds none.
    if (handWindow == w)
        handWindow = nullptr;
    windows.erase(it);
    // The core loses its link to the window before the window is deleted.
    SetDocumentWindow(doc, nullptr);
    delete w;
    Refresh(area);
    // With maximised windows the one below now shows.
    if (maximised && !windows.empty())
        Refresh(Frame(windows.back()));
}

void CurrentChanged(Document* doc)
{
    // The undo history switches even when the window is already on top.
    ActivateUndoHistory(doc);
    auto it = std::find_if(windows.begin(), windows.end(), [doc](DocWindow* w) { return w->Doc() == doc; });
    // An unknown document or one already on top needs no restacking.
    if (it == windows.end() || *it == windows.back())
        return;
    DocWindow* w = *it;
    windows.erase(it);
    windows.push_back(w);
    Refresh(Frame(w));
}

void PresentRect(Document* doc, const Rect& rect)
{
    DocWindow* w = WindowOf(doc);
    // Hidden or minimised windows, and those under a maximised one, are not repainted.
    if (!w || !w->Shown() || w->Minimised() || !Drawn(w))
        return;
    Refresh(ScreenAreaOf(w->Mapping(), rect, w->View().zoom));
}

// A whole-picture operation changed the canvas size: the window takes the size its canvas wants now.
void CanvasResized(Document* doc)
{
    DocWindow* w = WindowOf(doc);
    if (!w)
        return;
    const platform::Rect before = Frame(w);
    w->FitFrame(workArea);
    // The union repaints both the new frame and any strip the old one left uncovered.
    Refresh(platform::Union(before, Frame(w)));
}

void SetButtons(int undo, int redo)
{
    undoEnabled = undo != 0;
    redoEnabled = redo != 0;
}

// The Save dialog, watched: whether the last one was cancelled, and its folder becomes the one the
// next dialog starts in.
bool dialogCancelled = false;

int WatchedSaveDialog(const char* startFolder, char folder[kPathSize], char name[kPathSize])
{
    // A missing dialog counts as a cancel.
    dialogCancelled = !screen.saveDialog || !screen.saveDialog(startFolder, folder, name);
    if (dialogCancelled)
        return 0;
    std::string chosen(folder);
    // Trailing separators are stripped but a single character is kept, so "C:\Pics\\" becomes
    // "C:\Pics".
    while (chosen.size() > 1 && (chosen.back() == '\\' || chosen.back() == '/'))
        chosen.pop_back();
    SetPictureFolder(chosen.c_str());
    return 1;
}

void TitleChanged(Document* doc)
{
    if (DocWindow* w = WindowOf(doc))
        w->UpdateTitle();
}

void StartTimer(int id, int millis)
{
    if (platform::Host())
        platform::Host()->StartTimer(static_cast<unsigned>(id), static_cast<unsigned>(millis));
}

}  // namespace

void InstallDocumentDesk(const platform::Rect& area, const DeskScreen& s)
{
    // Area and callbacks are stored before the hooks are set, so hooks fire with them in place.
    workArea = area;
    screen = s;
    InstallUndoHistory();
    g_documentHooks.messageBox = DocumentMessage;
    g_documentHooks.documentCreated = WindowForNewDocument;
    g_documentHooks.documentClosing = ForgetWindow;
    g_documentHooks.currentDocumentChanged = CurrentChanged;
    g_documentHooks.presentRect = PresentRect;
    g_documentHooks.canvasResized = CanvasResized;
    g_saveHooks.saveDialog = WatchedSaveDialog;
    g_saveHooks.titleChanged = TitleChanged;
    g_undoUiHooks.setButtons = SetButtons;
    g_undoUiHooks.playSound = PlaySoundEffect;
    g_undoUiHooks.startTimer = StartTimer;
}

void ReleaseDocumentDesk()
{
    // Closes every document without asking, last first. Any windows still listed are then deleted.
    while (OpenDocument* last = LastOpenDocument())
        CloseDocument(last->doc);
    for (DocWindow* w : windows)
        delete w;
    windows.clear();
    handWindow = nullptr;
    screen = {};
    maximised = false;
    undoEnabled = redoEnabled = false;
}

Document* CreateFirstDocument(const char* path)
{
    if (path && *path) {
        // An unreadable path brings a warning, then a blank picture.
        if (Document* doc = CreateDocument(path))
            return doc;
        g_documentHooks.messageBox(kUnreadableFile, "WARNING");
    }
    return CreateDocument(nullptr);
}

int RecentFileCommand(int command, const RecentFiles& list)
{
    // An n outside 0..kMaxRecentFiles-1 is not this handler's command. A slot past the list's
    // count is taken and does nothing.
    const int n = command - kFirstRecentCommand;
    if (n < 0 || n >= kMaxRecentFiles)
        return 0;
    if (n >= list.count)
        return 1;
    const std::string path = JoinPath(list.folder[n], list.name[n]);
    // An empty joined path or a failed open brings the warning.
    if (path.empty() || !CreateDocument(platform::HostPath(path).c_str()))
        g_documentHooks.messageBox(kUnreadableRecentFile, "WARNING");
    return 1;
}

Document* DocumentFromPackedDib(const void* dib, size_t length)
{
    Bitmap* picture = dib ? DIBHandletoRGBDIB(dib, length) : nullptr;
    if (!picture)
        return nullptr;
    Document* doc = CreateDocumentFromBitmap(picture);
    // The picture is deleted once the document has been made from it.
    DeletePic(picture);
    return doc;
}

void DrawDocumentWindows(Bitmap* target, const platform::Rect& clip)
{
    if (maximised) {
        if (!windows.empty())
            windows.back()->Draw(target, clip);
        return;
    }
    for (DocWindow* w : windows)
        w->Draw(target, clip);
}

void HandScrollBegin(platform::Point p)
{
    handWindow = ActiveDocumentWindow();
    handStart = p;
    if (handWindow)
        handView = handWindow->View();
}

void HandScrollTo(platform::Point p)
{
    if (!handWindow)
        return;
    // the picture follows the mouse: screen distance over the zoom, from where the drag began
    const int32_t percent = ZoomPercent(handView.zoom);
    // Screen distance is divided by the zoom. At 200%, moving the mouse 50 pixels right scrolls
    // back 25 picture pixels. The 64-bit product keeps large distances from overflowing.
    handWindow->ScrollTo(handView.scrollX - static_cast<int32_t>(int64_t{p.x - handStart.x} * 100 / percent),
                         handView.scrollY - static_cast<int32_t>(int64_t{p.y - handStart.y} * 100 / percent));
    Refresh(Frame(handWindow));
}

void HandScrollEnd() { handWindow = nullptr; }

void ZoomAtPoint(Document* doc, int delta, int32_t x, int32_t y)
{
    DocWindow* w = WindowOf(doc);
    if (!w)
        return;
    const platform::Rect before = Frame(w);
    w->SetZoom(StepZoom(w->View().zoom, delta));
    w->FitFrame(workArea);
    const ViewMapping m = w->Mapping();
    // Centres on picture point (x, y) using the mapping's source size after the zoom and refit.
    CentreView(&w->View(), x, y, m.srcWidth, m.srcHeight, doc->width, doc->height);
    w->Mapping();
    Refresh(platform::Union(before, Frame(w)));
}

int DocumentWindowsMouse(unsigned message, void* window, uintptr_t wParam, intptr_t lParam)
{
    const platform::Point p = widgets::PointFromParam(lParam);
    if (message == widgets::kMsgLButtonDown) {
        // Only the topmost window under the point sees a press.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (Drawn(*it) && (*it)->Shown() && (*it)->HitTest(p))
                return (*it)->LButtonDown(window, wParam, lParam);
        return 0;
    }
    // Moves and releases end what a press began (a title-bar drag, a pressed button), wherever the
    // mouse is now; a window with nothing under way ignores them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // Moves and releases go to drawn windows top first, and the first window that takes one
        // stops the search.
        if (!Drawn(*it))
            continue;
        if (message == widgets::kMsgLButtonUp && (*it)->LButtonUp(window, wParam, lParam))
            return 1;
        if (message == widgets::kMsgMouseMove && (*it)->MouseMove(window, wParam, lParam))
            return 1;
    }
    return 0;
}

DocWindow* WindowOf(const Document* doc)
{
    for (DocWindow* w : windows)
        if (w->Doc() == doc)
            return w;
    return nullptr;
}

DocWindow* ActiveDocumentWindow() { return WindowOf(CurrentDocument()); }

bool DocumentsMaximised() { return maximised; }

void SetDocumentsMaximised(bool on)
{
    maximised = on;
    // Every window changes, not only the current one; then the whole work area is repainted.
    for (DocWindow* w : windows) {
        w->SetMaximised(on, workArea);
        w->FitFrame(workArea);   // back in its place, sized for the zoom it has now
    }
    Refresh(workArea);
}

void RequestCloseDocument(Document* doc)
{
    // The close is posted rather than done here. DocumentCommand handles it later and first checks
    // that the document is still open.
    if (screen.postCommand)
        screen.postCommand(kCmdCloseDocument, reinterpret_cast<intptr_t>(doc));
}

void ActivateDocument(Document* doc)
{
    // Null, the current document and documents no longer open are left alone.
    if (doc && doc != CurrentDocument() && FindOpenDocument(doc))
        SetCurrentDocument(doc);
}

bool CloseDocumentAsking(Document* doc)
{
    // A null or already closed document counts as closed.
    if (!doc || !FindOpenDocument(doc))
        return true;
    // The question is about this picture: show it on top first.
    ActivateDocument(doc);
    // A cancel at the save question keeps the document open and returns false.
    if (!AskSaveBeforeClose(doc))
        return false;
    CloseDocument(doc);
    // Another document becomes current: the one whose window is now on top.
    if (!CurrentDocument() && !windows.empty())
        SetCurrentDocument(windows.back()->Doc());
    return true;
}

bool CloseAllDocuments()
{
    // Each pass asks about the last open document; a cancel stops the loop and the rest stay open.
    while (OpenDocument* last = LastOpenDocument()) {
        if (!CloseDocumentAsking(last->doc))
            return false;
    }
    return true;
}

std::vector<std::string> OpenSelection(const char* buffer, size_t size)
{
    std::vector<std::string> parts;
    size_t at = 0;
    // The buffer holds NUL-ended strings and ends at an empty one. One string is a full path,
    // returned as it is. Several strings are a folder followed by names, each joined to the
    // folder.
    while (at < size && buffer[at]) {
        size_t end = at;
        while (end < size && buffer[end])
            ++end;
        if (end == size)
            break;   // not terminated: nothing trustworthy follows
        parts.emplace_back(buffer + at, end - at);
        at = end + 1;
    }
    if (parts.size() <= 1)
        return parts;
    // a folder and the names chosen in it
    std::vector<std::string> paths;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string path = JoinPath(parts[0], parts[i].c_str());
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

int FileOpenCommand(int command, intptr_t)
{
    if (command != kCmdOpen)
        return 0;
    if (!screen.openDialog)
        return 1;
    // A zero-filled 16 KiB buffer for the chosen names; its last byte is forced to NUL afterwards
    // so scanning always stops.
    std::vector<char> buffer(16 * 1024, '\0');
    if (!screen.openDialog(GetPictureFolder(), buffer.data(), static_cast<int>(buffer.size())))
        return 1;
    buffer.back() = '\0';
    for (const std::string& path : OpenSelection(buffer.data(), buffer.size())) {
        // The folder of each opened file becomes the picture folder.
        const size_t cut = path.find_last_of("\\/");
        if (cut != std::string::npos)
            SetPictureFolder(path.substr(0, cut).c_str());
        if (!CreateDocument(platform::HostPath(path).c_str()))
            g_documentHooks.messageBox(kUnreadableRecentFile, "WARNING");
    }
    return 1;
}

int FileSaveCommand(int command, intptr_t)
{
    if (command != kCmdSave && command != kCmdSaveAs)
        return 0;
    Document* doc = CurrentDocument();
    if (!doc)
        return 1;
    // Reset before saving, so only a cancel during this save holds back the failure message.
    dialogCancelled = false;
    const int saved = command == kCmdSaveAs ? SaveDocumentAs(doc) : SaveDocument(doc);
    if (!saved && !dialogCancelled)
        g_documentHooks.messageBox(kSaveFailedText, kVkdWarningCaption);
    return 1;
}

int DocumentCommand(int command, intptr_t parameter)
{
    Document* doc = CurrentDocument();
    DocWindow* w = ActiveDocumentWindow();
    switch (command) {
    case kCmdNewDocument:
        CreateDocument(nullptr);
        return 1;
    case kCmdCloseDocument: {
        // A window's own close button names its document; it may have closed meanwhile.
        Document* target = parameter ? reinterpret_cast<Document*>(parameter) : doc;
        if (FindOpenDocument(target))
            CloseDocumentAsking(target);
        return 1;
    }
    case kCmdUndo:
        if (doc)
            Undo(doc);
        else
            PlaySoundEffect(kUndoEmptySoundEffect);
        return 1;
    case kCmdRedo:
        if (doc)
            Redo(doc);
        return 1;
    case kCmdZoomIn:
    case kCmdZoomOut:
    case kCmdZoomActual:
    case kCmdZoomFit:
        if (w) {
            // Actual size uses the default zoom index, fit uses the zoom that fits the work area,
            // and in or out moves one step.
            const int zoom = command == kCmdZoomActual ? kDefaultZoomIndex
                             : command == kCmdZoomFit  ? FittingZoom(doc->width, doc->height, workArea)
                                                       : StepZoom(w->View().zoom, command == kCmdZoomIn ? 1 : -1);
            const platform::Rect before = Frame(w);
            w->SetZoom(zoom);
            w->FitFrame(workArea);
            Refresh(platform::Union(before, Frame(w)));
        }
        return 1;
    case kCmdMaximiseDocuments:
        SetDocumentsMaximised(parameter != 0);
        return 1;
    }
    return 0;
}

int LayerCommand(int command, intptr_t parameter)
{
    // The layer box's commands are taken even with no picture open: they then do nothing.
    Document* doc = CurrentDocument();
    switch (command) {
    case kCmdNewLayer:
        if (doc)
            NewLayerCommand(doc);
        return 1;
    case kCmdDeleteLayer:
        if (doc)
            DeleteLayerCommand(doc);
        return 1;
    case kCmdDuplicateLayer:
        if (doc)
            DuplicateLayerCommand(doc);
        return 1;
    case kCmdMergeDown:
        if (doc)
            MergeDownCommand(doc);
        return 1;
    case kCmdOpacitySlider:
        // The parameter packs two values: bits 16..31 go to the first argument and the low 16 bits
        // to the second. 0x00030050 gives 3 and 80.
        if (doc)
            OpacitySliderCommand(doc, static_cast<int>((parameter >> 16) & 0xFFFF),
                                 static_cast<int32_t>(parameter & 0xFFFF));
        return 1;
    case kCmdBlendModeList:
        if (doc)
            SetBlendModeCommand(doc, static_cast<int32_t>(parameter));
        return 1;
    }
    return 0;
}

bool UndoEnabled() { return undoEnabled; }
bool RedoEnabled() { return redoEnabled; }

}  // namespace app
