// The full-screen main window and the order in which its messages are offered: the program's
// message box while it is up, then the toolkit's modal dialog, pop-up and full-screen layers, and
// only then the window's own table.
#include "app/app.h"
#include "app/shell_seams.h"
#include "app/command_chain.h"
#include "app/document_desk.h"
#include "app/paint_engine.h"
#include "app/picture_desk.h"
#include "app/transform_input.h"
#include "app/resource.h"
#include "app/tutor_commands.h"
#include "app/selection_desk.h"
#include "app/cursor3d.h"
#include "app/interface_thread.h"
#include "app/shortcuts.h"
#include "app/text_font_dialog.h"
#include "app/text_tool.h"
#include "app/tool_boxes.h"
#include "app/workspace.h"
#include "paint/canvas_input.h"
#include "platform/tablet.h"
#include "widgets/animation.h"
#include "widgets/keyboard.h"
#include "widgets/layers.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"

namespace app {
namespace {

platform::Rect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

void Paint(HWND wnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT area = ps.rcPaint;
    if (IsRectEmpty(&area))
        GetClientRect(wnd, &area);
    platform::Rect r = FromRect(area);
    if (LockScreen()) {
        RedrawScreen(&r);
        CopyToWindow(dc, &r);
        UnlockScreen();
    }
    EndPaint(wnd, &ps);
}

// The palette is realised whenever Windows asks; a change repaints everything.
LRESULT RealisePalette(HWND wnd)
{
    if (!ProgramPalette())
        return 0;
    HDC dc = GetDC(wnd);
    HPALETTE old = SelectPalette(dc, ProgramPalette(), FALSE);
    UINT changed = RealizePalette(dc);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(wnd, dc);
    if (changed > 0)
        InvalidateRect(wnd, nullptr, FALSE);
    return static_cast<LRESULT>(changed);
}

// Mouse input that no layer took: the tool boxes first, then the document windows, then the canvas of
// the current document.
void MouseInput(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    widgets::Container* desk = Desk();
    if (!desk)
        return;
    int taken = 0;
    const platform::Point p = widgets::PointFromParam(lp);
    // A stroke under way belongs to the canvas wherever the brush goes: a box it passes over hides
    // until the stroke ends (AUTOHIDE ON), or the stroke goes on beneath it.
    const bool stroke = paint::StrokeInProgress();
    if (stroke && options.autoHide && msg == WM_MOUSEMOVE)
        AutoHideBoxes(p, true);
    if (!stroke)
    switch (msg) {
    case WM_MOUSEMOVE:
        taken = desk->MouseMove(wnd, wp, lp);
        widgets::HintTrack(desk->HintAt(widgets::PointFromParam(lp)), widgets::PointFromParam(lp));
        break;
    case WM_LBUTTONDOWN:
        taken = desk->LButtonDown(wnd, wp, lp);
        break;
    case WM_LBUTTONUP:
        taken = desk->LButtonUp(wnd, wp, lp);
        break;
    case WM_RBUTTONDOWN:
        taken = desk->RButtonDown(wnd, wp, lp);
        break;
    case WM_RBUTTONUP:
        taken = desk->RButtonUp(wnd, wp, lp);
        break;
    }
    if (!taken)
        taken = FloatingPasteMouse(msg, wnd, wp, lp);
    if (!taken)
        taken = DocumentWindowsMouse(msg, wnd, wp, lp);
    bool canvas = false;
    if (!taken)
        taken = canvas = CanvasMouse(msg, wp, lp);   // the canvas shows its tool's own cursor
    if (msg == WM_LBUTTONUP && !paint::StrokeInProgress())
        AutoHideBoxes(p, false);
    // The transform tool's cursor tells what a press there would do: move, resize or turn.
    const int transformCursor = canvas ? TransformCursorAt(lp) : kTransformCursorNone;
    if (transformCursor != kTransformCursorNone) {
        static const LPCSTR shapes[] = {IDC_SIZEALL, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZENWSE, IDC_CROSS};
        SetCursor(LoadCursor(nullptr, shapes[transformCursor]));
        return;
    }
    if (!taken)
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    UpdateOwnCursor({p.x, p.y});
}

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// A key going down (repeated while held: bit 30 of lp) that no typing place took: Space takes the
// temporary hand; Enter and Escape end a layer transform, a floating paste or a selection drag; every
// other key may be a shortcut.  Shortcuts act here, as the key goes down, and take the character the
// key also typed off the queue, as an accelerator would, so that a field a shortcut opens (the canvas
// size dialog of Ctrl+Shift+C) never receives it.
void KeyDown(HWND wnd, WPARAM wp, LPARAM lp)
{
    const int key = static_cast<int>(wp);
    if (CanvasKey(WM_KEYDOWN, wp))
        return;
    if (const int transformKey = TransformKey(key)) {
        DispatchCommand(transformKey, 0);   // Enter applies, Escape cancels
        return;
    }
    if (SelectionKey(key))
        return;
    const int command = ShortcutCommand(key, KeyHeld(VK_CONTROL), KeyHeld(VK_SHIFT), KeyHeld(VK_MENU),
                                        (lp & (1L << 30)) != 0, tutorialPlaying);
    if (!command) {
        if (Desk())
            Desk()->Key(key);
        return;
    }
    MSG typed;
    PeekMessageA(&typed, wnd, WM_CHAR, WM_CHAR, PM_REMOVE);
    DispatchCommand(command, 0);
}

// A picture from the scanner or camera: a packed DIB in global memory, which is ours to free.
void AcquiredPicture(HGLOBAL memory)
{
    if (!memory)
        return;
    if (const void* dib = GlobalLock(memory)) {
        DocumentFromPackedDib(dib, GlobalSize(memory));
        GlobalUnlock(memory);
    }
    GlobalFree(memory);
}

LRESULT CALLBACK MainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CREATE) {
        CreateWorkspace(wnd);
        return 0;
    }
    return MainWindowMessage(wnd, msg, wp, lp);
}

}  // namespace

void OnTimer(HWND, UINT_PTR id)
{
    switch (id) {
    case kTimerHint:
        widgets::HintTimer();
        break;
    case kTimerCaret:
        widgets::CaretTimer();
        break;
    case kTimerAnimation:
        widgets::AnimationTimer();
        break;
    default:
        // sound 23, paint repeat 101 and the marching ants 1032 belong to the painting parts; a
        // tick nobody owns any more stops its timer instead of firing for ever
        if (!g_shellSeams.paintTimer(static_cast<unsigned>(id)))
            KillTimer(mainWindow, id);
        break;
    }
}

LRESULT MainWindowMessage(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // the lesson player's thread waits for this work: no dialog or box may hold it back
    if (msg == kMsgInterfaceTask) {
        reinterpret_cast<InterfaceTask>(wp)(reinterpret_cast<void*>(lp));
        return 0;
    }
    if (msg == WM_ACTIVATE) {
        if (LOWORD(wp) != WA_INACTIVE)
            InvalidateRect(wnd, nullptr, FALSE);
        return DefWindowProcA(wnd, msg, wp, lp);
    }
    if (msg == WM_MOUSEMOVE) {
        if (IsIconic(wnd))
            return 0;
        if (!tutorialPlaying)
            lastMouseMove = GetTickCount();
    }
    // While a lesson plays the user's mouse reaches the tutorial box alone (Pause, Stop, Speed).
    if (tutorialPlaying && msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK && !widgets::MessageBoxActive()) {
        TutorMouse(msg, wnd, wp, lp);
        return 0;
    }
    // a press answers whatever a hint was about
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN)
        widgets::HideHint();
    if (widgets::MessageBoxActive() && widgets::RouteMessageBox(wnd, msg, wp, lp))
        return 0;
    // a text field or the canvas text holding the keyboard sees the keys before anybody else
    if (widgets::RouteKeyboard(msg, wp, lp))
        return 0;
    if (widgets::RouteDialog(wnd, msg, wp, lp) || widgets::RoutePopup(wnd, msg, wp, lp) ||
        widgets::RouteFullScreen(wnd, msg, wp, lp))
        return 0;

    switch (msg) {
    case WM_DESTROY:
        ReleaseWorkspace();
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        Paint(wnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the screen buffer covers everything
    case WM_CLOSE:
        DispatchCommand(kCommandQuit, 0);
        return 0;
    case WM_KEYDOWN:
        KeyDown(wnd, wp, lp);
        SyncToolBoxes();
        return 0;
    case WM_KEYUP:
        // Space let go: the tool before the hand comes back
        CanvasKey(msg, wp);
        return 0;
    case WM_CHAR:
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Alt held: the eyedropper, unless a tutorial plays.  Alt is ours, so it never opens the
        // system menu; other system keys (Alt+F4) work as ever.
        if (wp != VK_MENU)
            break;
        CanvasKey(msg, wp);
        return 0;
    case WM_COMMAND:
        // a command acts on the finished picture: text being typed goes into its layer first (the
        // font dialog changes the text instead)
        if (LOWORD(wp) != kCmdTextFont)
            CommitCanvasText();
        DispatchCommand(LOWORD(wp), lp);
        SyncToolBoxes();
        return 0;
    case WM_TIMER:
        OnTimer(wnd, wp);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        MouseInput(wnd, msg, wp, lp);
        if (msg == WM_LBUTTONUP)
            SyncToolBoxes();  // a stroke or a command of a box may have changed what they show
        return 0;
    case WM_QUERYNEWPALETTE:
        return RealisePalette(wnd);
    case WM_PALETTECHANGED:
        return reinterpret_cast<HWND>(wp) == wnd ? 0 : RealisePalette(wnd);
    case MM_MCINOTIFY:
        return 0;
    case kMsgDeferredStart:
        DeferredStart(wnd, lp != 0);
        return 0;
    case kMsgAcquiredPicture:
        AcquiredPicture(reinterpret_cast<HGLOBAL>(wp));
        SyncToolBoxes();
        return 0;
    case kMsgRestoreCursor:
        RestoreToolCursor();
        return 0;
    case platform::kWtProximity:
    case platform::kWtInfoChange:
    case platform::kWtCursorChange:
        TabletMessage(msg, wp, lp);
        return 0;
    case kMsgSyncBoxes:
        SyncToolBoxes();
        return 0;
    case kMsgTutorWake:
        TutorInterfaceWake();
        return 0;
    case kMsgRefreshBoxes: {
        // the first parameter names a screen rectangle (a RECT, sent), or nothing for the whole screen
        const RECT* r = reinterpret_cast<const RECT*>(wp);
        platform::Rect area = r ? FromRect(*r) : platform::Rect{0, 0, 0x7FFF, 0x7FFF};
        RefreshScreen(&area);
        return 0;
    }
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

bool RegisterMainClass(HINSTANCE inst)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(inst, "icon256");
    wc.hCursor = nullptr;  // the program sets its cursors itself
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszClassName = kMainClass;
    return RegisterClassA(&wc) != 0;
}

HWND CreateMainWindow()
{
    HWND wnd = CreateWindowExA(0, kMainClass, Text(IDS_TITLE), WS_POPUP | WS_BORDER | WS_SYSMENU, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                               instance, nullptr);
    if (!wnd)
        return nullptr;
    ShowWindow(wnd, SW_SHOWMAXIMIZED);
    UpdateWindow(wnd);
    return wnd;
}

}  // namespace app
