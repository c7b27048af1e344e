#include "tutor/practice_run.h"

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "document/document_hooks.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "document/view_mapping.h"
#include "platform/files.h"
#include "tutor/old_lessons.h"
#include "tutor/player.h"
#include "tutor/practice_progress.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

namespace tutor {
namespace {

const char* const kCaption = "Practice";
const char* const kRefusedWhileRecording = "This operation isn't available during tutorial  is being recorded.";
const char* const kRefusedWhilePlaying = "Stop the tutorial that is playing before you practise.";
const char* const kNoLesson = "This file is not a painting tutorial.";
const char* const kNoPaper = "There is not enough memory for a new paper to practise on.";
const char* const kDamagedProgress = "The record of your practice with this lesson was damaged; practice starts over.";

struct Run {
    bool active = false;
    std::string lesson;
    Document* paper = nullptr;   // the document practice opened and paints on
    unsigned char* chain = nullptr;
    Player player;
    bool atEnd = false;        // every record has been played
    uint32_t stopAt = 0;       // the player stops before the block at this offset
    PracticeSession session;
    PracticeProgress progress;
    PracticeShow show;
    // The learner's stroke in progress.
    bool down = false;
    bool strokeEnded = false;
    bool stylus = false;
    int pressure = 255;
    std::vector<StrokePoint> learner;
    const UndoRecord* newestBefore = nullptr;   // the newest undo record when the stroke began
    // The hooks practice listens to, as they were.
    void (*pointerEvent)(uint32_t, int32_t, int32_t) = nullptr;
    void (*pressureHook)(int) = nullptr;
    void (*stylusInUse)(int) = nullptr;
};

Run g;

void Nothing() {}
void NoLine(const std::string&) {}

void Notify(const char* text) { g_tutorSeam.notify(text, kCaption); }

// The practice paper is still open (the learner may close its window at any time).
bool PaperOpen() { return g.paper && FindOpenDocument(g.paper); }

const UndoRecord* NewestRecord(const Document* doc)
{
    if (!doc || !doc->history || !CanUndo(doc))
        return nullptr;
    const UndoHistory* h = doc->history;
    return h->slots[(h->cursor + h->capacity - 1) % h->capacity].record;
}

// ---- listening to the canvas ----

void OnPointer(uint32_t message, int32_t x, int32_t y)
{
    g.pointerEvent(message, x, y);
    // Strokes on another picture are the learner's own business.
    if (!g.active || !g.show.turn || TheSession().playing || CurrentDocument() != g.paper)
        return;
    if (message == kMsgLeftDown) {
        g.down = true;
        g.strokeEnded = false;
        g.learner.clear();
        g.newestBefore = NewestRecord(CurrentDocument());
        if (g.show.passed) {
            g.show.passed = false;
            g_practiceUi.changed();
        }
    }
    if (!g.down)
        return;
    const StrokePoint p{x, y, g.stylus ? g.pressure : 255};
    if (g.learner.empty() || g.learner.back().x != x || g.learner.back().y != y)
        g.learner.push_back(p);
    else
        g.learner.back().pressure = p.pressure;
    if (message == kMsgLeftUp) {
        g.down = false;
        g.strokeEnded = true;
    }
}

void OnPressure(int value)
{
    g.pressureHook(value);
    if (g.active && !TheSession().playing) {
        g.stylus = true;
        g.pressure = value < 0 ? 0 : value > 255 ? 255 : value;
    }
}

void OnStylusInUse(int inUse)
{
    g.stylusInUse(inUse);
    if (g.active && !TheSession().playing && !inUse) {
        g.stylus = false;
        g.pressure = 255;
    }
}

void Listen()
{
    g.pointerEvent = g_tutorialHooks.pointerEvent;
    g.pressureHook = g_tutorialHooks.pressure;
    g.stylusInUse = g_tutorialHooks.stylusInUse;
    g_tutorialHooks.pointerEvent = OnPointer;
    g_tutorialHooks.pressure = OnPressure;
    g_tutorialHooks.stylusInUse = OnStylusInUse;
}

void StopListening()
{
    // Only our own listeners are taken out: whoever replaced them since keeps theirs.
    if (g_tutorialHooks.pointerEvent == OnPointer)
        g_tutorialHooks.pointerEvent = g.pointerEvent;
    if (g_tutorialHooks.pressure == OnPressure)
        g_tutorialHooks.pressure = g.pressureHook;
    if (g_tutorialHooks.stylusInUse == OnStylusInUse)
        g_tutorialHooks.stylusInUse = g.stylusInUse;
}

// ---- playing the lesson between turns ----

bool StopHere() { return g.player.cursor && OffsetOf(g.chain, g.player.cursor) == g.stopAt; }

// Plays from the player's cursor up to the block at offset stopAt (0: to the end of the lesson).
void PlayUntil(uint32_t stopAt)
{
    if (g.atEnd)
        return;
    Session& s = TheSession();
    g.stopAt = stopAt;
    s.playing = true;
    RunPlayer(g.player, stopAt ? StopHere : nullptr);
    s.playing = false;
    // The lesson's pointer showed where the records painted; on the learner's turn the learner's own
    // pointer is the one that counts.
    g_tutorSeam.endPointer();
    if (!StopHere())
        g.atEnd = true;   // the chain ended (or ended inside a damaged record)
    // The undo records just pushed point into a chain no playback winds.
    if (Document* doc = CurrentDocument())
        ForgetTutorialPositions(doc);
}

void SkipTo(uint32_t offset)
{
    unsigned char* block = offset ? BlockAt(g.chain, offset) : nullptr;
    if (block)
        g.player.cursor = block;
    else
        g.atEnd = true;
}

void SaveProgress()
{
    g.progress.outcomes = g.session.outcomes;
    g.progress.strictness = g.session.strictness;
    WriteProgress(g.lesson, g.progress);   // a folder that cannot be written only loses the record
}

void End(bool finished)
{
    if (!g.active)
        return;
    StopListening();
    if (finished)
        PlayUntil(0);   // what the lesson does after the last stroke the learner paints
    g.active = false;
    g.paper = nullptr;
    g.show = PracticeShow{};
    g_tutorSeam.releaseStampImages();
    g_tutorSeam.restoreUserSettings();
    g_tutorSeam.endPlayback();
    ReleasePlayer(g.player);
    g.player = Player{};
    PT_FreeBlockLink(g.chain);
    g.chain = nullptr;
    g_practiceUi.changed();
    if (finished)
        g_practiceUi.finished("Practice finished: " + ProgressLine(CountOutcomes(g.session.outcomes)) + ".");
}

// Plays on to the learner's next turn, or to the end.
void NextTurn()
{
    const LessonStroke* next = PracticeStroke(g.session);
    if (!next) {
        End(true);
        return;
    }
    PlayUntil(next->pressOffset);
    if (g.atEnd) {   // the lesson broke off before the stroke
        End(true);
        return;
    }
    // The learner paints with the mouse unless a stylus really touches: the pressure the lesson
    // left behind is not the learner's.
    g_tutorSeam.setStylusInUse(0);
    g.stylus = false;
    g.pressure = 255;
    PracticeShow& show = g.show;
    const PracticeShow before = show;
    show = PracticeShow{};
    show.passed = before.passed;
    show.signX = before.signX;
    show.signY = before.signY;
    show.turn = true;
    show.stroke = next->number;
    show.ghost = TeacherPath(g.session, *next);
    show.width = StrokeWidth(next->size);
    show.colour = next->colour;
    g_practiceUi.changed();
}

// A point of the canvas view (relative to its top-left) in the picture, with the view the seam reports.
void ViewToDocument(int32_t x, int32_t y, int32_t* dx, int32_t* dy)
{
    ViewMapping view{};
    g_tutorSeam.view(&view);
    ScreenToDocument(view, view.viewLeft + x, view.viewTop + y, dx, dy);
}

// Takes back the learner's stroke when it made an undo record of its own.
void UndoLearnerStroke()
{
    Document* doc = g.paper;
    const UndoRecord* newest = NewestRecord(doc);
    if (newest && newest != g.newestBefore)
        Undo(doc);
}

}  // namespace

PracticeUi g_practiceUi = {Nothing, NoLine};

void ResetPracticeUi() { g_practiceUi = PracticeUi{Nothing, NoLine}; }

bool Practising() { return g.active; }
Document* PracticePaper() { return g.active && PaperOpen() ? g.paper : nullptr; }
const PracticeShow& PracticeShown() { return g.show; }

int StartPractice(const char* lessonPath, uint32_t from, Strictness strictness)
{
    Session& s = TheSession();
    if (!lessonPath)
        return 0;
    if (s.recording) {
        g_tutorSeam.notify(kRefusedWhileRecording, "WARNING");
        return 0;
    }
    if (s.playing) {
        Notify(kRefusedWhilePlaying);
        return 0;
    }
    StopPractice();
    // Both formats are block chains; the player knows the records of either.
    unsigned char* chain = PT_ReadBlockLink(platform::HostPath(lessonPath).c_str());
    if (!chain) {
        Notify(kNoLesson);
        return 0;
    }

    // Where to begin: the kept progress, unless it is broken or belongs to another lesson.
    PracticeSession session;
    PracticeProgress progress;
    const uint32_t bytes = LessonFileBytes(lessonPath);
    const ProgressState kept = ReadProgress(lessonPath, bytes, &progress);
    if (kept == ProgressState::Damaged)
        Notify(kDamagedProgress);
    if (kept == ProgressState::Kept) {
        session.outcomes = progress.outcomes;
        if (from == 0)
            from = ResumeStroke(progress.outcomes);
        if (from == 0)
            session.outcomes.clear();   // all painted before: from the start again
    }
    progress.lessonBytes = bytes;
    session.toDocument = ViewToDocument;
    std::string why;
    if (!BeginPractice(session, chain, from ? from : 1, 0, strictness, &why)) {
        PT_FreeBlockLink(chain);
        Notify(why.c_str());
        return 0;
    }

    int width = 0, height = 0;
    LessonPaper(chain, &width, &height);
    const NewDocumentDefaults saved = GetNewDocumentDefaults();
    SetNewDocumentDefaults(width, height, saved.colourMode, saved.title);
    Document* doc = CreateDocument(nullptr);
    SetNewDocumentDefaults(saved.width, saved.height, saved.colourMode, saved.title);
    if (!doc) {
        PT_FreeBlockLink(chain);
        Notify(kNoPaper);
        return 0;
    }

    g.active = true;
    g.paper = doc;
    g.lesson = lessonPath;
    g.chain = chain;
    g.player = Player{};
    g.player.chain = chain;
    g.player.cursor = PT_GetFstBlk(chain);
    g.atEnd = g.player.cursor == nullptr;
    g.session = std::move(session);
    g.progress = progress;
    g.show = PracticeShow{};
    g.learner.clear();
    g.down = g.strokeEnded = false;
    g_tutorSeam.beginPlayback();
    Listen();
    NextTurn();
    return g.active ? 1 : 0;
}

int PracticeAgain(const char* lessonPath, Strictness strictness)
{
    if (!lessonPath)
        return 0;
    ForgetProgress(lessonPath);
    return StartPractice(lessonPath, 1, strictness);
}

void StopPractice() { End(false); }

void ChangePracticeStrictness(Strictness strictness)
{
    if (g.active)
        g.session.strictness = strictness;
}

void PracticeAfterCanvasInput()
{
    if (!g.active)
        return;
    if (!PaperOpen()) {   // its window was closed: practice ends with what was kept
        StopPractice();
        return;
    }
    if (!g.strokeEnded)
        return;
    g.strokeEnded = false;
    const LessonStroke* teacher = PracticeStroke(g.session);
    if (!teacher)
        return;
    const TurnResult r = SubmitStroke(g.session, g.learner, g.stylus);
    PracticeShow& show = g.show;
    switch (r.turn) {
    case Turn::Ignored:
        UndoLearnerStroke();
        show.reason = "Paint the stroke along the ghost, from where it starts to where it ends.";
        g_practiceUi.changed();
        return;
    case Turn::Missed:
        UndoLearnerStroke();
        show.misses = g.session.misses;
        show.hint = r.check.missed;
        show.reason = MissReason(r.check);
        SaveProgress();
        g_practiceUi.changed();
        return;
    case Turn::Shown:
        UndoLearnerStroke();
        show.passed = false;
        g.player.cursor = BlockAt(g.chain, teacher->pressOffset);
        PlayUntil(teacher->endOffset);
        break;
    case Turn::Passed:
        show.passed = true;
        if (!show.ghost.empty()) {
            show.signX = show.ghost.back().x;
            show.signY = show.ghost.back().y;
        }
        SkipTo(teacher->endOffset);
        break;
    }
    SaveProgress();
    NextTurn();
}

}  // namespace tutor
