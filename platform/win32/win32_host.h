// The real window host: the program's main window.
#pragma once
#include <windows.h>

#include "platform/window_host.h"

namespace platform {

// Holds the handle only; it neither creates nor destroys the window, which must outlive the host.
class Win32Host : public WindowHost {
public:
    explicit Win32Host(HWND window) : window_(window) {}
    void Repaint(const Rect& screen) override;
    void RestoreStandardCursor() override;
    void StartTimer(unsigned id, unsigned millis) override;
    void StopTimer(unsigned id) override;
    bool PumpMessage() override;
    Point CursorPosition() override;
    int32_t ScreenWidth() override;
    int32_t ScreenHeight() override;
    unsigned KeyModifiers() override;
    // GetTickCount wraps after about 49.7 days; unsigned differences still come out right across
    // the wrap.
    uint32_t Milliseconds() override { return GetTickCount(); }

private:
    HWND window_;
};

}  // namespace platform
