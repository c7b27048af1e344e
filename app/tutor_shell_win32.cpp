// The Windows side of the tutorials: the lesson dialogs, copying lesson files, the system's own
// message box, the messages that carry the player's reports to the interface thread, and the
// installation into the workspace.
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "app/app.h"
#include "app/interface_thread.h"
#include "app/tutor_commands.h"
#include "app/tutor_shell.h"
#include "widgets/container.h"

namespace app {
namespace {

int LessonDialog(char* path, int size, const char* title, const char* filter, bool save)
{
    if (size <= 0)
        return 0;
    char file[kMaxPath] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_LONGNAMES | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!(save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn)))
        return 0;
    std::strncpy(path, file, static_cast<size_t>(size) - 1);
    path[size - 1] = '\0';
    return 1;
}

int OpenLesson(char* path, int size) { return LessonDialog(path, size, "Open", "TUTOR FILE\0*.tur\0", false); }
int ExportLesson(char* path, int size)
{
    return LessonDialog(path, size, "Save File", "Ovante Tutor File\0*.tur\0", true);
}
int ImportLesson(char* path, int size)
{
    return LessonDialog(path, size, "Open", "Ovante Tutor File\0*.tur\0", false);
}

int CopyLesson(const char* from, const char* to) { return CopyFileA(from, to, FALSE) ? 1 : 0; }

void SystemMessage(const char* text, const char* caption) { MessageBoxA(mainWindow, text, caption, MB_OK); }

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // the outer loop must still see it
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void WakeInterface()
{
    if (mainWindow)
        PostMessageA(mainWindow, kMsgTutorWake, 0, 0);
}

// Sent, not posted: the player's thread waits until the interface thread has done the work.
void RunTask(InterfaceTask task, void* data)
{
    if (mainWindow)
        SendMessageA(mainWindow, kMsgInterfaceTask, reinterpret_cast<WPARAM>(task), reinterpret_cast<LPARAM>(data));
    else
        task(data);
}

void RefreshArea(const platform::Rect& area) { RefreshScreen(&area); }

void PlayingChanged(bool playing) { tutorialPlaying = playing; }

}  // namespace

void InstallTutorShell(widgets::Container* desk, int screenWidth, int screenHeight)
{
    const TutorDialogs dialogs{OpenLesson,   ExportLesson,  ImportLesson, CopyLesson,    SystemMessage,
                               PumpMessages, WakeInterface, RefreshArea,  PlayingChanged};
    InstallTutorials(desk, ProgramDir(), screenWidth, screenHeight, dialogs);
    SetInterfaceRunner(RunTask);
}

}  // namespace app
