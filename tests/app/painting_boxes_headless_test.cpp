// The boxes that set the painting tools, on the headless window host with the real engine behind
// them: the colour box, the brush presets and the option panels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/box_commands.h"
#include "app/brush_box.h"
#include "app/colour_box.h"
#include "app/colour_ring.h"
#include "app/option_box.h"
#include "app/settings.h"
#include "app/text_font_dialog.h"
#include "app/text_tool.h"
#include "app/tool_boxes.h"
#include "document/document_core.h"
#include "document/document_hooks.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "paint/canvas_hooks.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "raster/bmp_file.h"
#include "select/select_options.h"
#include "widgets/keyboard.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/number_entry.h"
#include "widgets/skin.h"
#include "widgets/slider.h"
#include "widgets/thumbnail_grid.h"
#include "widgets/toggle_button.h"

using namespace app;

namespace {

std::vector<int> sent;
std::vector<std::pair<uint32_t, uint32_t>> recordedColours;
std::vector<std::string> recordedPresets;

intptr_t At(widgets::Point p) { return widgets::ParamFromPoint(p.x, p.y); }
widgets::Point Middle(const widgets::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct PaintingBoxes : ::testing::Test {
    PaintingBoxes() : host(1024, 768), desk({0, 0, 1024, 768})
    {
        std::filesystem::create_directories(std::filesystem::path(run.Path()) / "sys");
        SetSettingsFolders(run.Path(), run.File("sys"));
        widgets::SetProgramDir(run.Path());
        widgets::SetPictureLoader([](const char* path) { return PT_GetBITMAPFile(platform::HostPath(path).c_str()); });
        previous = platform::SetHost(&host);
        sent.clear();
        recordedColours.clear();
        recordedPresets.clear();
        widgets::SetCommandSink([](int code) { sent.push_back(code); });
        paint::ResetCanvasHooks();
        paint::ResetToolSettings();
        paint::ResetToolState();
        ResetSelectOptions();
        ResetTutorialHooks();
        g_tutorialHooks.colours = [](uint32_t f, uint32_t b) { recordedColours.emplace_back(f, b); };
        g_tutorialHooks.brushPreset = [](const void* r) {
            recordedPresets.emplace_back(static_cast<const char*>(r), paint::kBrushPresetBytes);
        };
        for (int i = 0; i < kBrushPresetCount; ++i)
            presets[i] = DefaultBrushPreset(i);
        InstallTextTool(&font);
        InstallBoxHooks([] { SyncToolBoxes(); });
        CreateToolBoxes(&desk, 1024, 768, BoxSources{&recent, presets});
    }
    ~PaintingBoxes() override
    {
        ReleaseToolBoxes();
        ReleaseTextTool();
        widgets::SetKeyboardFocus(nullptr);
        widgets::ClosePopup();
        widgets::SetCommandSink(nullptr);
        widgets::SetPictureLoader(nullptr);
        widgets::ResetCapture();
        paint::ResetCanvasHooks();
        paint::ReleaseTextures();
        ResetTutorialHooks();
        platform::SetHost(previous);
    }
    // A press and release where the user points, offered to the desk as the main window does.
    void Click(widgets::Point p)
    {
        widgets::RouteKeyboard(widgets::kMsgLButtonDown, 0, At(p));   // a field elsewhere lets go
        desk.LButtonDown(nullptr, 0, At(p));
        desk.LButtonUp(nullptr, 0, At(p));
    }
    void Drag(widgets::Point from, widgets::Point to)
    {
        desk.LButtonDown(nullptr, 0, At(from));
        desk.MouseMove(nullptr, 0, At({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        desk.MouseMove(nullptr, 0, At(to));
        desk.LButtonUp(nullptr, 0, At(to));
    }
    // The commands the boxes sent, as the main window would dispatch them.
    void Dispatch()
    {
        std::vector<int> now;
        now.swap(sent);
        for (int c : now)
            if (!PaintingBoxCommand(c, 0))
                paint::ToolBoxCommand(c);
        SyncToolBoxes();
    }
    void Type(const std::string& s)
    {
        for (char c : s)
            widgets::RouteKeyboard(widgets::kMsgChar, static_cast<unsigned char>(c), 0);
    }

    ScratchFolder run;
    platform::HeadlessHost host;
    platform::WindowHost* previous;
    widgets::Container desk;
    RecentFiles recent;
    paint::BrushPreset presets[kBrushPresetCount];
    TextFont font;
};

TEST_F(PaintingBoxes, TheColourBoxShowsSetsAndRecordsTheColours)
{
    ColourBox* box = Colours();
    ASSERT_NE(box, nullptr);
    paint::SetColours(0x102030, 0xFFFFFF);  // from elsewhere: the eyedropper, a lesson
    SyncToolBoxes();
    EXPECT_EQ(box->Field(0)->Value(), 0x10);
    EXPECT_EQ(box->Field(1)->Value(), 0x20);
    EXPECT_EQ(box->Field(2)->Value(), 0x30);
    EXPECT_EQ(box->Recent().front(), 0x102030u);

    // red typed as a number: the foreground takes it at once, one record
    recordedColours.clear();
    box->Field(0)->Focus();
    Type("255\r");
    EXPECT_EQ(paint::ForegroundColour(), 0xFF2030u);
    ASSERT_EQ(recordedColours.size(), 1u);
    EXPECT_EQ(recordedColours[0], std::make_pair(0xFF2030u, 0xFFFFFFu));
    widgets::SetKeyboardFocus(nullptr);

    // a drag in the square shows its colour as it goes and sets it once, at the release
    recordedColours.clear();
    const widgets::Rect square = box->Ring()->Square();
    desk.LButtonDown(nullptr, 0, At({square.left + 1, square.top + 1}));   // white: top left
    desk.MouseMove(nullptr, 0, At({square.left + 1, square.bottom - 1}));  // black: bottom
    EXPECT_EQ(paint::ForegroundColour(), 0xFF2030u) << "nothing set while the button is held";
    EXPECT_EQ(box->Shown(), 0x000000u);
    desk.LButtonUp(nullptr, 0, At({square.left + 1, square.bottom - 1}));
    EXPECT_EQ(paint::ForegroundColour(), 0x000000u);
    EXPECT_EQ(recordedColours.size(), 1u);

    // the background swatch chosen, the ring sets the background
    Click({box->BackgroundSwatch().right - 4, box->BackgroundSwatch().bottom - 4});  // clear of the foreground
    EXPECT_TRUE(box->EditingBackground());
    Click(box->Ring()->HuePoint(120));   // green on the ring: white stays white
    Click(box->Ring()->SquarePoint(500, 1000));   // then full colour
    EXPECT_EQ(paint::ForegroundColour(), 0x000000u);
    EXPECT_GT((paint::BackgroundColour() >> 8) & 255, 240u);   // green, as full as the square's pixels allow
    EXPECT_EQ(paint::BackgroundColour() & 0xFF00FF, 0u);

    // swap and black on white, from the buttons' commands
    const Colour back = paint::BackgroundColour();
    EXPECT_EQ(PaintingBoxCommand(kCmdSwapColours, 0), 1);
    EXPECT_EQ(paint::ForegroundColour(), back);
    EXPECT_EQ(PaintingBoxCommand(kCmdDefaultColours, 0), 1);
    EXPECT_EQ(paint::ForegroundColour(), 0x000000u);
    EXPECT_EQ(paint::BackgroundColour(), 0xFFFFFFu);

    // a recent colour, pressed, is used again for the swatch being edited (the background now)
    SyncToolBoxes();
    ASSERT_GE(box->Recent().size(), 3u);
    const Colour again = box->Recent()[2];
    Click(Middle(box->RecentSlot(2)));
    EXPECT_EQ(paint::BackgroundColour(), again);
}

TEST_F(PaintingBoxes, APresetChosenFromTheBrushBoxIsTheToolsBrushAndIsRecorded)
{
    BrushBox* box = Brushes();
    ASSERT_NE(box, nullptr);
    paint::ToolBoxCommand(paint::kCmdBrush);
    SyncToolBoxes();
    EXPECT_EQ(box->Selected(), paint::BrushHeadNumber(paint::kToolBrush));

    Click(Middle(box->Cell(9)));
    EXPECT_EQ(sent, std::vector<int>{kCmdFirstBrushPreset + 9});
    Dispatch();
    EXPECT_EQ(paint::ToolSize(), presets[9].size);
    EXPECT_EQ(paint::g_options.shape.blur, presets[9].blur);
    EXPECT_EQ(paint::BrushHeadNumber(paint::kToolBrush), 9);
    EXPECT_EQ(box->Selected(), 9);
    ASSERT_EQ(recordedPresets.size(), 1u);
    uint8_t expected[paint::kBrushPresetBytes];
    paint::EncodeBrushPreset(presets[9], expected);
    EXPECT_EQ(recordedPresets[0], std::string(reinterpret_cast<char*>(expected), sizeof expected));

    // another tool, then the brush again: it comes back with its brush, and nothing is recorded
    paint::ToolBoxCommand(paint::kCmdEraser);
    paint::SetToolSize(3);
    paint::ToolBoxCommand(paint::kCmdBrush);
    EXPECT_EQ(paint::ToolSize(), presets[9].size);
    EXPECT_EQ(recordedPresets.size(), 1u);

    // the option panel makes the brush larger: the preset keeps it, and so does its picture
    auto inked = [](const Bitmap* b) {
        int n = 0;
        for (int32_t y = 0; y < b->height; ++y)
            for (int32_t x = 0; x < b->width; ++x)
                n += PicPixel(b, x, y)[0] < 128;
        return n;
    };
    const int inkedBefore = inked(box->Thumbnail(9));
    auto* size = dynamic_cast<widgets::Slider*>(Options()->Control(kOptSize));
    ASSERT_NE(size, nullptr);
    size->SetValue(28);
    EXPECT_EQ(paint::ToolSize(), 28);
    EXPECT_EQ(presets[9].size, 28);
    EXPECT_GT(inked(box->Thumbnail(9)), inkedBefore + 20) << "the picture shows the larger dab";

    // a right press keeps the current brush in another place, which the tool then uses
    paint::SetToolRoundness(0.4);
    desk.RButtonDown(nullptr, 0, At(Middle(box->Cell(2))));
    EXPECT_DOUBLE_EQ(presets[2].roundness, 0.4);
    EXPECT_EQ(paint::BrushHeadNumber(paint::kToolBrush), 2);
}

TEST_F(PaintingBoxes, PresetPicturesShowTheDab)
{
    // a soft round dab: dark in the middle, paper in the corner, lighter at the rim than in the middle
    Bitmap* soft = DrawPresetThumbnail(DefaultBrushPreset(9), 28);
    ASSERT_NE(soft, nullptr);
    EXPECT_LT(PicPixel(soft, 14, 14)[0], 100);
    EXPECT_GT(PicPixel(soft, 1, 1)[0], 240);
    DeletePic(soft);
    // a flat tip turned by 45 degrees: dark along one diagonal, paper across it
    Bitmap* b = DrawPresetThumbnail(DefaultBrushPreset(14), 28);
    ASSERT_NE(b, nullptr);
    const int rising = PicPixel(b, 20, 8)[0] + PicPixel(b, 8, 20)[0];
    const int falling = PicPixel(b, 8, 8)[0] + PicPixel(b, 20, 20)[0];
    EXPECT_GT(std::abs(rising - falling), 300);
    DeletePic(b);
}

TEST_F(PaintingBoxes, EachToolOpensItsPanel)
{
    struct {
        int command;
        OptionPanel panel;
        int control;   // one control the panel must have
    } cases[] = {
        {paint::kCmdBrush, OptionPanel::Brush, kOptPressColour},  {paint::kCmdAirbrush, OptionPanel::Brush, kOptStep},
        {paint::kCmdWatercolour, OptionPanel::Watercolour, kOptFingerPower},
        {paint::kCmdBlur, OptionPanel::BlurSharpen, kOptPressSize}, {paint::kCmdDarkener, OptionPanel::Exposure, kOptOpacity},
        {paint::kCmdRedEye, OptionPanel::RedEye, kOptHueTolerance}, {paint::kCmdClone, OptionPanel::Clone, kOptCloneLock},
        {paint::kCmdEraser, OptionPanel::Eraser, kOptEraseBack},    {paint::kCmdBucket, OptionPanel::Fill, kOptTolerance},
        {paint::kCmdSelectionButton, OptionPanel::Selection, kOptAntialias},
        {paint::kCmdMoveLayer, OptionPanel::MoveLayer, kOptAutoLayer}, {paint::kCmdStamp, OptionPanel::Stamp, kOptStampGrid},
        {paint::kCmdText, OptionPanel::Text, kOptFontFace},         {paint::kCmdEyedropper, OptionPanel::Eyedropper, kOptNote},
        {paint::kCmdHand, OptionPanel::Hand, kOptNote},             {paint::kCmdZoom, OptionPanel::Zoom, kOptNote},
    };
    OptionBox* box = Options();
    ASSERT_NE(box, nullptr);
    for (const auto& c : cases) {
        paint::ToolBoxCommand(c.command);
        EXPECT_EQ(box->Panel(), c.panel) << c.command;
        EXPECT_NE(box->Control(c.control), nullptr) << c.command;
        EXPECT_LE(box->GetRect().bottom, 768) << "the panel of " << c.command << " runs off the screen";
    }
    // the pencil draws with its own texture, so it has no paper page
    paint::ToolBoxCommand(paint::kCmdPencil);
    EXPECT_EQ(box->Control(kOptTabPaper), nullptr);
    EXPECT_NE(box->Control(kOptPressColour), nullptr);
    // the oil brush has no size switch
    paint::ToolBoxCommand(paint::kCmdOilBrush);
    EXPECT_EQ(box->Control(kOptPressSize), nullptr);
}

TEST_F(PaintingBoxes, PanelControlsSetTheToolsValues)
{
    OptionBox* box = Options();
    paint::ToolBoxCommand(paint::kCmdBrush);
    struct {
        int id, value;
    } sliders[] = {{kOptOpacity, 50}, {kOptBlur, 70}, {kOptRoundness, 40}, {kOptAngle, 30}, {kOptStep, 60}};
    for (const auto& s : sliders)
        dynamic_cast<widgets::Slider*>(box->Control(s.id))->SetValue(s.value);
    EXPECT_EQ(paint::g_options.opacity, 128);
    EXPECT_DOUBLE_EQ(paint::g_options.shape.blur, 0.7);
    EXPECT_DOUBLE_EQ(paint::g_options.shape.roundness, 0.4);
    EXPECT_NEAR(paint::g_options.shape.angle, 30 * 3.14159265358979 / 180, 1e-9);
    EXPECT_DOUBLE_EQ(paint::g_options.shape.step, 0.6);

    // values changed elsewhere show on the panel
    paint::SetToolSize(7);
    box->Sync();
    EXPECT_EQ(dynamic_cast<widgets::Slider*>(box->Control(kOptSize))->Value(), 7);

    // a pressure switch goes through its command, which the engine keeps
    const int before = paint::EffectiveSwitches(paint::kToolBrush, paint::g_input.medium).colour;
    Click(Middle(box->Control(kOptPressColour)->AbsoluteRect()));
    EXPECT_EQ(sent, std::vector<int>{1702});
    Dispatch();
    EXPECT_NE(paint::EffectiveSwitches(paint::kToolBrush, paint::g_input.medium).colour, before);
    EXPECT_EQ(dynamic_cast<widgets::ToggleButton*>(box->Control(kOptPressColour))->Checked(), before == 0);

    // the eraser's two modes
    paint::ToolBoxCommand(paint::kCmdEraser);
    Click(Middle(box->Control(kOptEraseTransparent)->AbsoluteRect()));
    Dispatch();
    EXPECT_EQ(paint::g_toolSettings.eraseToTransparency, 1);
    Click(Middle(box->Control(kOptEraseBack)->AbsoluteRect()));
    Dispatch();
    EXPECT_EQ(paint::g_toolSettings.eraseToTransparency, 0);

    // the selection's plain options
    paint::ToolBoxCommand(paint::kCmdSelectionButton);
    Click(Middle(box->Control(kOptSubtract)->AbsoluteRect()));
    EXPECT_EQ(SelectionCombineMode(), 2);
    dynamic_cast<widgets::Slider*>(box->Control(kOptTolerance))->SetValue(90);
    EXPECT_EQ(Tolerance(), 90);
}

TEST_F(PaintingBoxes, ThePaperPageListsThePapersAndChoosesOne)
{
    std::filesystem::create_directories(std::filesystem::path(run.Path()) / "paper");
    for (const char* name : {"paper2.dat", "paper10.dat"}) {
        Bitmap* grey = NewRGBPic(16, 16);
        PT_PutBITMAPFile(grey, run.File(std::string("paper/") + name).c_str());
        DeletePic(grey);
    }
    paint::SetPaperFolderBase(run.Path());
    OptionBox* box = Options();
    paint::ToolBoxCommand(paint::kCmdBrush);
    const int32_t brushPage = box->GetRect().Height();
    Click(Middle(box->Control(kOptTabPaper)->AbsoluteRect()));
    EXPECT_EQ(box->Page(), 1);
    EXPECT_FALSE(box->Control(kOptSize)->Shown());
    EXPECT_FALSE(box->Control(kOptPressColour)->Shown()) << "the stylus switches stay with the brush page";
    auto* grid = dynamic_cast<widgets::ThumbnailGrid*>(box->Control(kOptPaperGrid));
    ASSERT_NE(grid, nullptr);
    // the box is as tall as the page it shows: no empty space under three thumbnails
    EXPECT_LE(box->GetRect().bottom - grid->AbsoluteRect().bottom, 12);
    EXPECT_LT(box->GetRect().Height(), brushPage);
    ASSERT_EQ(grid->Count(), 3);   // no paper, then paper2 before paper10
    EXPECT_STREQ(grid->HintAt(Middle(grid->CellRect(1))), "paper2.dat");
    Click(Middle(grid->CellRect(2)));
    EXPECT_TRUE(paint::PaperOn());
    EXPECT_STREQ(paint::PaperName(), "paper10.dat");
    Click(Middle(grid->CellRect(0)));
    EXPECT_FALSE(paint::PaperOn());
    Click(Middle(box->Control(kOptTabBrush)->AbsoluteRect()));
    EXPECT_EQ(box->GetRect().Height(), brushPage);
}

TEST_F(PaintingBoxes, TheTextPanelEditsTheTextToolsFontAsTheFontDialogDoes)
{
    ResetDocumentHooks();
    ResetUndoUiHooks();
    InstallUndoHistory();
    std::vector<std::string> fonts;
    static std::vector<std::string>* log;
    log = &fonts;
    g_tutorialHooks.fontFace = [](const char* f) { log->push_back(std::string("face ") + f); };
    g_tutorialHooks.fontSize = [](int s) { log->push_back("size " + std::to_string(s)); };
    g_tutorialHooks.fontStyle = [](int b, int i) { log->push_back("style " + std::to_string(b) + std::to_string(i)); };
    InstallTextTool(&font);   // again, over the reset document hooks
    SetNewDocumentDefaults(200, 100, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    ASSERT_NE(doc, nullptr);

    // choosing the text tool gives a lesson the whole font, face first
    paint::ToolBoxCommand(paint::kCmdText);
    OptionBox* box = Options();
    ASSERT_EQ(box->Panel(), OptionPanel::Text);
    EXPECT_EQ(fonts, (std::vector<std::string>{"face Arial", "style 00", "size 12"}));
    fonts.clear();

    // the panel's changes are the tool's font at once, and a running insertion point shows them
    ASSERT_TRUE(StartCanvasText(doc, 10, 10));
    TypeCanvasText('a');
    const int32_t smallHeight = doc->overlay ? doc->overlay->height : 0;
    auto* size = dynamic_cast<widgets::NumberEntry*>(box->Control(kOptFontSize));
    ASSERT_NE(size, nullptr);
    size->Focus();
    Type("48\r");
    EXPECT_EQ(CurrentTextFont().size, 48);
    ASSERT_NE(doc->overlay, nullptr);
    EXPECT_GT(doc->overlay->height, smallHeight) << "the insertion point redraws in the new size";
    Type("b");
    EXPECT_EQ(CanvasText(), "ab") << "after Enter the typing goes on where it was";
    Click(Middle(box->Control(kOptBold)->AbsoluteRect()));
    EXPECT_TRUE(CurrentTextFont().bold);
    auto* face = dynamic_cast<widgets::TextEntry*>(box->Control(kOptFontFace));
    ASSERT_NE(face, nullptr);
    face->Focus();
    Type("times new roman");
    EXPECT_STREQ(CurrentTextFont().face, "Arial") << "a face is not looked up half typed";
    // leaving the field takes the face, in the system's spelling
    Click(Middle(box->Control(kOptItalic)->AbsoluteRect()));
    EXPECT_STREQ(CurrentTextFont().face, "Times New Roman");
    EXPECT_EQ(face->Text(), "Times New Roman");
    EXPECT_TRUE(CurrentTextFont().italic);
    EXPECT_EQ(fonts, (std::vector<std::string>{"size 48", "style 10", "face Times New Roman", "style 11"}));
    EXPECT_TRUE(CanvasTextActive()) << "changing the font keeps the text being typed";

    // what the font dialog (or a lesson) changes shows on the panel at once
    SetTextStyle(false, false, true);
    SetTextSize(9);
    SetTextFace("courier new");
    EXPECT_FALSE(dynamic_cast<widgets::ToggleButton*>(box->Control(kOptBold))->Checked());
    EXPECT_TRUE(dynamic_cast<widgets::ToggleButton*>(box->Control(kOptUnderline))->Checked());
    EXPECT_EQ(size->Value(), 9);
    EXPECT_EQ(face->Text(), "Courier New");
    // and the panel opens the dialog for the whole list of faces
    sent.clear();
    Click(Middle(box->Control(kOptFontDialog)->AbsoluteRect()));
    EXPECT_EQ(sent, std::vector<int>{kCmdTextFont});

    DropCanvasText();
    CloseDocument(doc);
    ResetDocumentHooks();
    ResetUndoUiHooks();
}

}  // namespace
