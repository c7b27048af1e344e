#include "tutor/playback.h"

#include <atomic>
#include <cstdio>
#include <condition_variable>
#include <mutex>

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "document/document_hooks.h"
#include "platform/files.h"
#include "platform/sync.h"
#include "tutor/old_lessons.h"
#include "tutor/player.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/snapshots.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"
#include "tutor/tutorial_files.h"

namespace tutor {
namespace {

constexpr uint32_t kLockWait = 3000;
constexpr uint32_t kPumpSlice = 10;
const char* const kTerminationName = "term_macro_process";
const char* const kPauseName = "MACRO_PAUSE_MUTEX";
const char* const kScreenName = "refresh_screen_event";

const char* const kRefusedWhileRecording = "This operation isn't available during tutorial  is being recorded.";
const char* const kPaperQuestion =
    "There may come to be a unexpected result because of unmatched paper size to tutorial. Hit 'Yes' then system "
    "will change to a piece of proper paper.";
const char* const kRecallPrompt = "I need time to recall how you painted this work. Please continue after that.";

struct Playback {
    platform::WorkerThread* thread = nullptr;
    // Handles are opened and closed by both threads (the worker closes the event when it ends).
    std::mutex handles;
    platform::SyncObject* termination = nullptr;
    platform::SyncObject* pause = nullptr;
    platform::SyncObject* screen = nullptr;
    bool older = false;
    bool workerHoldsPause = false;   // an older lesson's stroke is running
    Seekable lesson;   // the player, with the snapshots that let the learner seek while paused
    std::atomic<bool> stoppedByUser{false};
    // The worker waits here between records while the interface holds it (pause, undo).
    std::mutex gate;
    std::condition_variable gateChanged;
    bool hold = false;
    bool parked = false;
    bool heldForUndo = false;
    // A thumbnail of the result is wanted at the end (asked for before the playback starts, taken
    // over by the worker when it starts: a short lesson may be over before its caller goes on).
    std::string thumbnailWanted;
    bool thumbnail = false;
    std::string thumbnailPath;
};

Playback g;
std::string g_lastLesson;
thread_local bool t_onWorker = false;
std::atomic<uint32_t> g_started{0};

platform::SyncObject* Screen()
{
    if (!g.screen)
        g.screen = platform::OpenNamedMutex(kScreenName);
    return g.screen;
}

bool Terminated()
{
    std::lock_guard<std::mutex> lock(g.handles);
    return g.termination && platform::WaitFor(g.termination, 0) == platform::WaitResult::Signalled;
}

void SignalTermination()
{
    std::lock_guard<std::mutex> lock(g.handles);
    if (g.termination)
        platform::SetNamedEvent(g.termination);
}

bool OpenTermination()
{
    std::lock_guard<std::mutex> lock(g.handles);
    if (!g.termination)
        g.termination = platform::OpenNamedEvent(kTerminationName);
    if (g.termination)
        platform::ResetNamedEvent(g.termination);
    return g.termination != nullptr;
}

void ClosePause()
{
    std::lock_guard<std::mutex> lock(g.handles);
    platform::CloseSync(g.pause);
    g.pause = nullptr;
}

// --- the gate between records ---

void SetHold(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(g.gate);
        g.hold = hold;
    }
    g.gateChanged.notify_all();
}

// Worker: waits while the interface holds it.
void ParkIfHeld()
{
    std::unique_lock<std::mutex> lock(g.gate);
    if (!g.hold)
        return;
    g.parked = true;
    g.gateChanged.notify_all();
    g.gateChanged.wait(lock, [] { return !g.hold; });
    g.parked = false;
}

bool WaitParked(uint32_t millis)
{
    std::unique_lock<std::mutex> lock(g.gate);
    return g.gateChanged.wait_for(lock, std::chrono::milliseconds(millis), [] { return g.parked; });
}

// Worker: before every record.
bool StopNow()
{
    ParkIfHeld();
    Session& s = TheSession();
    if (!s.playing)
        return true;
    if (Terminated()) {
        s.playing = false;
        return true;
    }
    return false;
}

// Worker: the wait before a pointer event; false when stopped meanwhile.
bool Delay(uint32_t millis)
{
    platform::SyncObject* term;
    {
        std::lock_guard<std::mutex> lock(g.handles);
        term = g.termination;
    }
    if (term && platform::WaitFor(term, millis) == platform::WaitResult::Signalled)
        return false;
    return !StopNow();
}

// Worker: a record is executed with the screen mutex held, so the interface never draws while a
// record changes the picture or its layers.  A mutex the interface keeps longer than the wait is
// done without: playback must not hang on it.
thread_local bool g_holdsScreen = false;

void BeginRecord()
{
    platform::SyncObject* screen = g.screen;
    g_holdsScreen = screen && platform::WaitFor(screen, kLockWait) == platform::WaitResult::Signalled;
}

void EndRecord()
{
    if (g_holdsScreen)
        platform::ReleaseNamedMutex(g.screen);
    g_holdsScreen = false;
}

}  // namespace

void LendScreen()
{
    if (g_holdsScreen)
        platform::ReleaseNamedMutex(g.screen);
}

void TakeScreenBack()
{
    if (g_holdsScreen)
        g_holdsScreen = platform::WaitFor(g.screen, kLockWait) == platform::WaitResult::Signalled;
}

namespace {

void OldStrokeBegins()
{
    if (g.pause && !g.workerHoldsPause)
        g.workerHoldsPause = platform::WaitFor(g.pause, kLockWait) == platform::WaitResult::Signalled;
}

void OldStrokeEnds()
{
    if (g.workerHoldsPause) {
        platform::ReleaseNamedMutex(g.pause);
        g.workerHoldsPause = false;
    }
}

void HonourThumbnailRequest()
{
    if (!g.thumbnail)
        return;
    g.thumbnail = false;
    WriteThumbnail(GetComposite(), g.thumbnailPath);
    g_tutorSeam.refreshLibrary();
}

void Worker(void*)
{
    t_onWorker = true;
    Session& s = TheSession();
    Player& p = g.lesson.player;
    g_tutorSeam.setBoxState(kBoxPlaying);
    g_tutorSeam.beginPlayback();
    BeginSeekable(g.lesson, p.chain);   // without memory for it the lesson plays, only not sought in
    RunPlayer(p, [] { return StopOrKeepSnapshot(g.lesson, StopNow); });
    // Stopped in the middle of a stroke: the engine finishes it where the pointer was, or the canvas
    // would go on waiting for a release and take every click.  (A re-creation records that release
    // itself when it turns into a recording.)
    if (p.buttonDown) {
        if (p.beginRecord)
            p.beginRecord();
        g_tutorSeam.pointer(kMsgLeftUp, 0, PositionX(p.lastPosition), PositionY(p.lastPosition));
        if (p.endRecord)
            p.endRecord();
    }

    const bool ended = !g.stoppedByUser;
    s.playing = false;
    s.paused = false;
    g_tutorSeam.endPointer();
    OldStrokeEnds();
    if (!s.recreating) {
        g_tutorSeam.setBoxState(kBoxIdle);
        g_tutorSeam.releaseStampImages();
        ReleaseChain();
        g_tutorSeam.restoreUserSettings();
        HonourThumbnailRequest();
    } else if (ended) {
        g_tutorSeam.restoreUserSettings();
        ContinueRecording();
    }
    g_tutorSeam.endPlayback();
    EndSeekable(g.lesson);
}

// Waits for the worker to end with the interface's messages flowing, then forgets it.
void JoinWorker()
{
    if (!g.thread)
        return;
    while (!platform::WorkerEnded(g.thread, kPumpSlice))
        g_tutorSeam.pumpMessages();
    platform::CloseWorker(g.thread);
    g.thread = nullptr;
}

bool StartWorker(bool older)
{
    Session& s = TheSession();
    g.older = older;
    g.stoppedByUser = false;
    g.workerHoldsPause = false;
    SetHold(false);
    g.lesson.player = Player{};
    g.lesson.player.chain = s.chain;
    g.lesson.player.delay = Delay;
    Screen();
    g.lesson.player.beginRecord = BeginRecord;
    g.lesson.player.endRecord = EndRecord;
    if (older) {
        g.lesson.player.oldStrokeBegins = OldStrokeBegins;
        g.lesson.player.oldStrokeEnds = OldStrokeEnds;
    }
    s.paused = false;
    s.playing = true;
    g.thumbnail = !g.thumbnailWanted.empty();
    g.thumbnailPath = std::move(g.thumbnailWanted);
    g.thumbnailWanted.clear();
    OpenTermination();
    g.thread = platform::StartWorker(Worker, nullptr);
    if (!g.thread) {
        s.playing = false;
        return false;
    }
    ++g_started;
    return true;
}

// A white paper of the given size becomes the current document.
bool NewPaper(int32_t width, int32_t height)
{
    const NewDocumentDefaults saved = GetNewDocumentDefaults();
    SetNewDocumentDefaults(width, height, saved.colourMode, saved.title);
    Document* doc = CreateDocument(nullptr);
    SetNewDocumentDefaults(saved.width, saved.height, saved.colourMode, saved.title);
    return doc != nullptr;
}

// Releases what the last playback left: its ended worker, the pause mutex, the chain.
void ForgetLastPlayback()
{
    JoinWorker();
    ClosePause();
    ReleaseChain();
    g.thumbnail = false;
}

bool RefusedWhileRecording()
{
    if (!TheSession().recording)
        return false;
    g_tutorSeam.notify(kRefusedWhileRecording, "WARNING");
    return true;
}

struct Wait {
    Wait() { g_documentHooks.beginWait(); }
    ~Wait() { g_documentHooks.endWait(); }
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
};

}  // namespace

void Play(const char* path)
{
    if (RefusedWhileRecording() || !path)
        return;
    g_lastLesson = path;
    if (TheSession().playing)
        Stop();
    ForgetLastPlayback();
    {
        std::lock_guard<std::mutex> lock(g.handles);
        g.pause = platform::OpenNamedMutex(kPauseName);
    }
    unsigned char* chain;
    {
        Wait wait;
        chain = ReadOldLesson(path);
    }
    if (!chain) {
        StartPlayback(path);
        return;
    }
    TheSession().chain = chain;
    Document* doc = CurrentDocument();
    if (!doc || doc->width != kOldPaperWidth || doc->height != kOldPaperHeight) {
        const bool change = !doc || g_tutorSeam.askYesNo(kPaperQuestion, "WARNING");
        if (change && ((doc && !g_tutorSeam.closeDocument(doc)) || !NewPaper(kOldPaperWidth, kOldPaperHeight))) {
            ReleaseChain();
            return;
        }
    }
    MarkModified();
    StartWorker(true);
}

int StartPlayback(const char* path)
{
    if (RefusedWhileRecording() || !path)
        return 0;
    g_lastLesson = path;
    Session& s = TheSession();
    if (s.playing)
        Stop();
    JoinWorker();
    ReleaseChain();
    {
        Wait wait;
        s.chain = PT_ReadBlockLink(platform::HostPath(path).c_str());
    }
    if (!s.chain) {
        s.recreating = false;
        return 0;
    }
    int width = 0, height = 0;
    LessonPaper(s.chain, &width, &height);
    Document* doc = CurrentDocument();
    bool newPaper = !doc;
    if (doc && (doc->width != width || doc->height != height))
        newPaper = g_tutorSeam.askYesNo(kPaperQuestion, "WARNING");
    if (newPaper && !NewPaper(width, height)) {
        ReleaseChain();
        s.recreating = false;
        return 0;
    }
    if (s.recreating)
        g_tutorSeam.notify(kRecallPrompt, "Prompt");
    MarkModified();
    if (!StartWorker(false)) {
        ReleaseChain();
        s.recreating = false;
        return 0;
    }
    return 1;
}

int Recreate(const char* path)
{
    Session& s = TheSession();
    if (RefusedWhileRecording() || !path)
        return 0;
    if (s.playing)
        Stop();
    std::snprintf(s.tutorialPath, sizeof s.tutorialPath, "%s", path);
    s.recreating = true;
    return StartPlayback(path);
}

void PauseOrContinue()
{
    Session& s = TheSession();
    if (!s.playing)
        return;
    if (s.paused) {
        SetHold(false);
        s.paused = false;
        return;
    }
    platform::SyncObject* screen = Screen();
    if (screen && platform::WaitFor(screen, kLockWait) != platform::WaitResult::Signalled)
        return;
    platform::SyncObject* pause = g.pause;
    if (pause && platform::WaitFor(pause, kLockWait) != platform::WaitResult::Signalled) {
        if (screen)
            platform::ReleaseNamedMutex(screen);
        return;
    }
    g_tutorSeam.endPointer();
    SetHold(true);
    if (pause)
        platform::ReleaseNamedMutex(pause);
    if (screen)
        platform::ReleaseNamedMutex(screen);
    s.paused = true;
}

void Stop()
{
    Session& s = TheSession();
    if (s.playing && !s.recreating) {
        g.stoppedByUser = true;
        SignalTermination();
        s.paused = false;
        SetHold(false);
        JoinWorker();
        return;
    }
    if (s.recording && !s.recreating) {
        SaveRecording();
        return;
    }
    if (s.playing && s.recreating) {
        platform::SyncObject* screen = Screen();
        if (screen && platform::WaitFor(screen, kLockWait) != platform::WaitResult::Signalled)
            return;
        g_tutorSeam.setBoxState(kBoxIdle);
        g.stoppedByUser = true;
        s.playing = false;
        SignalTermination();
        if (screen)
            platform::ReleaseNamedMutex(screen);
        s.paused = false;
        SetHold(false);
        JoinWorker();
        g_tutorSeam.restoreUserSettings();
        // The recording goes on from the last record that was played.
        if (unsigned char* last = BlockAt(s.chain, g.lesson.player.lastExecuted)) {
            PT_SetLstBlk(s.chain, last);
        } else if (unsigned char* first = PT_GetFstBlk(s.chain)) {
            PT_SetLstBlk(s.chain, first);
            PT_DeleteBlock(s.chain, first);
        }
        if (g.lesson.player.buttonDown && !AppendPointerRecord(0x202, g.lesson.player.lastPosition))
            return;   // memory ran out: the recording was abandoned
        ContinueRecording();
        return;
    }
    if (s.recording && s.recreating)
        SaveRecreation();
}

void StopForQuit()
{
    Session& s = TheSession();
    if (s.playing) {
        // The lesson simply ends: a re-creation is not turned into a recording on the way out.
        g.stoppedByUser = true;
        s.recreating = false;
        s.playing = false;
        s.paused = false;
        SetHold(false);
        SignalTermination();
    }
    JoinWorker();
    if (s.recording)
        Stop();   // a recording is saved rather than lost
    ForgetLastPlayback();
    std::lock_guard<std::mutex> lock(g.handles);
    platform::CloseSync(g.screen);
    g.screen = nullptr;
}

void SetSpeed(int speed) { SetPlaybackSpeed(speed); }

void RequestThumbnail(const std::string& path) { g.thumbnailWanted = path; }

bool HoldPlayback(uint32_t millis)
{
    Session& s = TheSession();
    if (!s.playing || !g.thread)
        return true;
    if (s.paused)
        return WaitParked(millis);
    SetHold(true);
    if (WaitParked(millis)) {
        g.heldForUndo = true;
        return true;
    }
    SetHold(false);
    return false;
}

void ReleasePlayback()
{
    if (g.heldForUndo && !TheSession().paused)
        SetHold(false);
    g.heldForUndo = false;
}

bool OnPlaybackThread() { return t_onWorker; }

uint32_t PlaybacksStarted() { return g_started; }

int SeekPlayback(uint32_t stroke)
{
    Session& s = TheSession();
    if (!s.playing || !s.paused || !g.thread || !WaitParked(kLockWait))
        return 0;
    return SeekTo(g.lesson, stroke);
}

std::string LastLesson() { return g_lastLesson; }

bool PlaybackTimeline(uint32_t* position, uint32_t* strokes)
{
    Session& s = TheSession();
    // the worker stops at its next record right after a pause; a moment is all it takes
    if (!s.playing || !s.paused || !g.thread || !WaitParked(500))
        return false;
    *position = Position(g.lesson);
    *strokes = g.lesson.index.Strokes();
    return true;
}

void PauseAtNextRecord()
{
    Session& s = TheSession();
    if (!g.thread || !s.playing || s.paused)
        return;   // headless playing has no one to continue it
    g_tutorSeam.endPointer();
    SetHold(true);
    s.paused = true;
}

void CloseTerminationEvent()
{
    std::lock_guard<std::mutex> lock(g.handles);
    platform::CloseSync(g.termination);
    g.termination = nullptr;
}

bool WaitForPlaybackEnd(uint32_t millis)
{
    if (!g.thread)
        return true;
    if (!platform::WorkerEnded(g.thread, millis))
        return false;
    JoinWorker();
    return true;
}

int PlayHere(const char* path)
{
    Session& s = TheSession();
    if (s.recording || s.playing || !path)
        return 0;
    ForgetLastPlayback();
    s.chain = PT_ReadBlockLink(platform::HostPath(path).c_str());
    if (!s.chain)
        return 0;
    Player p;
    p.chain = s.chain;
    s.playing = true;
    g_tutorSeam.beginPlayback();
    RunPlayer(p, nullptr);
    s.playing = false;
    g_tutorSeam.releaseStampImages();
    ReleaseChain();
    g_tutorSeam.restoreUserSettings();
    g_tutorSeam.endPlayback();
    ReleasePlayer(p);
    return 1;
}

}  // namespace tutor
