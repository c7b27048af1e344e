/*
 * Implements WindowHost over one HWND: repaints, timers and the cursor position refer to that
 * window, while screen size, key state and the clock come from the system.
 */
#include "platform/win32/win32_host.h"

namespace platform {

void Win32Host::Repaint(const Rect& screen)
{
    RECT r{screen.left, screen.top, screen.right, screen.bottom};
    // FALSE leaves the background unerased, as the window redraws the whole rectangle from its
    // buffer.
    InvalidateRect(window_, &r, FALSE);
}

void Win32Host::RestoreStandardCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

void Win32Host::StartTimer(unsigned id, unsigned millis) { SetTimer(window_, id, millis, nullptr); }

void Win32Host::StopTimer(unsigned id) { KillTimer(window_, id); }

bool Win32Host::PumpMessage()
{
    MSG msg;
    // GetMessageA gives 0 for WM_QUIT and -1 on error; both end the nested loop.
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        // The outer loop must see the quit too.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

Point Win32Host::CursorPosition()
{
    POINT p{};
    GetCursorPos(&p);
    // Client coordinates, so a cursor left of or above the window gives negative values.
    ScreenToClient(window_, &p);
    return {p.x, p.y};
}

int32_t Win32Host::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }

int32_t Win32Host::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

unsigned Win32Host::KeyModifiers()
{
    // The high bit of GetKeyState is set while the key is held down.
    return ((GetKeyState(VK_SHIFT) & 0x8000) ? kModShift : 0u) | ((GetKeyState(VK_CONTROL) & 0x8000) ? kModCtrl : 0u);
}

}  // namespace platform
