/*
 * Connects the lesson player, recorder and library to the interface: it fills the tutor seam,
 * wraps three document hooks, builds the tutor box and lesson library on the desk, and dispatches
 * the tutorial commands. Requests made on the player's thread do not touch the screen; they are
 * merged into one Pending record under a mutex and a single wake is posted. TutorInterfaceWake
 * then takes a snapshot on the interface thread and carries the requests out through the saved
 * original hooks. The lesson's pointer is kept as a screen point that the wake updates and
 * PlaybackPointer reports.
 */
#include "app/tutor_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "app/box_commands.h"
#include "app/command_chain.h"
#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/practice_buttons.h"
#include "app/shell_seams.h"
#include "app/tutor_panel.h"
#include "chainstore/chainstore.h"
#include "document/document_hooks.h"
#include "document/undo.h"
#include "platform/files.h"
#include "tutor/old_lessons.h"
#include "tutor/paint_link.h"
#include "tutor/playback.h"
#include "tutor/practice_run.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"
#include "tutor/tutorial_files.h"
#include "widgets/container.h"
#include "widgets/message_box.h"

namespace app {
namespace {

TutorBox* g_box = nullptr;
LessonLibrary* g_library = nullptr;
widgets::Container* g_desk = nullptr;
TutorDialogs g_dialogs{};
// The folder the library reads and imports into, set once at install.
std::string g_folder;
// How long undo or redo waits for a playing lesson to reach the end of its record.
constexpr uint32_t kHoldWait = 3000;

// What the player's thread asks of the interface waits here until the interface thread takes it.
struct Pending {
    std::mutex lock;
    // Set while a wake is posted and not yet handled; Wake posts only when it is clear, so many
    // requests cost one wake.
    bool posted = false;
    // -1 means no box state waits; otherwise the latest state asked for wins.
    int state = -1;
    bool library = false;
    bool layerBox = false;
    // One area per document, grown to cover every area asked for since the last wake.
    std::vector<std::pair<Document*, Rect>> rects;
    // Whether the pointer changed since the last wake; the position and shown flag hold only the
    // latest change.
    bool pointerMoved = false;
    bool pointerShown = false;
    int32_t pointerX = 0, pointerY = 0;
};
Pending g_pending;

// The interface's own functions, wrapped so that calls from the player's thread are deferred.
DocumentHooks g_desk_hooks{};

// The lesson's pointer on the screen: where it is drawn now (screen coordinates), if anywhere.
bool g_pointerOn = false;
// Meaningful only while g_pointerOn is set.
platform::Point g_pointerAt;

void Wake()
{
    bool post = false;
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        post = !g_pending.posted;
        g_pending.posted = true;
    }
    // The post happens outside the lock, so the wake callback can take the lock itself.
    if (post && g_dialogs.wake)
        g_dialogs.wake();
}

void DeferredRect(Document* doc, const Rect& r)
{
    // On the interface thread the area goes straight to the saved hook.
    if (!tutor::OnPlaybackThread()) {
        g_desk_hooks.presentRect(doc, r);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        bool merged = false;
        // Areas for the same document are joined with Union, so at most one entry per document
        // waits.
        for (auto& [d, rect] : g_pending.rects)
            if (d == doc) {
                rect = Union(rect, r);
                merged = true;
            }
        if (!merged)
            g_pending.rects.emplace_back(doc, r);
    }
    Wake();
}

void DeferredLayerBox(Document* doc)
{
    if (!tutor::OnPlaybackThread()) {
        g_desk_hooks.refreshLayerBox(doc);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        g_pending.layerBox = true;
    }
    Wake();
}

void DeferredResize(Document* doc)
{
    // From the player's thread a resize is posted as the whole canvas, which TutorInterfaceWake
    // takes as a resize.
    if (!tutor::OnPlaybackThread()) {
        g_desk_hooks.canvasResized(doc);
        return;
    }
    // the window takes its new size on the interface thread; the whole canvas is drawn again
    DeferredRect(doc, Rect{0, 0, doc->width, doc->height});
}

void BoxState(int state)
{
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        g_pending.state = state;
    }
    Wake();
}

void LibraryChanged()
{
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        g_pending.library = true;
    }
    Wake();
}

void ShowPointer(int32_t x, int32_t y)
{
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        g_pending.pointerMoved = true;
        g_pending.pointerShown = true;
        g_pending.pointerX = x;
        g_pending.pointerY = y;
    }
    Wake();
}

void EndPointer()
{
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        g_pending.pointerMoved = true;
        g_pending.pointerShown = false;
    }
    Wake();
}

void Notify(const char* text, const char* caption) { widgets::SkinnedMessageBox(caption, text, widgets::kBoxOk); }

int AskYesNo(const char* text, const char* caption)
{
    // 1 only for a Yes answer.
    return widgets::SkinnedMessageBox(caption, text, widgets::kBoxYesNo) == kAnswerYes;
}

int CloseAsking(Document* doc) { return CloseDocumentAsking(doc) ? 1 : 0; }

// The view of the current document's window; 1 : 1 at the canvas origin when it has none.
void CurrentView(ViewMapping* m)
{
    Document* doc = CurrentDocument();
    // With a window, its view; without one, a 1:1 mapping over the canvas size (0 by 0 when no
    // document is current).
    if (DocWindow* w = doc ? WindowOf(doc) : nullptr) {
        *m = w->Mapping();
        return;
    }
    const int32_t w = doc ? doc->width : 0, h = doc ? doc->height : 0;
    *m = ViewMapping{0, 0, w, h, 0, 0, w, h};
}

// The pointer's square on the screen, for redrawing where it was and where it is.
platform::Rect PointerArea(platform::Point at)
{
    // A 32-pixel square placed so that the pointer's hot spot lands on at.
    return {at.x - kPlaybackPointerHotX, at.y - kPlaybackPointerHotY, at.x - kPlaybackPointerHotX + 32,
            at.y - kPlaybackPointerHotY + 32};
}

void InstallSeam()
{
    // The lesson paints through the engine; the interface's own parts are assigned over it.
    tutor::InstallPaintLink();
    tutor::TutorSeam& t = tutor::g_tutorSeam;
    t.setBoxState = BoxState;
    t.refreshLibrary = LibraryChanged;
    t.notify = Notify;
    t.askYesNo = AskYesNo;
    t.closeDocument = CloseAsking;
    t.showPointer = ShowPointer;
    t.endPointer = EndPointer;
    t.view = CurrentView;
    // The dialog functions replace the seam's own only when given.
    if (g_dialogs.systemMessage)
        t.systemMessage = g_dialogs.systemMessage;
    if (g_dialogs.pumpMessages)
        t.pumpMessages = g_dialogs.pumpMessages;
    // What painting on the player's thread asks of the screen goes through the interface thread.
    g_desk_hooks = g_documentHooks;
    // g_desk_hooks was copied just before, so the deferred functions call the originals and not
    // themselves.
    g_documentHooks.presentRect = DeferredRect;
    g_documentHooks.refreshLayerBox = DeferredLayerBox;
    g_documentHooks.canvasResized = DeferredResize;
}

// Empty without a library.
std::string Chosen() { return g_library ? g_library->ChosenPath() : std::string(); }

// A lesson started from the library (the playback count moved on from `before`): the library steps
// aside so that the picture can be watched.
void LessonStarted(uint32_t before)
{
    // The library hides only when the count moved, that is, when a playback really started.
    if (g_library && tutor::PlaybacksStarted() != before)
        g_library->SetShown(false);
}

void ShowLibrary(intptr_t parameter)
{
    if (!g_library)
        return;
    // 1 shows, 0 hides, other values toggle; showing rereads the folder first.
    const bool show = parameter == 1 ? true : parameter == 0 ? false : !g_library->Shown();
    if (show) {
        g_library->ReadLessons(g_folder);
        // under the box when the box is shown
        if (g_box && g_box->Shown()) {
            const platform::Rect b = g_box->GetRect();
            // Four pixels below the box, as at install.
            g_library->MoveTo({b.left, b.bottom + 4});
        }
        if (g_desk)
            g_desk->BringToFront(g_library);
    }
    g_library->SetShown(show);
}

bool HasExtension(const std::string& path, const char* ext)
{
    // Only the path side is lowered, so ext must be given in lower case: "x.TUR" matches ".tur"
    // but would not match ".TUR".
    const size_t n = std::strlen(ext);
    if (path.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != ext[i])
            return false;
    return true;
}

// Recording or playing a lesson would paint on the practice paper and judge nothing: practice ends
// first.
void LeavePractice() { tutor::StopPractice(); }

// Record: a new lesson of the current picture's size.
void Record()
{
    LeavePractice();
    Document* doc = CurrentDocument();
    // Nothing happens without a picture or while a lesson records or plays.
    if (!doc || tutor::TheSession().recording || tutor::TheSession().playing)
        return;
    tutor::BeginRecording(doc->width, doc->height);
}

void OpenFile()
{
    char path[kPathSize] = {};
    // A cancelled dialog leaves practice and playback untouched.
    if (!g_dialogs.openLesson || !g_dialogs.openLesson(path, sizeof path))
        return;
    LeavePractice();
    MarkModified();
    // The box shows playing before Play runs and goes back to idle when nothing plays or records
    // afterwards.
    tutor::g_tutorSeam.setBoxState(tutor::kBoxPlaying);
    tutor::Play(path);
    if (!tutor::TheSession().playing && !tutor::TheSession().recording)
        tutor::g_tutorSeam.setBoxState(tutor::kBoxIdle);
}

void DeleteLesson()
{
    const std::string path = Chosen();
    if (path.empty() || !tutor::g_tutorSeam.askYesNo("Are you sure to delete?", "WARNING"))
        return;
    // The chosen file goes first, then the companion files sharing its base name.
    std::remove(platform::HostPath(path).c_str());
    std::string base = path;
    const size_t dot = base.find_last_of('.');
    // The extension is cut only when the dot follows the last backslash, so a dot in a folder name
    // is kept.
    if (dot != std::string::npos && base.find_last_of('\\') < dot)
        base.resize(dot);
    // A .tur path was removed just above; otherwise its .TUR companion goes too.
    if (!HasExtension(path, ".tur"))
        std::remove(platform::HostPath(base + ".TUR").c_str());
    // The thumbnail is removed under both letter cases.
    std::remove(platform::HostPath(base + ".THM").c_str());
    std::remove(platform::HostPath(base + ".thm").c_str());
    RefreshLessons();
}

void ExportLesson()
{
    const std::string path = Chosen();
    char target[kPathSize] = {};
    // Four bytes are held back so the name with ".TUR" added stays within kPathSize.
    if (path.empty() || !g_dialogs.exportLesson || !g_dialogs.exportLesson(target, sizeof target - 4))
        return;
    std::string to = target;
    if (!HasExtension(to, ".tur"))
        to += ".TUR";
    // The wait state spans just the copy.
    g_documentHooks.beginWait();
    const int copied =
        g_dialogs.copyFile && g_dialogs.copyFile(platform::HostPath(path).c_str(), platform::HostPath(to).c_str());
    g_documentHooks.endWait();
    if (!copied)
        Notify(("Cannot write " + to).c_str(), "WARNING");
}

void ImportLesson()
{
    char from[kPathSize] = {};
    if (!g_dialogs.importLesson || !g_dialogs.importLesson(from, sizeof from))
        return;
    // Empty when no free name is found; then nothing is copied and the warning shows.
    const std::string to = tutor::NextFreeTutorialName(g_folder);
    if (to.empty() || !g_dialogs.copyFile ||
        !g_dialogs.copyFile(platform::HostPath(from).c_str(), platform::HostPath(to).c_str())) {
        Notify(("Cannot copy the lesson into " + g_folder).c_str(), "WARNING");
        return;
    }
    RefreshLessons();
    LeavePractice();
    tutor::g_tutorSeam.setBoxState(tutor::kBoxPlaying);
    // The count taken before Play tells whether a playback really started.
    const uint32_t before = tutor::PlaybacksStarted();
    // The new copy's thumbnail is asked for before Play; the request is cleared again when no
    // playback started.
    tutor::RequestThumbnail(tutor::ThumbnailPath(to));
    tutor::Play(to.c_str());
    if (tutor::PlaybacksStarted() == before) {
        tutor::RequestThumbnail("");
        tutor::g_tutorSeam.setBoxState(tutor::kBoxIdle);
    }
    LessonStarted(before);
}

// A lesson opened from the list: on a paper of its own size, without asking.
void OpenEntry(const std::string& path)
{
    if (tutor::TheSession().recording || tutor::TheSession().playing)
        return;
    LeavePractice();
    // The lesson is read only to learn its paper size; the block is then freed and the player's
    // chain released.
    unsigned char* chain = PT_ReadBlockLink(platform::HostPath(path).c_str());
    if (!chain)
        return;
    int width = 0, height = 0;
    tutor::LessonPaper(chain, &width, &height);
    PT_FreeBlockLink(chain);
    tutor::ReleaseChain();
    // The new-picture defaults take the lesson's size only for this one document and are restored
    // at once, so later new pictures keep the user's size.
    const NewDocumentDefaults saved = GetNewDocumentDefaults();
    SetNewDocumentDefaults(width, height, saved.colourMode, saved.title);
    Document* doc = CreateDocument(nullptr);
    SetNewDocumentDefaults(saved.width, saved.height, saved.colourMode, saved.title);
    if (!doc)
        return;
    const uint32_t before = tutor::PlaybacksStarted();
    tutor::Play(path.c_str());
    LessonStarted(before);
}

// Undo and redo while a lesson plays happen between two of its records.
int UndoWhilePlaying(int command, intptr_t parameter)
{
    // 0 when nothing plays, so undo and redo go on to their usual handler.
    if (!tutor::TheSession().playing)
        return 0;
    // Once held, the command runs between two records and the player is released so the lesson
    // goes on.
    if (!tutor::HoldPlayback(kHoldWait))
        return 1;   // the lesson did not come to a stop in time: nothing is undone
    DocumentCommand(command, parameter);
    tutor::ReleasePlayback();
    return 1;
}

}  // namespace

void InstallTutorials(widgets::Container* desk, const std::string& programFolder, int screenWidth,
                      int screenHeight, const TutorDialogs& dialogs)
{
    g_desk = desk;
    g_dialogs = dialogs;
    tutor::SetProgramFolder(programFolder.c_str());
    g_folder = tutor::TutorialFolder();
    tutor::InstallRecorder();
    InstallSeam();
    // The box opens at its restored place; the library is placed four pixels beneath it.
    g_box = new TutorBox(RestoreTutorBoxState(screenWidth, screenHeight));
    g_box->onSpeed = [](int speed) { tutor::SetSpeed(speed); };
    g_box->onLessons = [] { ShowLibrary(2); };
    desk->AddChild(g_box);
    const platform::Rect b = g_box->GetRect();
    g_library = new LessonLibrary(b.left, b.bottom + 4);
    g_library->onOpenLesson = OpenEntry;
    desk->AddChild(g_library);
    g_library->ReadLessons(g_folder);
    SetCommandHandler(CommandSlot::Tutorial, TutorCommand);
    g_shellSeams.playTutorial = [](const char* path) { tutor::Play(path); };
}

void StopLessonsForQuit() { tutor::StopForQuit(); }

void ReleaseTutorials()
{
    // The player is stopped before the box and library pointers are cleared.
    tutor::StopForQuit();
    if (g_box)
        SaveBoxPlace(kTutorBoxPlace, g_box->CurrentState());
    // the desk destroys both windows with itself
    g_box = nullptr;
    g_library = nullptr;
    g_desk = nullptr;
    // Areas still waiting are dropped under the lock, so a later wake finds none.
    std::lock_guard<std::mutex> hold(g_pending.lock);
    g_pending.rects.clear();
}

TutorBox* Tutorials() { return g_box; }
LessonLibrary* TutorLibrary() { return g_library; }

int TutorCommand(int command, intptr_t parameter)
{
    switch (command) {
    case kCmdTutorRecord:
        Record();
        return 1;
    case kCmdTutorPause:
        tutor::PauseOrContinue();
        return 1;
    case kCmdTutorStop:
        // With a lesson playing or recording, Stop goes to the lesson even while practice is on.
        if (!tutor::TheSession().playing && !tutor::TheSession().recording && tutor::Practising())
            LeavePractice();
        else
            tutor::Stop();
        return 1;
    case kCmdTutorOpen:
        OpenFile();
        return 1;
    case kCmdTutorSpeed:
        tutor::SetSpeed(static_cast<int>(parameter));
        return 1;
    case kCmdLibraryDelete:
        DeleteLesson();
        return 1;
    case kCmdLibraryExport:
        ExportLesson();
        return 1;
    case kCmdLibraryImport:
        ImportLesson();
        return 1;
    case kCmdLibraryRecreate: {
        LeavePractice();
        const uint32_t before = tutor::PlaybacksStarted();
        // With nothing chosen nothing starts, the count stays put and the library stays shown.
        if (!Chosen().empty())
            tutor::Recreate(Chosen().c_str());
        LessonStarted(before);
        return 1;
    }
    case kCmdLibraryPlay: {
        LeavePractice();
        const uint32_t before = tutor::PlaybacksStarted();
        if (!Chosen().empty())
            tutor::Play(Chosen().c_str());
        LessonStarted(before);
        return 1;
    }
    case kCmdLessonLibrary:
        ShowLibrary(parameter);
        return 1;
    case kCmdUndo:
    case kCmdRedo:
        return UndoWhilePlaying(command, parameter);
    case kCmdTutorBox:
        if (g_box) {
            // The open state is saved at once, not only at release.
            const bool show = parameter == 1 ? true : parameter == 0 ? false : !g_box->Shown();
            g_box->SetShown(show);
            SaveTutorBoxOpen(show);
        }
        return 1;
    }
    // Any other command is offered to the practice commands, whose result is returned.
    return PracticeCommand(command, parameter);
}

void TutorInterfaceWake()
{
    // The pending record is copied and reset under the lock and the work is done after it is
    // released, so the player's thread waits only for the copy.
    Pending p;
    {
        std::lock_guard<std::mutex> hold(g_pending.lock);
        p.state = g_pending.state;
        p.library = g_pending.library;
        p.layerBox = g_pending.layerBox;
        p.rects.swap(g_pending.rects);
        p.pointerMoved = g_pending.pointerMoved;
        p.pointerShown = g_pending.pointerShown;
        p.pointerX = g_pending.pointerX;
        p.pointerY = g_pending.pointerY;
        g_pending.state = -1;
        g_pending.library = g_pending.layerBox = g_pending.pointerMoved = false;
        // Clearing posted lets the next request post a new wake.
        g_pending.posted = false;
    }
    if (p.state >= 0)
        ShowTutorState(p.state);
    if (p.library)
        RefreshLessons();
    // A document closed since the request is skipped.
    for (auto& [doc, r] : p.rects)
        if (FindOpenDocument(doc)) {
            // An area at least the canvas size, as DeferredResize posts, first lets the window
            // take the new size: a 800 by 600 canvas with pending {0,0,800,600} is resized, then
            // presented.
            if (r.right - r.left >= doc->width && r.bottom - r.top >= doc->height)
                g_desk_hooks.canvasResized(doc);
            // The area is clipped to the canvas before it is presented.
            g_desk_hooks.presentRect(doc, Intersect(r, Rect{0, 0, doc->width, doc->height}));
        }
    // The layer box follows the current document, whichever document made the request.
    if (p.layerBox && CurrentDocument())
        g_desk_hooks.refreshLayerBox(CurrentDocument());
    if (p.pointerMoved) {
        // The old square is refreshed to erase the pointer and the new one to draw it; with no
        // window for the current document the pointer stays off.
        const platform::Rect old = g_pointerOn ? PointerArea(g_pointerAt) : platform::Rect{};
        g_pointerOn = false;
        Document* doc = CurrentDocument();
        if (p.pointerShown && doc)
            if (DocWindow* w = WindowOf(doc)) {
                int32_t sx = 0, sy = 0;
                DocumentToScreen(w->Mapping(), p.pointerX, p.pointerY, &sx, &sy);
                g_pointerAt = {sx, sy};
                g_pointerOn = true;
            }
        if (g_dialogs.refreshScreen) {
            if (!old.Empty())
                g_dialogs.refreshScreen(old);
            if (g_pointerOn)
                g_dialogs.refreshScreen(PointerArea(g_pointerAt));
        }
    }
}

bool PlaybackPointer(platform::Point* at)
{
    *at = g_pointerAt;
    return g_pointerOn;
}

void ShowTutorState(int state)
{
    if (g_dialogs.playingChanged)
        g_dialogs.playingChanged(state == tutor::kBoxPlaying);
    if (g_box)
        g_box->SetState(state);
    if (g_library)
        g_library->SetState(state);
}

void RefreshLessons()
{
    if (g_library)
        g_library->ReadLessons(g_folder);
}

bool TutorMouse(unsigned message, void* window, uintptr_t wParam, intptr_t lParam)
{
    // Messages pass on untouched while the box is missing or hidden.
    if (!g_box || !g_box->Shown())
        return false;
    switch (message) {
    // Each of these three messages goes to the box's handler of the same kind; any other is left
    // to the caller.
    case 0x0200: return g_box->MouseMove(window, wParam, lParam) != 0;
    case 0x0201: return g_box->LButtonDown(window, wParam, lParam) != 0;
    case 0x0202: return g_box->LButtonUp(window, wParam, lParam) != 0;
    }
    return false;
}

}  // namespace app
