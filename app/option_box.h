// The tool option box: the panel of the current tool, built anew whenever a tool button or a tool
// command opens it.  The brushes show size, opacity, blur, roundness, angle and step, the pressure
// switches of their tool and the shape modes, with pages for the paper and the pattern they paint
// with; the retouch tools their strength (exposure, pressure) and their own options; the fills
// their kinds and tolerance; the selection its kinds, how a new selection meets the old one,
// antialiasing and tolerance; the picture stamp its pictures; the text tool its font; the tools
// without options a line on how to use them.
//
// The values are the painting engine's and the selection tools': every control sets them there at
// once (switches and tool commands go through the command dispatcher like the buttons of the tool
// box), and Sync shows what they are now, whoever changed them.
#pragma once
#include <cstdint>
#include <vector>

#include "app/options.h"
#include "app/tool_box.h"

namespace widgets {
class Slider;
}

namespace app {

enum class OptionPanel {
    None,
    Brush,        // 201, 205, 221, 222, 223, 224, 238-241
    Watercolour,  // 202 (and 239 shares its wet options on the brush panel)
    BlurSharpen,  // 203, 204
    Exposure,     // 214, 216
    RedEye,       // 219
    Clone,        // 217
    Eraser,       // 243
    Fill,         // 206, 210, 236, 237
    Selection,    // 208, 211, 212, 244 and the selection button
    MoveLayer,    // 242
    Stamp,        // 220
    Text,         // 209
    Eyedropper,   // 207
    Hand,         // 245
    Zoom,         // 303, 304
};

// The panel a tool shows (the command that opened it decides for the selection button).
OptionPanel PanelOfTool(int32_t tool, int command);

// Controls of the panels, by id (tests and Sync find them so).
enum OptionControl : int {
    kOptSize = 1,
    kOptOpacity,
    kOptBlur,
    kOptRoundness,
    kOptAngle,
    kOptStep,
    kOptFingerPower,
    kOptHueTolerance,
    kOptRedTolerance,
    kOptTolerance,
    kOptPressSize,
    kOptPressOpacity,
    kOptPressColour,
    kOptCloneLock,
    kOptAutoLayer,
    kOptAntialias,
    kOptEraseTransparent,
    kOptEraseBack,
    kOptFingerPainting,
    kOptWithColour,
    kOptReplace,
    kOptAdd,
    kOptSubtract,
    kOptPaperGrid,
    kOptPatternGrid,
    kOptStampGrid,
    kOptFontFace,
    kOptFontSize,
    kOptBold,
    kOptItalic,
    kOptUnderline,
    kOptTabBrush,
    kOptTabPaper,
    kOptTabPattern,
    kOptNote,
    kOptFontDialog,
};

class OptionBox : public ToolBox {
public:
    // The text panel edits the text tool's font (CurrentTextFont), which the Text Font dialog edits too.
    explicit OptionBox(const BoxState& state);
    ~OptionBox() override;

    // Builds the panel of a tool as its command chose it.
    void Open(int32_t tool, int command);
    OptionPanel Panel() const { return panel_; }
    int32_t Tool() const { return tool_; }
    void Sync() override;
    BoxState CurrentState() override;
    int Notify(int id, int event, int value) override;
    int Command(int code, int param) override;

    // The control with an id on the panel, or null; for a button, the one of a command.
    widgets::Widget* Control(int id);
    widgets::ImageButton* ButtonOf(int command);
    // The brush panel's pages: 0 the brush, 1 the paper, 2 the pattern.
    int Page() const { return page_; }
    void ShowPage(int page);

private:
    struct Item {
        widgets::Widget* widget;
        int id;
        int page;   // -1: on every page
    };
    void Clear();
    void Build();
    widgets::Widget* Add(widgets::Widget* w, int id, int page = -1);
    // The builders lay their controls from the top down; each returns the new bottom.
    int32_t AddSlider(int32_t y, int id, const char* label, int minimum, int maximum, int page = 0);
    int32_t AddCheck(int32_t y, int id, const char* label, int page = 0);
    int32_t AddRadio(int32_t y, int id, const char* label, int group, int page = 0);
    int32_t AddButtons(int32_t y, const char* const* skins, const int* commands, const char* const* hints, int count,
                       int32_t size, int page = 0);
    int32_t AddNote(int32_t y, const char* text, int page = 0);
    // page: the brush page on a panel with pages, so the switches stay with the brush's sliders.
    int32_t AddPressure(int32_t y, int page = -1);
    int32_t AddTabs(int32_t y, bool paper, bool pattern);
    int32_t AddPaperPage(int32_t y);
    int32_t AddPatternPage(int32_t y);
    int32_t AddStampPage(int32_t y);
    void ShowStampPage();
    void ChooseStamp(int slot);
    void SyncSlider(int id, int value);
    void SyncCheck(int id, bool on);

    // A panel taller than the room below the box's place raises the box until it fits on the screen;
    // the next, shorter panel takes it back down.  home: the top the box was given (its remembered
    // place or where it was dragged to); placed: the top the last panel put it at.
    void KeepOnScreen();
    // The box takes the height of the page it shows.
    void FitPage();

    int32_t homeTop_, placedTop_;
    OptionPanel panel_ = OptionPanel::None;
    int32_t tool_ = 0;
    int command_ = 0;
    int page_ = 0;
    int32_t pageBottom_[3] = {0, 0, 0};   // where each page's controls end
    std::vector<Item> items_;
    std::vector<std::string> paperNames_;     // the paper grid's places after "no paper"
    std::vector<std::string> patternPaths_;   // the pattern grid's places after "pure colour"
    int patternChosen_ = 0;
    std::vector<std::string> stampFiles_;
    struct StampBrowser;
    StampBrowser* stamps_ = nullptr;
};

// The text tool's font records, as the text panel and the choice of the text tool write them.
void RecordTextFont(const TextFont& font);

}  // namespace app
