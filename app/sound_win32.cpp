// The program's sound on Windows: the stereo sound library started with the main window when
// "SOUND ON" is set, its timer 23, and the sound effects, which play through it too.
#include <windows.h>

#include "app/app.h"
#include "app/painting_sound.h"
#include "app/shell_hooks.h"
#include "app/shell_seams.h"

namespace app {
namespace {

bool (*otherTimers)(unsigned) = nullptr;

// Timer 23 is ours; every other painting timer goes on to the owner that was there before us.
bool SoundTimer(unsigned id)
{
    if (id == kTimerSound) {
        if (!SoundsStarted())
            return false;  // stopped since: the shell kills the timer
        PaintingSoundTick(GetTickCount(), lastMouseMove);
        return true;
    }
    return otherTimers ? otherTimers(id) : false;
}

}  // namespace

void PlayWaveEffect(int effect) { PlayEffectSound(effect); }

void StartSoundLibrary(HWND wnd)
{
    if (SoundsStarted())
        return;
    // Joins the timers' chain once: started again from the Preferences, it would otherwise find the
    // engine in front of it, keep it as the next owner and close the chain into a ring that a tick
    // nobody owns runs round for ever.
    static bool joined = false;
    if (!joined) {
        joined = true;
        otherTimers = g_shellSeams.paintTimer;
        g_shellSeams.paintTimer = SoundTimer;
    }
    // no sound device: the program runs silent, without a word about it
    if (StartSounds(options.sound != 0, wnd, ProgramDir(), GetSystemMetrics(SM_CXSCREEN)))
        SetTimer(wnd, kTimerSound, 100, nullptr);
}

void StopSoundLibrary(HWND wnd)
{
    StopSounds();
    if (wnd)
        KillTimer(wnd, kTimerSound);
}

}  // namespace app
