#include "app/paint_engine.h"

#include "app/app.h"
#include "app/command_chain.h"
#include "app/settings.h"
#include "app/shell_seams.h"
#include "paint/canvas_hooks.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "widgets/message_box.h"

namespace app {
namespace {

int ReadSetting(const char* key, int fallback) { return GetIniInt(kIniSection, key, fallback); }
void WriteSetting(const char* key, int value) { SetIniInt(kIniSection, key, value); }
constexpr paint::SettingsStore kStore{ReadSetting, WriteSetting};

int ToolCommand(int command, intptr_t) { return paint::ToolBoxCommand(command); }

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

}  // namespace

void StartPaintEngine(HWND)
{
    paint::LoadToolSettings(kStore);
    paint::SetPaperFolderBase(ProgramDir());
    paint::g_canvasHooks.startTimer = StartTimer;
    paint::g_canvasHooks.stopTimer = StopTimer;
    paint::g_canvasHooks.messageBox = EngineMessage;
    SetCommandHandler(CommandSlot::Tools, ToolCommand);
}

void SavePaintEngine() { paint::SaveToolSettings(kStore); }

}  // namespace app
