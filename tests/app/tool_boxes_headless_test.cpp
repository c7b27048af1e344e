// The tool boxes on the headless window host: where they open, what their buttons send and show,
// hiding and bringing them back, and the places they leave in the settings.
#include "app/tool_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/box_commands.h"
#include "app/document_desk.h"
#include "app/edit_tools_box.h"
#include "app/option_box.h"
#include "app/picture_box.h"
#include "app/selection_desk.h"
#include "app/shortcuts.h"
#include "app/tool_box.h"
#include "document/document_core.h"
#include "document/layer_commands.h"
#include "document/undo.h"
#include "paint/canvas_hooks.h"
#include "paint/tool_state.h"
#include "platform/headless/headless_host.h"
#include "widgets/layers.h"
#include "widgets/popup_menu.h"
#include "widgets/messages.h"

using namespace app;

namespace {

// Every command code the widgets send, in order; the fixture clears it and tests clear it again
// before each check.
std::vector<int> sent;

// Reads a key of the program's settings section into a 64-byte buffer, with the empty string as
// the default, so a key never written compares unequal to any stored value.
std::string Ini(const char* key)
{
    char buffer[64];
    GetIniText(kIniSection, key, "", buffer, sizeof buffer);
    return buffer;
}

// Settings are pointed at a scratch folder with its own "sys" subfolder, so the positions and open
// flags each test writes start empty and stay apart from other tests.
struct BoxesTest : ::testing::Test {
    BoxesTest() : host(1024, 768), desk({0, 0, 1024, 768})
    {
        // The second settings folder is made first so it exists when it is handed to
        // SetSettingsFolders.
        std::filesystem::create_directories(std::filesystem::path(run.Path()) / "sys");
        SetSettingsFolders(run.Path(), run.File("sys"));
        previous = platform::SetHost(&host);
        sent.clear();
        // The sink captures nothing and appends to the global list, so a test can compare the
        // codes sent against an expected list.
        widgets::SetCommandSink([](int code) { sent.push_back(code); });
    }
    // The boxes and any open popup go before the sink and capture are cleared, and the host is put
    // back last, after everything that used it is released.
    ~BoxesTest() override
    {
        ReleaseToolBoxes();
        widgets::ClosePopup();
        widgets::SetCommandSink(nullptr);
        widgets::ResetCapture();
        platform::SetHost(previous);
    }
    // A full click at the centre of the widget's absolute rectangle; a rectangle from (10, 20) to
    // (40, 50) is pressed and released at (25, 35).
    void Click(widgets::Widget* w)
    {
        platform::Rect r = w->AbsoluteRect();
        intptr_t at = widgets::ParamFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        desk.LButtonDown(nullptr, 0, at);
        desk.LButtonUp(nullptr, 0, at);
    }

    ScratchFolder run;
    platform::HeadlessHost host;
    platform::WindowHost* previous;
    // The container the boxes are created into; Click routes its presses through it, so a press
    // lands on whichever child lies under the point.
    widgets::Container desk;
    // The recent-file list handed to the boxes through BoxSources; the recent-button test fills it
    // before the boxes are made.
    RecentFiles recent;
};

TEST_F(BoxesTest, BoxesOpenAtTheirDefaultsAndRememberWhereTheyWereClosed)
{
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    ASSERT_NE(EditTools(), nullptr);
    ASSERT_NE(PictureTools(), nullptr);
    EXPECT_EQ(EditTools()->GetRect().left, 10);
    EXPECT_EQ(EditTools()->GetRect().top, 20);
    EXPECT_EQ(PictureTools()->GetRect().left, 400);
    EXPECT_EQ(PictureTools()->GetRect().top, 50);

    // Closing writes both the origin as "x, y" and the open flag "0" at once, while the still-open
    // picture box only writes its place when the boxes are released.
    EditTools()->MoveTo({300, 120});
    EditTools()->Close();  // the close button's way out
    EXPECT_EQ(Ini("edittoolsorg"), "300, 120");
    EXPECT_EQ(Ini("edittoolsopen"), "0");

    PictureTools()->MoveTo({500, 600});
    ReleaseToolBoxes();
    EXPECT_EQ(Ini("pictureboxorg"), "500, 600");
    EXPECT_EQ(Ini("pictureboxopen"), "1");

    // the next start: the closed box stays closed where it was, the other is where it was left
    widgets::Container again({0, 0, 1024, 768});
    // A second start on a fresh container reads those keys back instead of the defaults.
    CreateToolBoxes(&again, 1024, 768, BoxSources{&recent});
    EXPECT_FALSE(EditTools()->Shown());
    EXPECT_EQ(EditTools()->GetRect().left, 300);
    EXPECT_EQ(PictureTools()->GetRect().top, 600);
    ReleaseToolBoxes();
}

TEST_F(BoxesTest, TabHidesTheShownBoxesAndBringsBackThoseItHid)
{
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    EditTools()->Close();
    ToggleAllBoxes();
    EXPECT_FALSE(PictureTools()->Shown());
    ToggleAllBoxes();
    EXPECT_TRUE(PictureTools()->Shown());
    EXPECT_FALSE(EditTools()->Shown()) << "a box the user closed stays closed";
    // with nothing shown and nothing hidden by Tab, Tab shows every box
    for (int kind = 0; kind < static_cast<int>(BoxKind::Count); ++kind)
        if (ToolBox* box = FindBox(static_cast<BoxKind>(kind)))
            box->Close();
    // With every box closed and none hidden by Tab, one toggle shows every box.
    ToggleAllBoxes();
    EXPECT_TRUE(PictureTools()->Shown());
    EXPECT_TRUE(EditTools()->Shown());
    // hidden by Tab, still remembered as open
    ToggleAllBoxes();
    // A box hidden by Tab still counts as open, so releasing stores "1" for it.
    ReleaseToolBoxes();
    EXPECT_EQ(Ini("edittoolsopen"), "1");
}

TEST_F(BoxesTest, ABrushStrokeOverABoxHidesItUntilTheStrokeEnds)
{
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    // The second argument marks a stroke in progress; the point lies over the edit tools box only,
    // so just that box hides.
    AutoHideBoxes({20, 100}, true);
    EXPECT_FALSE(EditTools()->Shown());
    EXPECT_TRUE(PictureTools()->Shown());
    AutoHideBoxes({700, 700}, true);  // the stroke goes on elsewhere: still hidden
    EXPECT_FALSE(EditTools()->Shown());
    // The stroke ending brings back the box it hid, wherever the last point is.
    AutoHideBoxes({700, 700}, false);
    EXPECT_TRUE(EditTools()->Shown());
}

TEST_F(BoxesTest, BoxCommandsShowAndHideOneBox)
{
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    // With 0 the shown box is hidden and its open flag stored as "0"; with 2 it is shown again,
    // and an unknown command returns 0.
    EXPECT_EQ(BoxCommand(kCmdEditToolsBox, 0), 1);
    EXPECT_FALSE(EditTools()->Shown());
    EXPECT_EQ(Ini("edittoolsopen"), "0");
    BoxCommand(kCmdEditToolsBox, 2);  // the other way round
    EXPECT_TRUE(EditTools()->Shown());
    EXPECT_EQ(desk.Children().back(), EditTools()) << "a box brought back comes to the top";
    EXPECT_EQ(BoxCommand(12345, 0), 0);
}

TEST_F(BoxesTest, EachToolButtonSendsItsCommandAndStaysPressed)
{
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    EditToolsBox* box = EditTools();
    for (int i = 0; i < EditToolCount(); ++i) {
        sent.clear();
        Click(box->Button(i));
        ASSERT_EQ(sent.size(), 1u) << EditToolAt(i).name;
        EXPECT_EQ(sent[0], EditToolAt(i).command);
        if (EditToolAt(i).command != 200) {  // the selection button only opens its options
            EXPECT_EQ(box->ActiveButton(), i) << EditToolAt(i).name;
        }
    }
    // the other commands of a button's tool show that button
    struct {
        int command;
        int shows;
    } cases[] = {{50019, 50024}, {40028, 200}, {50010, 209}, {50123, 50123}, {4242, -1}};
    for (const auto& c : cases) {
        box->ShowActive(c.command);
        // Expected index of the latched button; the loop below checks that exactly that one button
        // is latched.
        int expected = c.shows < 0 ? -1 : EditToolOfCommand(c.shows);
        EXPECT_EQ(box->ActiveButton(), expected) << c.command;
        for (int i = 0; i < EditToolCount(); ++i)
            EXPECT_EQ(box->Button(i)->Latched(), i == expected);
    }
}

TEST_F(BoxesTest, TheBoxesTakeTheEnginesCallsAndKeepTheHandlersThatWereThere)
{
    // Static so the captureless hook lambdas can reach the counters.
    static int told[4], syncs;
    std::fill(std::begin(told), std::end(told), 0);
    syncs = 0;
    paint::ResetCanvasHooks();
    paint::ResetToolState();
    paint::g_canvasHooks.openOptionPanel = [](int32_t, int) { ++told[0]; };
    paint::g_canvasHooks.selectBrushHead = [](int32_t, int) { ++told[1]; };
    paint::g_canvasHooks.refreshColourBox = [] { ++told[2]; };
    paint::g_canvasHooks.toolChanged = [](int32_t) { ++told[3]; };
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    // Installing twice keeps only the newest request: syncs reaches 200 from two calls of the +100
    // hook and none of the first.
    InstallBoxHooks([] { ++syncs; });
    InstallBoxHooks([] { syncs += 100; });   // again: the newest request, still one link per hook

    // The tool change fires the option panel, brush head and tool-changed hooks, and the colour
    // refresh below is called directly; each earlier handler counts once, so the boxes pass every
    // call on to it.
    paint::ToolBoxCommand(paint::kCmdAirbrush);
    paint::g_canvasHooks.refreshColourBox();
    EXPECT_EQ(told[0], 1) << "option panel";
    EXPECT_EQ(told[1], 1) << "brush head";
    EXPECT_EQ(told[2], 1) << "colour box";
    EXPECT_EQ(told[3], 1) << "tool changed";
    EXPECT_EQ(syncs, 200) << "the tool change and the colours ask the boxes to catch up";
    EXPECT_EQ(Options()->Panel(), OptionPanel::Brush);
    EXPECT_EQ(EditTools()->ActiveButton(), EditToolOfCommand(paint::kCmdAirbrush));
    // Reset so later tests do not run these counting hooks.
    paint::ResetCanvasHooks();
}

TEST_F(BoxesTest, PictureCommandsWaitForAPictureAndUndoFollowsTheHistory)
{
    ResetDocumentHooks();
    ResetUndoUiHooks();
    // An empty DeskScreen is enough here, as nothing is drawn.
    InstallDocumentDesk({0, 0, 1024, 768}, DeskScreen{});
    SetNewDocumentDefaults(120, 80, 0, "Untitled");
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    PictureBox* box = PictureTools();
    EXPECT_TRUE(box->ButtonOf(kCmdNewDocument)->Enabled());
    EXPECT_TRUE(box->ButtonOf(kCmdOpen)->Enabled());
    EXPECT_FALSE(box->ButtonOf(kCmdSave)->Enabled());
    EXPECT_FALSE(box->ButtonOf(kCmdPrint)->Enabled());

    Document* doc = CreateDocument(nullptr);
    ASSERT_NE(doc, nullptr);
    // The buttons follow the document only after SyncToolBoxes, so it is called after each change.
    SyncToolBoxes();
    EXPECT_TRUE(box->ButtonOf(kCmdSave)->Enabled());
    EXPECT_FALSE(box->ButtonOf(kCmdUndo)->Enabled());
    // A new layer makes an undo record; undoing it then enables redo.
    NewLayerCommand(doc);
    SyncToolBoxes();
    EXPECT_TRUE(box->ButtonOf(kCmdUndo)->Enabled());
    EXPECT_FALSE(box->ButtonOf(kCmdRedo)->Enabled());
    Undo(doc);
    SyncToolBoxes();
    EXPECT_TRUE(box->ButtonOf(kCmdRedo)->Enabled());

    sent.clear();
    Click(box->ButtonOf(kCmdSave));
    EXPECT_EQ(sent, std::vector<int>{kCmdSave});
    // This test installed the document desk and hooks itself, so it takes them down here; the
    // fixture only releases the boxes.
    ReleaseToolBoxes();
    ReleaseDocumentDesk();
    ResetDocumentHooks();
    ResetUndoUiHooks();
}

TEST_F(BoxesTest, TheRecentButtonListsThePicturesAndOpensTheOneChosen)
{
    // The latest file added becomes the first line, written as its number, name and folder.
    AddRecentFile(&recent, "C:\\pictures", "older.vkd");
    AddRecentFile(&recent, "C:\\pictures\\summer", "beach.vkd");
    CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent});
    PictureBox* box = PictureTools();
    widgets::ImageButton* button = box->RecentButton();
    sent.clear();
    Click(button);
    EXPECT_TRUE(sent.empty()) << "the list opens; nothing is sent yet";
    auto* list = dynamic_cast<widgets::PopupMenu*>(widgets::CurrentPopup());
    ASSERT_NE(list, nullptr);
    // The list opens below the recent button.
    EXPECT_GE(list->ItemRect(0).top, button->AbsoluteRect().bottom);
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(list->Items()[0].text, "1  beach.vkd   C:\\pictures\\summer");

    // the second line is the older picture
    platform::Rect r = list->ItemRect(1);
    // A point 20 pixels into the second line, at its vertical middle.
    intptr_t second = widgets::ParamFromPoint(r.left + 20, (r.top + r.bottom) / 2);
    widgets::RoutePopup(nullptr, widgets::kMsgMouseMove, 0, second);
    widgets::RoutePopup(nullptr, widgets::kMsgLButtonDown, 0, second);
    widgets::RoutePopup(nullptr, widgets::kMsgLButtonUp, 0, second);
    EXPECT_EQ(sent, std::vector<int>{kFirstRecentCommand + 1});
    EXPECT_EQ(widgets::CurrentPopup(), nullptr);
}

TEST(ToolBoxKeys, LettersPickToolsAndTheBoxKeysTheirCommands)
{
    struct {
        int key;
        bool ctrl, alt;
        int command;
    } cases[] = {
        {'B', false, false, 50023}, {'E', false, false, 50027}, {'Z', false, false, 141},
        {'M', false, false, 40027}, {kKeyTab, false, false, kCmdToggleAllBoxes},
        {'X', false, false, kCmdSwapColours}, {'D', false, false, kCmdDefaultColours},
        {kKeyOpenBracket, false, false, kCmdSmallerBrush}, {kKeyCloseBracket, false, false, kCmdLargerBrush},
        {'P', true, false, kCmdPrint}, {'B', true, false, 0}, {'B', false, true, 0}, {'Q', false, false, 0},
    };
    // Ctrl or Alt with a tool letter, and a letter no tool takes, give 0.
    for (const auto& c : cases)
        EXPECT_EQ(ToolBoxShortcut(c.key, c.ctrl, c.alt), c.command) << c.key << " ctrl " << c.ctrl;
    // every key a hint names picks the tool of that hint
    for (int i = 0; i < EditToolCount(); ++i)
        if (EditToolAt(i).key && EditToolAt(i).command != 200) {
            // The selection button's command is left out, as its click only opens options.
            EXPECT_EQ(ToolBoxShortcut(EditToolAt(i).key, false, false), EditToolAt(i).command) << EditToolAt(i).name;
        }
}

// A key going down: Ctrl asks the document windows first, and a key held down repeats only the
// commands that step (undo, zoom, the brush size), never one that toggles or opens.
TEST(ToolBoxKeys, KeyDownAsksTheDocumentsFirstAndRepeatsOnlySteps)
{
    struct {
        int key;
        bool ctrl, shift, alt, repeat, lesson;
        int command;
    } cases[] = {
        {'Z', true, false, false, false, false, kCmdUndo},
        {'Z', true, true, false, false, false, kCmdRedo},
        {'Y', true, false, false, true, false, kCmdRedo},
        {'Z', false, false, false, false, false, 141},            // without Ctrl: the zoom tool
        {'X', true, false, false, false, false, kCmdCut},         // with Ctrl: cut, not the colours
        {'X', false, false, false, false, false, kCmdSwapColours},
        {'D', true, false, false, false, false, kCmdSelectNone},
        {'S', true, true, false, false, false, kCmdSaveAs},
        {'P', true, false, false, false, false, kCmdPrint},       // the document windows leave it
        {kKeyPlus, true, false, false, true, false, kCmdZoomIn},
        {kKeyNumpad0, true, false, false, false, false, kCmdZoomActual},
        {kKeyCloseBracket, false, false, false, true, false, kCmdLargerBrush},
        {kKeyTab, false, false, false, true, false, 0},           // held Tab does not flicker the boxes
        {'B', false, false, false, true, false, 0},
        {'N', true, false, false, true, false, 0},                // held Ctrl+N makes one picture
        {'Z', true, false, true, false, false, 0},                // Ctrl+Alt is nobody's
        // a lesson plays: undo and redo step in, nothing else
        {'Z', true, false, false, false, true, kCmdUndo},
        {'Y', true, false, false, false, true, kCmdRedo},
        {'S', true, false, false, false, true, 0},
        {'B', false, false, false, false, true, 0},
        {kKeyTab, false, false, false, false, true, 0},
    };
    // Each case checks the command for one combination of modifiers, key repeat and a playing
    // lesson; 0 means the key is left unused.
    for (const auto& c : cases)
        EXPECT_EQ(ShortcutCommand(c.key, c.ctrl, c.shift, c.alt, c.repeat, c.lesson), c.command)
            << c.key << " ctrl " << c.ctrl << " shift " << c.shift << " repeat " << c.repeat;
}

}  // namespace
