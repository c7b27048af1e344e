// The calls the painting engine makes into pieces that other parts of the program own.
//
// The canvas handlers (canvas_input.h) decide when a fill, a gradient, a selection drag, a text
// entry, a layer transform, an option panel, a cursor or a sound is due, but those pieces live above
// the engine or behind the platform.  Each owner assigns its pointers of g_canvasHooks at start-up;
// until then every pointer is a harmless default (do nothing, report "not done"), so the engine runs
// alone in tests and in the headless tool.  Pointers are never null; ResetCanvasHooks() puts every
// default back (tests do that between cases).
//
// Points handed to the hooks are picture (document) coordinates unless the comment says otherwise.
// "Consumed"/"changed" results are 1 or 0.
//
// Owners:
//   select     floodFill, gradient, selectionPress/Move/Release, selectionCursor, commitFloating,
//              stepMarchingAnts
//   shell      endTextEntry, startTextEntry, scrollView, zoomAt, confineCursor, startTimer, stopTimer,
//              messageBox, layerMoved, keyHeld
//   codecs     transformPress/Move/Release (tool 100)
//   workspace  openOptionPanel, selectBrushHead, refreshColourBox, pointerFeedback, toolChanged
//   media      setCursor, soundStart, soundMove, soundStop
#pragma once
#include <cstdint>

#include "document/rect.h"

struct Document;

namespace paint {

// Icons of the engine's message boxes.
enum MessageIcon : int { kIconInformation = 0, kIconQuestion = 1, kIconWarning = 2, kIconStop = 3 };

// What the pointer feedback (the program's own "3D" cursor that shows size and pressure) is told.
// Phases of the hand's drag.
enum ScrollPhase : int { kScrollBegin = 0, kScrollMove = 1, kScrollEnd = 2 };

enum FeedbackEvent : int {
    kFeedbackRefresh = 0,   // pressure or size changed: redraw it (value: pressure 0..255)
    kFeedbackMove = 1,      // the pointer moved to (x, y) (screen coordinates)
    kFeedbackHide = 2,      // the stroke ended
};

struct CanvasHooks {
    // ---- fills and gradients (Part of "select") ----
    // Flood fill of the current layer at picture point (x, y) with the current colours; 1 when
    // pixels changed (the engine then ends the stroke, which records the undo).  Tool is 206, 215 or
    // a legacy fill id.
    int (*floodFill)(Document* doc, int32_t tool, int32_t x, int32_t y);
    // Gradient along (x0, y0) -> (x1, y1) onto the current layer: tool 210 foreground to background,
    // 237 rainbow along the line, 236 rainbow rings around (x0, y0) with (x1, y1) on the outer ring
    // (legacy 22, 36, 37 likewise).  1 when it painted; the engine then ends the stroke.
    int (*gradient)(Document* doc, int32_t tool, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

    // ---- selections (select) ----
    // The selection tools' pointer events (208, 211, 212, 244 and the legacy selection ids 13, 23,
    // 24, 25).  mode: for the lasso 1 with Ctrl, 2 with Shift, else 0; for legacy 25 its shape
    // sub-mode; keyFlags are the message's kKey* bits.  1 when consumed.
    int (*selectionPress)(Document* doc, int32_t tool, uint32_t keyFlags, int32_t x, int32_t y, int32_t mode);
    int (*selectionMove)(Document* doc, int32_t tool, uint32_t keyFlags, int32_t x, int32_t y);
    int (*selectionRelease)(Document* doc, int32_t tool, uint32_t keyFlags, int32_t x, int32_t y);
    // The cursor a selection tool shows over (x, y) when no drag runs, or null to let the engine
    // decide ("selmove" over the selection, else the tool's own).
    const char* (*selectionCursor)(Document* doc, int32_t tool, int32_t x, int32_t y);
    // A floating paste is pending on the document: commit it into its layer.
    void (*commitFloating)(Document* doc);
    // One tick of the marching ants (timer 1032): advance the phase and redraw the outline.
    void (*stepMarchingAnts)(Document* doc);

    // ---- text entry (shell) ----
    // Ends any text entry (committing typed text) / starts one at picture point (x, y).
    void (*endTextEntry)(Document* doc);
    void (*startTextEntry)(Document* doc, int32_t x, int32_t y);

    // ---- layer transform, tool 100 (codecs) ----
    int (*transformPress)(Document* doc, uint32_t keyFlags, int32_t x, int32_t y);
    int (*transformMove)(Document* doc, uint32_t keyFlags, int32_t x, int32_t y);
    int (*transformRelease)(Document* doc, uint32_t keyFlags, int32_t x, int32_t y);

    // ---- the document window's view (shell) ----
    // The hand's drag of the current document's view, in window points: begun at a press, followed
    // by every move (the picture follows the pointer, kept inside the picture), ended at the release.
    void (*scrollView)(Document* doc, int phase, int32_t x, int32_t y);
    // Zooms the current document's view one step in (+1) or out (-1), then centres it on picture
    // point (x, y) as far as the picture allows.
    void (*zoomAt)(Document* doc, int delta, int32_t x, int32_t y);
    // Keeps the system pointer inside the view rectangle of the current document window while a
    // gradient is dragged (on = 1), or frees it (on = 0).
    void (*confineCursor)(int on);
    // Timers of the main window that the engine owns: 101 paint repeat, 1032 marching ants.
    void (*startTimer)(unsigned id, unsigned millis);
    void (*stopTimer)(unsigned id);
    // The program's message box; returns 11 (affirmative), 12 or 13.
    int (*messageBox)(const char* text, const char* caption, int icon);
    // The move-layer tool moved the current layer; the layer box and thumbnails follow.
    void (*layerMoved)(Document* doc);
    // Whether a key (virtual-key code: 18 Alt, 32 Space) is held down now.
    bool (*keyHeld)(int virtualKey);

    // ---- tool boxes and panels (workspace) ----
    // Opens the option panel of a tool as its command selected it (not during tutorial playback).
    void (*openOptionPanel)(int32_t tool, int command);
    // Selects a brush head of the brush panel (command = head number + 1100); the panel applies its
    // values through the engine's setters.
    void (*selectBrushHead)(int32_t tool, int command);
    // The foreground or background colour changed (eyedropper, playback): redraw the colour box.
    void (*refreshColourBox)();
    // The pointer feedback of the canvas (event, screen point, pressure).
    void (*pointerFeedback)(int event, int32_t x, int32_t y, int pressure);
    // The current tool changed (tool box buttons show it).
    void (*toolChanged)(int32_t tool);

    // ---- cursors and sound (media) ----
    // Shows the cursor image "cursor\<name>.ncr" (null: the standard arrow).
    void (*setCursor)(const char* name);
    // The painting sound of a tool: started looping at a press (and at moves when it had stopped),
    // moved with the pointer (screen x, level 0..255), stopped at the release.
    void (*soundStart)(int32_t tool);
    void (*soundMove)(int32_t screenX, int level);
    void (*soundStop)();
};

extern CanvasHooks g_canvasHooks;
void ResetCanvasHooks();

}  // namespace paint
