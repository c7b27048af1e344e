// The main window's life: its creation steps, the deferred start (message 1034) and the shutdown.
#include "app/workspace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/acquire.h"
#include "app/app.h"
#include "app/box_commands.h"
#include "app/command_chain.h"
#include "app/cursor3d.h"
#include "app/desktop_wallpaper.h"
#include "app/document_desk.h"
#include "app/document_window.h"
#include "app/paint_engine.h"
#include "app/picture_desk.h"
#include "app/picture_dialogs_win32.h"
#include "app/resource.h"
#include "app/practice_desk.h"
#include "app/selection_desk.h"
#include "app/settings.h"
#include "app/shell_hooks.h"
#include "app/menu_bar.h"
#include "app/shell_parts.h"
#include "app/preferences.h"
#include "app/shell_seams.h"
#include "app/sound.h"
#include "app/tips.h"
#include "app/tutor_commands.h"
#include "app/tutor_shell.h"
#include "app/tool_boxes.h"
#include "codecs/graph_file_io.h"
#include "document/document_core.h"
#include "document/document_save.h"
#include "document/undo.h"
#include "document/vkd_file.h"
#include "paint/canvas_hooks.h"
#include "paint/tool_state.h"
#include "platform/picture_clipboard.h"
#include "platform/scanner.h"
#include "platform/text.h"
#include "platform/win32/win32_host.h"
#include "raster/bmp_file.h"
#include "select/clipboard_data.h"
#include "widgets/layers.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"
#include "widgets/prompt_box.h"
#include "widgets/skin.h"

namespace app {

GeneralOptions options;
RecentFiles recentFiles;
paint::BrushPreset brushPresets[kBrushPresetCount];

namespace {

TextFont textFont;
int documentsMaximised = 0;
std::unique_ptr<platform::Win32Host> host;
std::unique_ptr<widgets::Container> desk;
OwnCursor ownCursor;

// The skins without which the interface cannot be drawn; a missing one means a damaged install.
constexpr const char* kEssentialSkins[] = {"msgbox.img", "msgyes.img", "msgyesd.img", "msgno.img", "msgnod.img",
                                           "msgc.img",   "msgcd.img",  "barleft.img", "barmid.img", "barrite.img",
                                           "close.img",  "closef.img", "min.img",     "minf.img"};

bool EssentialSkinsPresent()
{
    for (const char* name : kEssentialSkins) {
        Bitmap* b = widgets::LoadSkin(name);
        if (!b)
            return false;
        DeletePic(b);
    }
    return true;
}

Bitmap* ReadPictureFile(const char* path) { return PT_GetBITMAPFile(path); }

void PostCommand(int code)
{
    if (mainWindow)
        PostMessageA(mainWindow, WM_COMMAND, static_cast<WPARAM>(code & 0xFFFF), 0);
}

void PostCommandWith(int code, intptr_t parameter)
{
    if (mainWindow)
        PostMessageA(mainWindow, WM_COMMAND, static_cast<WPARAM>(code & 0xFFFF), static_cast<LPARAM>(parameter));
}

void RefreshArea(const platform::Rect& area)
{
    RefreshScreen(&area);
    NoteScreenChange();
}

// Open is refused while a tutorial plays.
int OpenCommand(int command, intptr_t parameter)
{
    if (command == kCmdOpen && tutorialPlaying)
        return 1;
    return AcquireCommand(command, parameter) || FileOpenCommand(command, parameter);
}

// The document core's text questions (the layer's new name) in the program's prompt.
int PromptText(const char* title, char* text, int capacity) { return widgets::PromptText(title, text, capacity); }

// The "Preferences" dialog on the modal dialog layer.  It reports from inside itself, so it is
// only taken off the layer then and destroyed at the next opening or at the end.
widgets::Container* preferences = nullptr;
widgets::Container* retiredDialog = nullptr;

void PreferencesDone(bool confirmed, const PreferenceEffects& effects)
{
    if (!preferences)
        return;  // taking it off the layer reports once more
    retiredDialog = preferences;
    preferences = nullptr;
    widgets::CloseDialog();
    if (!confirmed)
        return;
    if (effects.soundChanged) {
        SetSoundOn(options.sound != 0);
        if (options.sound)
            StartSoundLibrary(mainWindow);
        else
            StopSoundLibrary(mainWindow);
    }
    widgets::SetHintsOn(options.hint != 0);
    if (!options.cursor3d)
        HideOwnCursor();
    if (effects.reloadWallpaper)
        LoadWallpaper();
    RefreshScreen(nullptr);
}

// The folder the file dialogs chose last goes into the options, which keep it for the next start.
void KeepWorkingDir() { std::snprintf(options.workingDir, sizeof options.workingDir, "%s", GetPictureFolder()); }

void OpenPreferences()
{
    if (preferences || widgets::CurrentDialog())
        return;
    KeepWorkingDir();
    delete retiredDialog;
    retiredDialog = nullptr;
    static const WallpaperChoice wallpaper{[] {
                                               LoadWallpaper();
                                               RefreshScreen(nullptr);
                                           },
                                           ChooseWallpaperFile};
    preferences = NewPreferencesDialog(&options, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                       PreferencesDone, &wallpaper);
    widgets::OpenDialog(preferences);
}

// The current picture becomes the desktop's wallpaper.
void SetDesktopWallpaper()
{
    const std::string path = WriteDesktopWallpaper(RunDir(), GetComposite());
    if (path.empty()) {
        widgets::SkinnedMessageBox(Text(IDS_WARNING), kSaveFailedText, widgets::kBoxOk);
        return;
    }
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path.c_str()),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

// A tip in the tips box; its check box decides whether the next start shows one.
void ShowTips()
{
    bool again = options.dailyHint != 0;
    widgets::SkinnedMessageBox(Text(IDS_TIPS), Tip(static_cast<unsigned>(std::rand())), widgets::kBoxTips, &again);
    if (!mainWindow)
        return;  // the program was closed while the box was up
    options.dailyHint = again ? 1 : 0;
    SetIniInt(kIniSection, "DAILY_HINT_ON", options.dailyHint);
}

// The shell's own commands: quit, preferences, wallpaper, then those of the document windows.
int ShellCommand(int command, intptr_t parameter)
{
    switch (command) {
    case kCommandQuit:
        // a prompt waiting for an answer is cancelled first: what asked it finishes, then the quit
        if (widgets::PromptActive()) {
            widgets::CancelPrompt();
            PostCommand(kCommandQuit);
            return 1;
        }
        Shutdown(mainWindow);
        return 1;
    case kCommandPreferences:
        OpenPreferences();
        return 1;
    case kCommandDesktopWallpaper:
        SetDesktopWallpaper();
        return 1;
    case kCmdShowTips:
        ShowTips();
        return 1;
    }
    return RecentFileCommand(command, recentFiles) || DocumentCommand(command, parameter) ||
           SelectionCommand(command, parameter) || PictureCommand(command, parameter) ||
           ShellPartsCommand(command, parameter);
}

// The painter's two colours, for the dialogs that offer them.
Colour PainterColour(bool background) { return background ? paint::BackgroundColour() : paint::ForegroundColour(); }

// The picture alone on the screen (command 40041): the full-screen layer paints it and hands
// commands on; Escape leaves.
void ShowFullScreen(bool on)
{
    if (!on) {
        widgets::LeaveFullScreen();
        return;
    }
    widgets::EnterFullScreen({[] { RefreshScreen(nullptr); }, [](int command, intptr_t parameter) {
                                  DispatchCommand(command, parameter);
                              },
                              [] { RefreshScreen(nullptr); }});
}

// The tool boxes' and panels' commands.
int PanelCommand(int command, intptr_t parameter)
{
    return BoxCommand(command, parameter) || PaintingBoxCommand(command, parameter) || PrintCommand(command, parameter);
}

// The painting engine tells of a change (a colour, the tool) from whichever thread it runs on: the
// boxes catch up on theirs.
void SyncBoxesSoon()
{
    if (mainWindow)
        PostMessageA(mainWindow, kMsgSyncBoxes, 0, 0);
}

// Long operations of the document core: the wait cursor and the mouse are ours until they end.
HCURSOR waitRestore = nullptr;
int waitDepth = 0;
void BeginWait()
{
    if (waitDepth++ == 0) {
        if (mainWindow)
            SetCapture(mainWindow);
        waitRestore = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    }
}
void EndWait()
{
    if (waitDepth > 0 && --waitDepth == 0) {
        if (GetCapture() == mainWindow)
            ReleaseCapture();
        SetCursor(waitRestore ? waitRestore : LoadCursor(nullptr, IDC_ARROW));
    }
}

void AddRecent(const char* path)
{
    const char* cut = std::strrchr(path, '\\');
    if (!cut)
        return;
    std::string folder(path, static_cast<size_t>(cut - path));
    AddRecentFile(&recentFiles, folder.c_str(), cut + 1);
}

// The document core's hooks that reach Windows: reading files, the recent files, the wait cursor.
void InstallDocumentHooks(int sw, int sh)
{
    // the documents' windows live below the menu bar
    InstallDocumentDesk({0, kMenuBarHeight, sw, sh},
                        DeskScreen{RefreshArea, PostCommandWith, SaveDialog, OpenDialog});
    g_documentHooks.readDocument = ReadLayeredDocument;
    g_documentHooks.addRecentFile = AddRecent;
    g_documentHooks.beginWait = BeginWait;
    g_documentHooks.endWait = EndWait;
    g_documentHooks.promptText = PromptText;
    g_documentHooks.charBytes = platform::CharBytes;
    SetSoundPlayer(PlayWaveEffect);
    SetSoundOn(options.sound != 0);
    SetNewDocumentDefaults(newDocumentDefaults.width, newDocumentDefaults.height, newDocumentDefaults.colorMode,
                           newDocumentDefaults.title);
    SetPictureFolder(options.workingDir);
    InstallPictureDesk(PictureScreen{SaveAsDialog, OpenPictureForLayer, sw, sh});
    SetCommandHandler(CommandSlot::FileSave,
                      [](int command, intptr_t parameter) { return PictureFileCommand(command, parameter, FileSaveCommand); });
    SetCommandHandler(CommandSlot::FileOpen, OpenCommand);
    SetCommandHandler(CommandSlot::Layers, LayerCommand);
}

std::string RunFile(const char* name) { return JoinPath(RunDir(), name); }

class DeskContainer : public widgets::Container {
public:
    explicit DeskContainer(const platform::Rect& r) : Widget(r), Container(r) {}
    // The desk itself is the empty workspace: presses on it belong to the canvas, not to it.
    int LButtonDown(void* w, uintptr_t wp, intptr_t lp) override
    {
        // the box pressed comes to the top of the others
        if (!widgets::CaptureHeld())
            if (Widget* box = ChildAt(widgets::PointFromParam(lp)))
                BringToFront(box);
        return Offer(&Widget::LButtonDown, false, w, wp, lp);
    }
    int LButtonUp(void* w, uintptr_t wp, intptr_t lp) override { return Offer(&Widget::LButtonUp, false, w, wp, lp); }
    int RButtonDown(void* w, uintptr_t wp, intptr_t lp) override { return Offer(&Widget::RButtonDown, false, w, wp, lp); }
    int RButtonUp(void* w, uintptr_t wp, intptr_t lp) override { return Offer(&Widget::RButtonUp, false, w, wp, lp); }
    void Draw(Bitmap* screen, const platform::Rect& clip) override { DrawChildren(screen, clip); }
};

}  // namespace

const OwnCursor& CurrentOwnCursor() { return ownCursor; }

void SetOwnCursor(Bitmap* image, platform::Point hotSpot, platform::Point position)
{
    ownCursor.image = image;
    ownCursor.hotSpot = hotSpot;
    ownCursor.position = position;
}

widgets::Container* Desk() { return desk.get(); }

void DrawToolBoxes(Bitmap* screen, const platform::Rect& clip)
{
    if (desk)
        desk->Draw(screen, clip);
}

bool CreateWorkspace(HWND wnd)
{
    // 1. The layer-effect defaults belong to the document model, which sets them when it starts.
    // 2. text-tool font
    LoadTextFont(&textFont);
    // 3. scanner and camera input, and the picture codecs
    InstallAcquisition(platform::SystemScanner());
    g_shellSeams.openScanner(wnd);
    InitGraphFileIO(wnd);
    // 4. a busy start: the mouse is ours and shows the wait cursor
    SetCapture(wnd);
    HCURSOR oldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    mainWindow = wnd;
    host = std::make_unique<platform::Win32Host>(wnd);
    platform::SetHost(host.get());
    widgets::SetProgramDir(ProgramDir());
    widgets::SetPictureLoader(ReadPictureFile);
    widgets::SetTextSource(Text);
    widgets::SetCommandSink(PostCommand);
    SetCommandHandler(CommandSlot::Shell, ShellCommand);
    SetCommandHandler(CommandSlot::Panels, PanelCommand);

    // 5. options, screen buffers, wallpaper, interface pictures
    LoadGeneralOptions(&options);
    widgets::SetHintsOn(options.hint != 0);
    int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    bool failed = !CreateScreen(sw, sh);
    widgets::SetInvalidateClip({0, 0, sw, sh});
    paint::SetColours(0x808080, paint::BackgroundColour());  // the wallpaper of an empty path takes it; set-up restores the stored one
    LoadWallpaper();
    desk = std::make_unique<DeskContainer>(platform::Rect{0, 0, sw, sh});
    failed = !EssentialSkinsPresent() || failed;
    InstallDocumentHooks(sw, sh);
    InstallSelectionDesk();
    InstallPracticeDesk();
    platform::RegisterPictureFormat(kPrivateClipboardFormat, wnd);
    // 6. the stereo sound library with its timer 23, when sound is on
    StartSoundLibrary(wnd);
    // 7. done
    ReleaseCapture();
    SetCursor(oldCursor);
    // 8. the rest once the window is on the screen
    PostMessageA(wnd, kMsgDeferredStart, 0, failed ? 1 : 0);
    return true;
}

void DeferredStart(HWND wnd, bool failed)
{
    RefreshScreen(nullptr);
    if (failed) {
        widgets::SkinnedMessageBox(Text(IDS_WARNING), Text(IDS_DAMAGED), widgets::kBoxOk);
        DestroyWindow(wnd);
        return;
    }
    // the workspace: window state, recent files, presets, colours, then the tools
    InstallShellParts(desk.get(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                      ShellPartsEnv{PostCommandWith, PainterColour, ShowFullScreen, &recentFiles, &textFont});
    documentsMaximised = LoadMdiMaxed();
    LoadRecentFiles(RunFile("MRUSYS.DAT").c_str(), &recentFiles);
    LoadBrushPresets(RunFile("fp0023.sys").c_str(), brushPresets);
    Colour foreground = 0, background = 0xFFFFFF;
    LoadColours(&foreground, &background);
    paint::SetColours(foreground, background);
    CreateToolBoxes(desk.get(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                    BoxSources{&recentFiles, brushPresets});
    InstallBoxHooks(SyncBoxesSoon);
    paint::g_canvasHooks.pointerFeedback = OwnCursorFeedback;
    InstallTutorShell(desk.get(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    SetDocumentsMaximised(documentsMaximised != 0);
    // the first document: the command line's file, or a blank picture
    if (!CreateFirstDocument(startFiles.document.c_str())) {
        DestroyWindow(wnd);
        return;
    }
    RefreshScreen(nullptr);
    StartPaintEngine();
    DispatchCommand(kCommandDefaultTool, 0);
    SyncToolBoxes();
    // the stylus tablet: one that is there but cannot be opened is told, the mouse still paints
    if (g_shellSeams.openTablet(wnd) == kTabletUnusable)
        MessageBoxA(wnd, "Failed to initialize tablet!", "Warning", MB_OK | MB_ICONSTOP);
    if (!startFiles.tutorial.empty())
        g_shellSeams.playTutorial(startFiles.tutorial.c_str());
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // the tip of the day
    if (options.dailyHint)
        ShowTips();
}

bool Shutdown(HWND wnd)
{
    // A lesson stops (and its thread is waited for) before anything it paints on goes away.
    StopLessonsForQuit();
    // Documents close from the newest to the first, each asking to save; a cancelled question
    // returns before anything below has happened, so the program runs on untouched.
    if (!CloseAllDocuments())
        return false;
    SaveMdiMaxed(DocumentsMaximised() ? 1 : 0);
    KillTimer(wnd, kTimerCaret);
    widgets::Container* openDialog = preferences;
    preferences = nullptr;
    widgets::CloseDialog();
    delete openDialog;
    delete retiredDialog;
    retiredDialog = nullptr;
    widgets::ClosePopup();
    widgets::HideHint();
    ReleaseTutorials();
    ReleaseToolBoxes();
    ReleaseOwnCursor();
    ReleaseShellParts();
    desk.reset();
    SaveTextFont(textFont);
    DeletePalettes();
    ReleaseGraphFileIO();
    g_shellSeams.closeScanner();
    SaveRecentFiles(RunFile("MRUSYS.DAT").c_str(), recentFiles);
    SaveBrushPresets(RunFile("fp0023.sys").c_str(), brushPresets);
    SaveColours(paint::ForegroundColour(), paint::BackgroundColour());
    StopPaintEngine();
    KeepWorkingDir();
    SaveGeneralOptions(options);
    DestroyWindow(wnd);
    StopSoundLibrary(wnd);
    return true;
}

void ReleaseWorkspace()
{
    ReleaseSelectionDesk();
    ReleasePictureDesk();
    ReleaseDocumentDesk();
    ResetDocumentHooks();
    ResetSaveHooks();
    ResetUndoUiHooks();
    ReleaseTutorials();
    ReleaseToolBoxes();
    desk.reset();
    FreeScreen();
    platform::SetHost(nullptr);
    ResetCommandChain();
    mainWindow = nullptr;
    // The host itself stays: a message box still up in a nested loop (the tips box, when the program
    // is closed under it) pumps through it once more to see the quit.
}

}  // namespace app
