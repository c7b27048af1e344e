/*
 * Joins the painting engine to the shell. StartPaintEngine loads the tools' settings and fills
 * paint::g_canvasHooks with shell functions for timers on the main window, message boxes, cursors,
 * key state, scrolling, zooming, cursor confinement and sounds. It also takes over the shell's
 * seams for the paint timer, the tablet and the tools command slot. After that, CanvasMouse,
 * CanvasKey and TabletMessage pass window messages to the canvas, along with the active window's
 * view mapping. While a tutorial plays, mouse and key input is left out.
 */
#include "app/paint_engine.h"

#include <string>

#include "app/app.h"
#include "app/command_chain.h"
#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/painting_sound.h"
#include "app/settings.h"
#include "app/shell_seams.h"
#include "app/tool_cursor.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/tablet.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "paint/tool_table.h"
#include "platform/tablet.h"
#include "tutor/practice_run.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"

namespace app {
namespace {

// kStore reads and writes the tools' settings in kIniSection, at start and at stop.
int ReadSetting(const char* key, int fallback) { return GetIniInt(kIniSection, key, fallback); }
void WriteSetting(const char* key, int value) { SetIniInt(kIniSection, key, value); }
constexpr paint::SettingsStore kStore{ReadSetting, WriteSetting};

int ToolCommand(int command, intptr_t) { return paint::ToolBoxCommand(command); }

// Without a main window, timers are neither set nor killed.
void StartTimer(unsigned id, unsigned millis)
{
    if (mainWindow)
        SetTimer(mainWindow, id, millis, nullptr);
}

void StopTimer(unsigned id)
{
    if (mainWindow)
        KillTimer(mainWindow, id);
}

// The engine's notices are reports: the program's own box with its OK button.
int EngineMessage(const char* text, const char* caption, int)
{
    return widgets::SkinnedMessageBox(caption, text, widgets::kBoxOk);
}

// The painting timers' owner that was there before the engine (the sound library's timer 23).
bool (*earlierTimers)(unsigned) = nullptr;

// The engine's timers come first, ids it does not use go to the earlier owner, and with none the
// result is false.
bool PaintTimer(unsigned id)
{
    // the paint repeat sleeps while a tutorial plays; the player feeds the canvas itself
    if (id == paint::kPaintRepeatTimer && tutorialPlaying)
        return true;
    if (paint::CanvasTimer(id))
        return true;
    return earlierTimers ? earlierTimers(id) : false;
}

// The engine's current medium lets the pencil tool choose between its pencil, charcoal and chalk
// sounds.
void SoundStart(int32_t tool) { PaintingSoundStart(tool, paint::g_input.medium); }

void SetToolCursor(const char* name) { app::ShowToolCursor(name); }

// GetKeyState sets the high bit while the key is down.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void ScrollView(Document*, int phase, int32_t x, int32_t y)
{
    // Every phase but the beginning scrolls to the point, and the end then also finishes the
    // scroll.
    if (phase == paint::kScrollBegin)
        HandScrollBegin({x, y});
    else
        HandScrollTo({x, y});
    if (phase == paint::kScrollEnd)
        HandScrollEnd();
}

// Gradients keep the system pointer inside the current canvas's view while dragged.
void ConfineCursor(int on)
{
    DocWindow* w = ActiveDocumentWindow();
    // Turning confinement off, or having no active window, frees the pointer.
    if (!on || !w) {
        ClipCursor(nullptr);
        return;
    }
    const ViewMapping m = w->Mapping();
    RECT r{m.viewLeft, m.viewTop, m.viewLeft + m.viewWidth, m.viewTop + m.viewHeight};
    ClipCursor(&r);
}

int OpenTablet(void* window)
{
    const int state = paint::TabletStart(platform::SystemTablet(), window, GetSystemMetrics(SM_CXSCREEN),
                                         GetSystemMetrics(SM_CYSCREEN));
    // A start result of 1 means open, a negative one means unusable, and anything else means
    // absent.
    return state == 1 ? kTabletOpen : state < 0 ? kTabletUnusable : kTabletAbsent;
}

void CloseTablet() { paint::TabletStop(); }

uint32_t KeyFlags(WPARAM wp)
{
    // Only the button and Shift/Ctrl bits of the message's wParam reach the engine.
    return static_cast<uint32_t>(wp) & (paint::kKeyLButton | paint::kKeyRButton | paint::kKeyShift | paint::kKeyControl);
}

}  // namespace

void StartPaintEngine()
{
    paint::LoadToolSettings(kStore);
    paint::SetPaperFolderBase(ProgramDir());
    app::SetCursorFolderBase(ProgramDir());
    paint::g_canvasHooks.startTimer = StartTimer;
    paint::g_canvasHooks.stopTimer = StopTimer;
    paint::g_canvasHooks.messageBox = EngineMessage;
    paint::g_canvasHooks.setCursor = SetToolCursor;
    paint::g_canvasHooks.keyHeld = KeyHeld;
    paint::g_canvasHooks.scrollView = ScrollView;
    paint::g_canvasHooks.zoomAt = ZoomAtPoint;
    paint::g_canvasHooks.confineCursor = ConfineCursor;
    // A second call does not store PaintTimer as its own earlier owner, which would make it call
    // itself without end.
    if (g_shellSeams.paintTimer != PaintTimer) {
        earlierTimers = g_shellSeams.paintTimer;
        g_shellSeams.paintTimer = PaintTimer;
    }
    paint::g_canvasHooks.soundStart = SoundStart;
    paint::g_canvasHooks.soundMove = PaintingSoundMove;
    paint::g_canvasHooks.soundStop = PaintingSoundStop;
    g_shellSeams.openTablet = OpenTablet;
    g_shellSeams.closeTablet = CloseTablet;
    SetCommandHandler(CommandSlot::Tools, ToolCommand);
}

void StopPaintEngine()
{
    paint::SaveToolSettings(kStore);
    // Frees any confinement a gradient drag left behind.
    ClipCursor(nullptr);
}

bool CanvasMouse(UINT msg, WPARAM wp, LPARAM lp)
{
    DocWindow* w = ActiveDocumentWindow();
    // Returning false lets the message go on to others.
    if (!w || tutorialPlaying)
        return false;
    const ViewMapping view = w->Mapping();
    const platform::Point p = widgets::PointFromParam(lp);
    const uint32_t keys = KeyFlags(wp);
    switch (msg) {
    case WM_LBUTTONDOWN:
        paint::TabletPress();
        // The mouse is captured only when the canvas took the press, so that moves and the release
        // outside the window still come here.
        if (paint::CanvasPress(view, keys, p.x, p.y)) {
            SetCapture(mainWindow);
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
        return paint::CanvasMove(view, keys, p.x, p.y) != 0;
    case WM_LBUTTONUP: {
        const bool taken = paint::CanvasRelease(view, keys, p.x, p.y) != 0;
        // Capture is released whether or not the canvas took the release.
        if (GetCapture() == mainWindow)
            ReleaseCapture();
        // A learner's stroke is judged once the canvas has made its undo record.
        tutor::PracticeAfterCanvasInput();
        return taken;
    }
    case WM_RBUTTONDOWN:
        return paint::CanvasRightPress(view, keys, p.x, p.y) != 0;
    case WM_RBUTTONUP:
        return paint::CanvasRightRelease(view, keys, p.x, p.y) != 0;
    }
    return false;
}

bool CanvasKey(UINT msg, WPARAM wp)
{
    // Only Alt and Space are wanted; Alt arrives as a system key, so both message kinds are
    // checked.
    if (tutorialPlaying || (wp != VK_MENU && wp != VK_SPACE))
        return false;
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN)
        return paint::CanvasKeyDown(static_cast<int>(wp));
    if (msg == WM_KEYUP || msg == WM_SYSKEYUP)
        return paint::CanvasKeyUp(static_cast<int>(wp));
    return false;
}

// Goes through the engine's own cursor hook, the one StartPaintEngine set.
void RestoreToolCursor() { paint::g_canvasHooks.setCursor(paint::ToolCursor(paint::CurrentTool())); }

bool TabletMessage(UINT msg, WPARAM, LPARAM lp)
{
    switch (msg) {
    case platform::kWtProximity:
        // A non-zero low word of lParam means the pen came into range.
        paint::TabletProximity(LOWORD(lp) != 0);
        return true;
    case platform::kWtInfoChange:
    case platform::kWtCursorChange:
        paint::TabletInfoChanged();
        return true;
    }
    return false;
}

}  // namespace app
