/*
 * Holds the live hook table the engine calls and the do-nothing table it starts from. Every member
 * of kDefaults is given a function, so no pointer in g_canvasHooks is null until an owner replaces
 * it.
 */
#include "paint/canvas_hooks.h"

namespace paint {
namespace {

int NoFill(Document*, int32_t, int32_t, int32_t) { return 0; }
int NoGradient(Document*, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int NoSelectionPress(Document*, int32_t, uint32_t, int32_t, int32_t, int32_t) { return 0; }
int NoSelectionEvent(Document*, int32_t, uint32_t, int32_t, int32_t) { return 0; }
const char* NoSelectionCursor(Document*, int32_t, int32_t, int32_t) { return nullptr; }
void NoDoc(Document*) {}
void NoTextStart(Document*, int32_t, int32_t) {}
int NoTransform(Document*, uint32_t, int32_t, int32_t) { return 0; }
void NoScroll(Document*, int, int32_t, int32_t) {}
void NoZoom(Document*, int, int32_t, int32_t) {}
void NoConfine(int) {}
void NoStartTimer(unsigned, unsigned) {}
void NoStopTimer(unsigned) {}
// Answers every message box with 11, the affirmative result, so an engine prompt does not block or
// change course when nothing is plugged in.
int AnswerOk(const char*, const char*, int) { return 11; }
bool NotHeld(int) { return false; }
void NoPanel(int32_t, int) {}
void Nothing() {}
void NoFeedback(int, int32_t, int32_t, int) {}
void NoTool(int32_t) {}
void NoCursor(const char*) {}
void NoSoundMove(int32_t, int) {}

// Every member is assigned here, in the struct's order, which designated initializers require.
constexpr CanvasHooks kDefaults = {
    .floodFill = NoFill,
    .gradient = NoGradient,
    .selectionPress = NoSelectionPress,
    .selectionMove = NoSelectionEvent,
    .selectionRelease = NoSelectionEvent,
    .selectionCursor = NoSelectionCursor,
    .commitFloating = NoDoc,
    .stepMarchingAnts = NoDoc,
    .endTextEntry = NoDoc,
    .startTextEntry = NoTextStart,
    .transformPress = NoTransform,
    .transformMove = NoTransform,
    .transformRelease = NoTransform,
    .scrollView = NoScroll,
    .zoomAt = NoZoom,
    .confineCursor = NoConfine,
    .startTimer = NoStartTimer,
    .stopTimer = NoStopTimer,
    .messageBox = AnswerOk,
    .layerMoved = NoDoc,
    .keyHeld = NotHeld,
    .openOptionPanel = NoPanel,
    .selectBrushHead = NoPanel,
    .refreshColourBox = Nothing,
    .pointerFeedback = NoFeedback,
    .toolChanged = NoTool,
    .setCursor = NoCursor,
    .soundStart = NoTool,
    .soundMove = NoSoundMove,
    .soundStop = Nothing,
};

}  // namespace

// Starts as a copy of the defaults; owners overwrite single members of this copy.
CanvasHooks g_canvasHooks = kDefaults;

// Copies the whole default table back, undoing every owner's assignment at once.
void ResetCanvasHooks() { g_canvasHooks = kDefaults; }

}  // namespace paint
