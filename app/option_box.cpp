/*
 * Builds the tool options box. When the tool changes, Open maps it to a panel, and Build destroys
 * every control and lays the new panel out from the top down; each Add helper returns the next
 * free y. Every control is recorded in items_ with its id and page. Control and ButtonOf find
 * controls there, Sync copies the paint engine's settings into them, and Notify turns their
 * changes back into settings or into commands for the dispatcher. The brush panel has up to three
 * pages behind tabs, and pageBottom_ keeps each page's height so FitPage can size the box to the
 * page shown. The stamp panel owns an effect browser that pages through picture files.
 */
#include "app/option_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/edit_tools_box.h"
#include "app/selection_desk.h"
#include "app/text_font_dialog.h"
#include "app/text_tool.h"
#include "app/tool_boxes.h"
#include "document/tutorial_hooks.h"
#include "paint/retouch.h"
#include "paint/stamp.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "platform/files.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "raster/stretch.h"
#include "select/effect_strips.h"
#include "select/select_options.h"
#include "widgets/events.h"
#include "widgets/number_entry.h"
#include "widgets/skin.h"
#include "widgets/slider.h"
#include "widgets/text_entry.h"
#include "widgets/text_label.h"
#include "widgets/thumbnail_grid.h"
#include "widgets/toggle_button.h"

namespace app {
namespace {

// kInner is the width between the margins: 200 - 2 × 6 = 188 pixels.
constexpr int32_t kWidth = 200, kMargin = 6, kInner = kWidth - 2 * kMargin;
// Heights in pixels. kThumbCell is the side of one thumbnail-grid cell.
constexpr int32_t kSliderHeight = 32, kRowGap = 2, kCheckHeight = 20, kThumbCell = 42;
// Used by Sync to turn the engine's brush angle from radians into the slider's degrees.
constexpr double kPi = 3.14159265358979323846;
// The box's own buttons: the page tabs and the stamp pages; negative, so they never reach the
// dispatcher.
constexpr int kCmdTabBrush = -30, kCmdTabPaper = -31, kCmdTabPattern = -32;
// The stamp page buttons. Command handles them itself and never passes them on to
// ToolBox::Command.
constexpr int kCmdStampPrevious = 2016, kCmdStampNext = 2017;
// Groups of radio buttons.
enum { kGroupErase = 1, kGroupColourLoad = 2, kGroupCombine = 3 };

// The commands of a switch group's three pressure check boxes (size, strength, colour); 0 for none.
struct SwitchCommands {
    // A 0 means the group has no such switch, and AddPressure leaves that check box out.
    int size, opacity, colour;
};
// Maps a switch group to the commands Notify sends when a pressure box is ticked. A group not
// listed has no switches, so AddPressure adds nothing for it.
SwitchCommands SwitchCommandsOf(int group)
{
    switch (group) {
    case paint::kGroupBrush: return {1700, 1701, 1702};
    case paint::kGroupAirbrush: return {0, 1703, 1704};
    case paint::kGroupTube: return {1720, 1721, 1722};
    case paint::kGroupMarker: return {50105, 50106, 50107};
    case paint::kGroupPencil: return {50096, 50097, 50098};
    case paint::kGroupCharcoal: return {50099, 50100, 50101};
    case paint::kGroupChalk: return {50102, 50103, 50104};
    case paint::kGroupSmudge: return {0, 1709, 0};
    case paint::kGroupBlur: return {1714, 1713, 0};
    case paint::kGroupSharpen: return {1716, 1715, 0};
    case paint::kGroupDodge: return {1708, 1707, 0};
    case paint::kGroupRedEye: return {1712, 1711, 0};
    case paint::kGroupClone: return {1706, 1705, 0};
    case paint::kGroupEraser: return {1718, 1717, 0};
    }
    return {0, 0, 0};
}

// The strength slider's name for a tool.
const char* StrengthName(int32_t tool)
{
    switch (tool) {
    case paint::kToolBlur:
    case paint::kToolSharpen: return "Strength";
    case paint::kToolHighlighter:
    case paint::kToolDarkener:
    case paint::kToolRedEye: return "Exposure";
    case paint::kToolWatercolour: return "Pressure";
    }
    return "Opacity";
}

// The tool's name for the title: its button's hint without the key.
std::string ToolTitle(int command)
{
    const int button = EditToolOfCommand(command);
    if (button < 0)
        return "Options";
    std::string name = EditToolAt(button).name;
    const size_t cut = name.find_first_of("(:");
    if (cut != std::string::npos)
        name = name.substr(0, cut);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Rounds to whole percents, so 0.254 gives 25.
int Percent(double share) { return static_cast<int>(std::lround(share * 100.0)); }
// Maps 0..255 onto 0..100: 128 gives lround(50.2) = 50.
int PercentOf255(int v) { return static_cast<int>(std::lround(v * 100.0 / 255.0)); }
// Maps 0..100 onto 0..255: 50 gives lround(127.5) = 128, which PercentOf255 shows as 50 again.
int From255Percent(int percent) { return static_cast<int>(std::lround(percent * 255.0 / 100.0)); }

// A picture file shrunk into a thumbnail place; null when it cannot be read.
Bitmap* Thumbnail(const std::string& path, int32_t side)
{
    Bitmap* full = PT_GetBITMAPFile(path.c_str());
    if (!full)
        return nullptr;
    Bitmap* thumb = BlockOrgStretch(full, {side, side});
    DeletePic(full);
    return thumb;
}

// A plain swatch of a colour, for "pure colour".
Bitmap* Swatch(Colour c, int32_t side)
{
    Bitmap* b = NewRGBPic(side, side);
    if (b)
        BlockSet(b, 0, 0, side, side, c);
    return b;
}

// Adds a backslash after the program folder only when one is missing. An empty folder leaves the
// bare name.
std::string Folder(const char* name)
{
    std::string dir = widgets::ProgramDir();
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    return dir + name;
}

// The text panel's face field was left (Enter tells kEventEntered with 0).
constexpr int kFieldLeft = 1;

// The text panel's face: what is typed is taken at Enter or when the field is left, as a number
// field takes its number, so a face is never looked up half typed.
class FaceField : public widgets::TextEntry {
public:
    // The length limit leaves room for the terminator in TextFont::face, so any typed face fits.
    FaceField(const widgets::Rect& r, const char* face)
        : Widget(r), TextEntry(r, face, sizeof(TextFont::face) - 1, "The font face: type one the system has, or choose it with Fonts...")
    {
    }
    // Leaving the field applies the face just as Enter does, but with kFieldLeft so that Notify
    // does not resume canvas typing. The base class handles the focus first. Without a parent,
    // nothing is reported.
    void FocusLost() override
    {
        TextEntry::FocusLost();
        if (parent_)
            parent_->Notify(Id(), widgets::kEventEntered, kFieldLeft);
    }
};

}  // namespace

// Made by AddStampPage, and released in Clear and in the destructor, which both call
// ReleaseEffectBrowser before delete.
struct OptionBox::StampBrowser {
    EffectBrowser browser;
};

// The selection button's command decides first, whatever the tool is. Any tool not listed gets the
// None panel, which only shows a note.
OptionPanel PanelOfTool(int32_t tool, int command)
{
    if (command == paint::kCmdSelectionButton)
        return OptionPanel::Selection;
    switch (tool) {
    case paint::kToolBrush:
    case paint::kToolAirbrush:
    case paint::kToolPencil:
    case paint::kToolPaintTube:
    case paint::kToolMarker:
    case paint::kToolOilBrush:
    case paint::kToolBigBrush:
    case paint::kToolBigWet:
    case paint::kToolBigTransparent:
    case paint::kToolBigThick: return OptionPanel::Brush;
    case paint::kToolWatercolour: return OptionPanel::Watercolour;
    case paint::kToolBlur:
    case paint::kToolSharpen: return OptionPanel::BlurSharpen;
    case paint::kToolHighlighter:
    case paint::kToolDarkener: return OptionPanel::Exposure;
    case paint::kToolRedEye: return OptionPanel::RedEye;
    case paint::kToolClone: return OptionPanel::Clone;
    case paint::kToolEraser:
    case paint::kToolStylusEraser: return OptionPanel::Eraser;
    case paint::kToolBucket:
    case paint::kToolBucketAlt:
    case paint::kToolGradient:
    case paint::kToolRainbowRound:
    case paint::kToolRainbowGradient: return OptionPanel::Fill;
    case paint::kToolSelectRect:
    case paint::kToolSelectEllipse:
    case paint::kToolSelectMagic:
    case paint::kToolLasso: return OptionPanel::Selection;
    case paint::kToolMoveLayer: return OptionPanel::MoveLayer;
    case paint::kToolStamp: return OptionPanel::Stamp;
    case paint::kToolText: return OptionPanel::Text;
    case paint::kToolEyedropper: return OptionPanel::Eyedropper;
    case paint::kToolHand:
    case paint::kToolHandAlt: return OptionPanel::Hand;
    case paint::kToolZoomIn:
    case paint::kToolZoomOut: return OptionPanel::Zoom;
    }
    return OptionPanel::None;
}

// Sends the font to the tutorial hooks as three records, in order: face, style, size.
void RecordTextFont(const TextFont& font)
{
    g_tutorialHooks.fontFace(font.face);
    g_tutorialHooks.fontStyle(font.bold, font.italic);
    g_tutorialHooks.fontSize(font.size);
}

// homeTop_ and placedTop_ both start at the saved top, so the first KeepOnScreen does not count as
// a drag.
OptionBox::OptionBox(const BoxState& state)
    : Widget(Frame(state, kWidth, 120)), ToolBox(kOptionToolsPlace, state, kWidth, 120, "Options"), homeTop_(state.origin.y), placedTop_(state.origin.y)
{
    Build();
}

// homeTop_ is where the box belongs, and placedTop_ is where it was last put. A top that differs
// from placedTop_ means the box was dragged, so that becomes the new home. The box is then raised
// just enough to fit the desk, never above 0. Example: desk 600, box 250, home 400 gives top 350,
// and a shorter panel later returns to 400.
void OptionBox::KeepOnScreen()
{
    if (rect_.top != placedTop_)
        homeTop_ = rect_.top;   // dragged since the last panel
    int32_t top = homeTop_;
    if (parent_) {
        const int32_t room = parent_->GetRect().Height();
        if (top + rect_.Height() > room)
            top = std::max<int32_t>(0, room - rect_.Height());
    }
    MoveTo({rect_.left, top});
    placedTop_ = top;
}

// While the box sits where KeepOnScreen put it, the saved place is the home top rather than the
// raised one. This keeps a tall panel from moving the saved place upward for good.
BoxState OptionBox::CurrentState()
{
    BoxState s = ToolBox::CurrentState();
    if (rect_.top == placedTop_)
        s.origin.y = homeTop_;   // raised for a tall panel only: the place stays the one it was given
    return s;
}

// The stamp browser is the one thing this box allocates outside its children, so it is released
// here.
OptionBox::~OptionBox()
{
    if (stamps_) {
        ReleaseEffectBrowser(&stamps_->browser);
        delete stamps_;
    }
}

// Every control goes through here so that Clear, Control and ShowPage can find it. A negative page
// shows the control on every page. A control for a page other than the current one starts hidden.
widgets::Widget* OptionBox::Add(widgets::Widget* w, int id, int page)
{
    w->SetId(id);
    AddChild(w);
    items_.push_back({w, id, page});
    if (page >= 0 && page != page_)
        w->SetShown(false);
    return w;
}

// Returns the first match. Ids shared by several controls, such as kOptNote and 0, find only the
// first of them.
widgets::Widget* OptionBox::Control(int id)
{
    for (const Item& item : items_)
        if (item.id == id)
            return item.widget;
    return nullptr;
}

// Finds an image button by the command it sends, since buttons are added with id 0.
widgets::ImageButton* OptionBox::ButtonOf(int command)
{
    for (const Item& item : items_)
        if (auto* b = dynamic_cast<widgets::ImageButton*>(item.widget); b && b->CommandCode() == command)
            return b;
    return nullptr;
}

// Destroys only the widgets recorded in items_, with the paper and pattern lists and the stamp
// browser. stampFiles_ is cleared by Build instead.
void OptionBox::Clear()
{
    for (const Item& item : items_)
        DestroyChild(item.widget);
    items_.clear();
    paperNames_.clear();
    patternPaths_.clear();
    if (stamps_) {
        ReleaseEffectBrowser(&stamps_->browser);
        delete stamps_;
        stamps_ = nullptr;
    }
}

// The slider starts at its minimum, and Sync sets the real value after the panel is built. The
// next row starts kRowGap below it.
int32_t OptionBox::AddSlider(int32_t y, int id, const char* label, int minimum, int maximum, int page)
{
    Add(new widgets::Slider({kMargin, y, kMargin + kInner, y + kSliderHeight}, false, label, minimum, maximum, minimum),
        id, page);
    return y + kSliderHeight + kRowGap;
}

namespace {

// Check boxes and radio buttons may reach into the right margin, which nothing else there uses; a
// label too long for that width still takes two lines.
constexpr int32_t kToggleRight = kWidth - 2;
// A label wider than the 192 pixels from the margin to kToggleRight takes two lines, 2 × 20 − 4 =
// 36 pixels instead of 20.
int32_t ToggleHeight(const char* label)
{
    return widgets::ToggleButton::WidthFor(label) > kToggleRight - kMargin ? 2 * kCheckHeight - 4 : kCheckHeight;
}

}  // namespace

// Advances by the box's own height, which may be two lines.
int32_t OptionBox::AddCheck(int32_t y, int id, const char* label, int page)
{
    const int32_t h = ToggleHeight(label);
    Add(new widgets::CheckBox({kMargin, y, kToggleRight, y + h}, label, false), id, page);
    return y + h;
}

// The group number ties radio buttons together, so only one of a group is checked.
int32_t OptionBox::AddRadio(int32_t y, int id, const char* label, int group, int page)
{
    const int32_t h = ToggleHeight(label);
    Add(new widgets::RadioButton({kMargin, y, kToggleRight, y + h}, label, group, false), id, page);
    return y + h;
}

// Buttons are size + 4 apart unless count of them would then overflow kInner. Six 24-pixel buttons
// get min(28, 31) = 28; four 30-pixel ones get min(34, 47) = 34. Each skin name gives "<name>.img"
// for up and "<name>d.img" for down.
int32_t OptionBox::AddButtons(int32_t y, const char* const* skins, const int* commands, const char* const* hints,
                              int count, int32_t size, int page)
{
    const int32_t pitch = std::min<int32_t>(size + 4, kInner / count);
    for (int i = 0; i < count; ++i) {
        const std::string skin = skins[i];
        auto* b = new widgets::ImageButton({kMargin + i * pitch, y, kMargin + i * pitch + size, y + size},
                                           (skin + ".img").c_str(), (skin + "d.img").c_str(), nullptr, nullptr,
                                           commands[i], hints[i]);
        Add(b, 0, page);
    }
    return y + size + 6;
}

// The label is made 20 tall only to measure the text, then resized to the height it needs plus 2.
int32_t OptionBox::AddNote(int32_t y, const char* text, int page)
{
    auto* note = new widgets::TextLabel({kMargin, y, kMargin + kInner, y + 20}, text, 0x3A4250, 15);
    const int32_t h = note->NeededHeight() + 2;
    note->SetRect({kMargin, y, kMargin + kInner, y + h});
    Add(note, kOptNote, page);
    return y + h + 4;
}

// The group depends on both the tool and the current input medium. With no switches, nothing is
// added, not even the heading. Boxes go two to a row, and column counts only the boxes placed.
// Three boxes put Size and the strength on one row and Colour on the next; the odd count adds that
// last row's height.
int32_t OptionBox::AddPressure(int32_t y, int page)
{
    const int group = paint::SwitchGroupOf(tool_, paint::g_input.medium);
    const SwitchCommands c = SwitchCommandsOf(group);
    // the oil brush, the big thick brush and the watercolour brushes have no size switch
    const bool sizeSwitch = c.size && tool_ != paint::kToolOilBrush && tool_ != paint::kToolBigThick && tool_ != paint::kToolBigWet;
    if (!sizeSwitch && !c.opacity && !c.colour)
        return y;
    Add(new widgets::TextLabel({kMargin, y, kMargin + kInner, y + 18}, "Stylus pressure sets:", 0x3A4250, 15),
        kOptNote, page);
    y += 19;
    const char* strength = StrengthName(tool_);
    struct {
        bool there;
        int id;
        const char* label;
    } boxes[3] = {{sizeSwitch, kOptPressSize, "Size"},
                  {c.opacity != 0, kOptPressOpacity, tool_ == paint::kToolWatercolour ? "Wetness" : strength},
                  {c.colour != 0, kOptPressColour, "Colour"}};
    int column = 0;
    for (const auto& b : boxes) {
        if (!b.there)
            continue;
        const int32_t x = kMargin + (column % 2) * (kInner / 2);
        Add(new widgets::CheckBox({x, y, x + kInner / 2, y + kCheckHeight}, b.label, false), b.id, page);
        if (++column % 2 == 0)
            y += kCheckHeight;
    }
    return y + (column % 2 ? kCheckHeight : 0) + 2;
}

// A tab left out leaves no gap, so without paper the Pattern tab sits second. ShowPage latches a
// tab by id − kOptTabBrush, so a tab's page follows its id, not its place in the row.
int32_t OptionBox::AddTabs(int32_t y, bool paper, bool pattern)
{
    struct Tab {
        int id, command;
        const char* caption;
        const char* hint;
    } tabs[3] = {{kOptTabBrush, kCmdTabBrush, "Brush", "Size, opacity and the shape of the dab"},
                 {kOptTabPaper, kCmdTabPaper, "Paper", "The paper the brush paints on"},
                 {kOptTabPattern, kCmdTabPattern, "Pattern", "Choose the pattern or the pure color you want to paint with."}};
    int32_t x = kMargin;
    for (const Tab& t : tabs) {
        if ((t.id == kOptTabPaper && !paper) || (t.id == kOptTabPattern && !pattern))
            continue;
        auto* tab = new widgets::ImageButton({x, y, x + 58, y + 20}, "tab.img", "tabd.img", nullptr, t.caption, t.command, t.hint);
        tab->SetCaptionFont(14, false);
        Add(tab, t.id);
        x += 61;
    }
    return y + 26;
}

// Cell 0 means no paper, and cell i is paperNames_[i − 1]; Sync and Notify both rely on this
// mapping. The grid is made 10 tall, filled, then resized to the height its cells need.
int32_t OptionBox::AddPaperPage(int32_t y)
{
    auto* grid = new widgets::ThumbnailGrid({kMargin, y, kMargin + kInner, y + 10}, kThumbCell);
    grid->Add(nullptr, "No paper: the brush paints evenly", "none");
    paperNames_ = platform::ListFiles(Folder("paper").c_str(), "paper*.dat");
    std::sort(paperNames_.begin(), paperNames_.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;   // paper2 before paper10
    });
    for (const std::string& name : paperNames_)
        grid->Add(Thumbnail(Folder("paper") + "\\" + name, kThumbCell - 6), name.c_str());
    grid->SetRect({kMargin, y, kMargin + kInner, y + grid->NeededHeight()});
    Add(grid, kOptPaperGrid, 1);
    return y + grid->NeededHeight() + 6;
}

// Cell 0 is the pure colour, and cell i loads patternPaths_[i − 1]. The swatch shows the
// foreground colour as it was when the panel was built.
int32_t OptionBox::AddPatternPage(int32_t y)
{
    y = AddNote(y, "Choose the pattern or the pure color you want to paint with.", 2);
    auto* grid = new widgets::ThumbnailGrid({kMargin, y, kMargin + kInner, y + 10}, kThumbCell);
    grid->Add(Swatch(paint::ForegroundColour(), kThumbCell - 10), "The pure colour: the foreground colour", nullptr);
    for (const std::string& name : platform::ListFiles(Folder("pattern").c_str(), "*.pcy")) {
        patternPaths_.push_back(Folder("pattern") + "\\" + name);
        grid->Add(Thumbnail(patternPaths_.back(), kThumbCell - 6), name.c_str());
    }
    grid->SetRect({kMargin, y, kMargin + kInner, y + grid->NeededHeight()});
    Add(grid, kOptPatternGrid, 2);
    return y + grid->NeededHeight() + 6;
}

// The rebuilt grid replaces the old one in items_ before the old one is destroyed, so Control
// keeps finding kOptStampGrid. The page ends at the first empty slot. Each name shown is the part
// after the last backslash.
void OptionBox::ShowStampPage()
{
    auto* grid = dynamic_cast<widgets::ThumbnailGrid*>(Control(kOptStampGrid));
    if (!grid || !stamps_)
        return;
    // the grid is rebuilt for the page; its pictures are copies of the browser's thumbnails
    const widgets::Rect r = grid->GetRect();
    auto* fresh = new widgets::ThumbnailGrid(r, kThumbCell);
    for (int i = 0; i < stamps_->browser.slotCount; ++i) {
        const EffectPageSlot& slot = stamps_->browser.slots[i];
        if (slot.path.empty())
            break;
        Bitmap* thumb = slot.thumbnail ? BlockOrgStretch(slot.thumbnail, {kThumbCell - 4, kThumbCell - 4}) : nullptr;
        const size_t cut = slot.path.find_last_of('\\');
        fresh->Add(thumb, (cut == std::string::npos ? slot.path : slot.path.substr(cut + 1)).c_str());
    }
    for (Item& item : items_)
        if (item.widget == grid)
            item.widget = fresh;
    DestroyChild(grid);
    fresh->SetId(kOptStampGrid);
    AddChild(fresh);
}

// The browser holds eight slots per page. Build clears stampFiles_ first, so the list does not
// grow on each rebuild. The grid first added is two cells tall plus 3 and starts empty;
// ShowStampPage then swaps in one filled with the current page. The paging buttons and their label
// sit in the row below.
int32_t OptionBox::AddStampPage(int32_t y)
{
    stamps_ = new StampBrowser;
    stamps_->browser.slotCount = 8;
    for (const std::string& name : platform::ListFiles(Folder("magic").c_str(), "*.mgc"))
        stampFiles_.push_back(Folder("magic") + "\\" + name);
    ShowEffectPage(&stamps_->browser, stampFiles_, stamps_->browser.first);
    const int32_t h = 2 * kThumbCell + 3;
    Add(new widgets::ThumbnailGrid({kMargin, y, kMargin + kInner, y + h}, kThumbCell), kOptStampGrid);
    ShowStampPage();
    y += h + 6;
    Add(new widgets::ImageButton({kMargin, y, kMargin + 14, y + 14}, "leftu.img", "leftd.img", nullptr, nullptr,
                                 kCmdStampPrevious, "The pictures before"),
        0);
    Add(new widgets::ImageButton({kMargin + kInner - 14, y, kMargin + kInner, y + 14}, "rightu.img", "rightd.img",
                                 nullptr, nullptr, kCmdStampNext, "The pictures after"),
        0);
    Add(new widgets::TextLabel({kMargin + 22, y - 1, kMargin + kInner - 22, y + 15}, "More pictures", 0x3A4250, 14, true), kOptNote);
    return y + 22;
}

// Starts just below the title bar. For the brush panel, the paper and pattern pages start at the
// same top as the first slider, on top of the brush page's controls, since only one page shows at
// a time. The pencil gets no paper page, and only the tools listed get a pattern page.
void OptionBox::Build()
{
    Clear();
    stampFiles_.clear();
    int32_t y = widgets::kTitleBarHeight + 6;
    switch (panel_) {
    case OptionPanel::Brush: {
        const bool paper = tool_ != paint::kToolPencil;
        const bool pattern = tool_ == paint::kToolBrush || tool_ == paint::kToolAirbrush || tool_ == paint::kToolPencil ||
                             tool_ == paint::kToolMarker || tool_ == paint::kToolPaintTube || tool_ == paint::kToolBigThick;
        y = AddTabs(y, paper, pattern);
        // The paper and pattern pages are laid out from here, level with the brush page's first
        // slider.
        const int32_t top = y;
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddSlider(y, kOptOpacity, StrengthName(tool_), 0, 100);
        y = AddSlider(y, kOptBlur, "Blur", 0, 100);
        y = AddSlider(y, kOptRoundness, "Roundness", 5, 100);
        y = AddSlider(y, kOptAngle, "Angle", 0, 180);
        y = AddSlider(y, kOptStep, "Step", 5, 200);
        static const char* const kShapeSkins[6] = {"shfree", "shline", "shrect", "shellipse", "shstar", "shtri"};
        static const int kShapeCommands[6] = {paint::kCmdShapeFree, paint::kCmdShapeLine, paint::kCmdShapeRectangle,
                                              paint::kCmdShapeEllipse, paint::kCmdShapeStar, paint::kCmdShapeTriangle};
        static const char* const kShapeHints[6] = {"Free hand", "Straight line", "Rectangle", "Ellipse", "Star", "Triangle"};
        // Shape buttons 24 pixels square, latched by Sync to the shape in use.
        y = AddButtons(y + 2, kShapeSkins, kShapeCommands, kShapeHints, 6, 24);
        if (tool_ == paint::kToolBigWet) {
            y = AddSlider(y, kOptFingerPower, "Finger power", 0, 100);
            y = AddRadio(y, kOptFingerPainting, "Finger painting.", kGroupColourLoad);
            y = AddRadio(y, kOptWithColour, "With color", kGroupColourLoad);
        }
        y = AddPressure(y, 0);
        // each page is as tall as what it holds: the paper's few thumbnails leave no empty box below
        pageBottom_[0] = pageBottom_[1] = pageBottom_[2] = y;
        if (paper)
            pageBottom_[1] = AddPaperPage(top);
        if (pattern)
            pageBottom_[2] = AddPatternPage(top);
        break;
    }
    case OptionPanel::Watercolour:
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddSlider(y, kOptOpacity, StrengthName(tool_), 0, 100);
        y = AddSlider(y, kOptFingerPower, "Finger power", 0, 100);
        y = AddRadio(y, kOptFingerPainting, "Finger painting.", kGroupColourLoad);
        y = AddRadio(y, kOptWithColour, "With color", kGroupColourLoad);
        y = AddPressure(y + 4);
        break;
    case OptionPanel::BlurSharpen:
    case OptionPanel::Exposure:
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddSlider(y, kOptOpacity, StrengthName(tool_), 0, 100);
        y = AddSlider(y, kOptBlur, "Blur", 0, 100);
        y = AddPressure(y + 2);
        break;
    case OptionPanel::RedEye:
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddSlider(y, kOptOpacity, StrengthName(tool_), 0, 100);
        y = AddSlider(y, kOptHueTolerance, "Hue Tolerance", 0, 180);
        y = AddSlider(y, kOptRedTolerance, "Tolerance:", 0, 100);
        y = AddPressure(y + 2);
        y = AddNote(y, "Choose the red of the eye as the foreground colour, then paint over the eye.");
        break;
    case OptionPanel::Clone:
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddSlider(y, kOptOpacity, StrengthName(tool_), 0, 100);
        y = AddSlider(y, kOptBlur, "Blur", 0, 100);
        y = AddCheck(y + 2, kOptCloneLock, "Only clone source layer");
        y = AddPressure(y + 2);
        y = AddNote(y, "Ctrl+click where the copy is taken from, then paint.");
        break;
    case OptionPanel::Eraser:
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddSlider(y, kOptOpacity, StrengthName(tool_), 0, 100);
        y = AddSlider(y, kOptBlur, "Blur", 0, 100);
        y = AddRadio(y + 2, kOptEraseTransparent, "Erase to Transparency", kGroupErase);
        y = AddRadio(y, kOptEraseBack, "Erase to Back Color", kGroupErase);
        y = AddPressure(y + 4);
        break;
    case OptionPanel::Fill: {
        static const char* const kSkins[4] = {"hfill", "lfill", "rlfill", "rfill"};
        static const int kCommands[4] = {50017, 50018, 50019, 50020};
        static const char* const kHints[4] = {"Fill with the foreground colour",
                                              "Gradient from the foreground to the background colour",
                                              "Rainbow along the line", "Rainbow rings"};
        y = AddButtons(y, kSkins, kCommands, kHints, 4, 30);
        y = AddSlider(y, kOptTolerance, "Tolerance", 0, 255);
        // Safe to use without a check right after AddSlider, which just recorded this id.
        Control(kOptTolerance)->SetHint("Color tolerance.");
        y = AddNote(y, "Click to fill; drag to lay a gradient.");
        break;
    }
    case OptionPanel::Selection: {
        static const char* const kSkins[4] = {"selrect", "selellipse", "selmagic", "sellasso"};
        static const int kCommands[4] = {40027, 40028, 40025, 40029};
        static const char* const kHints[4] = {"Rectangle", "Ellipse", "Magic: by colour", "Lasso"};
        y = AddButtons(y, kSkins, kCommands, kHints, 4, 30);
        y = AddRadio(y, kOptReplace, "New selection", kGroupCombine);
        y = AddRadio(y, kOptAdd, "Add to it", kGroupCombine);
        y = AddRadio(y, kOptSubtract, "Take away from it", kGroupCombine);
        y = AddCheck(y + 4, kOptAntialias, "Antialiasing");
        y = AddSlider(y + 4, kOptTolerance, "Tolerance", 0, 255);
        Control(kOptTolerance)->SetHint("Color tolerance of the magic selection.");
        // what is done with a selection sits beside the tools that make it (also in the Edit menu)
        static const char* const kEditSkins[3] = {"cutsel", "copysel", "pstsel"};
        static const int kEditCommands[3] = {kCmdCut, kCmdCopy, kCmdPaste};
        static const char* const kEditHints[3] = {"Cut", "Copy", "Paste"};
        y = AddButtons(y + 2, kEditSkins, kEditCommands, kEditHints, 3, 30);
        break;
    }
    case OptionPanel::MoveLayer:
        y = AddCheck(y, kOptAutoLayer, "Auto select layer");
        y = AddNote(y + 2, "Drag to move the layer; with the box ticked, the layer under the pointer is taken.");
        break;
    case OptionPanel::Stamp:
        y = AddSlider(y, kOptSize, "Size", 1, 32);
        y = AddStampPage(y);
        break;
    case OptionPanel::Text: {
        // the text tool's own font: the Text Font dialog edits the same one
        const TextFont& font = CurrentTextFont();
        Add(new widgets::TextLabel({kMargin, y + 2, kMargin + 40, y + 20}, "Font", 0x202428, 15), kOptNote);
        // A face field applies the face only at Enter or on losing focus, through kEventEntered.
        Add(new FaceField({kMargin + 42, y, kMargin + kInner, y + 22}, font.face), kOptFontFace);
        y += 28;
        Add(new widgets::TextLabel({kMargin, y + 2, kMargin + 40, y + 20}, "Size", 0x202428, 15), kOptNote);
        // Held to kFontSizeMin..kFontSizeMax, and reports through kEventNumber, which Notify
        // handles apart from kEventChanged.
        Add(new widgets::NumberEntry({kMargin + 42, y, kMargin + 90, y + 22}, kFontSizeMin, kFontSizeMax, font.size,
                                     "The size of the letters in points"),
            kOptFontSize);
        y += 28;
        y = AddCheck(y, kOptBold, "Bold");
        y = AddCheck(y, kOptItalic, "Italic");
        y = AddCheck(y, kOptUnderline, "Underline");
        Add(new widgets::ImageButton({kMargin, y + 4, kMargin + 88, y + 32}, "msgno.img", "msgnod.img", nullptr,
                                     "Fonts...", kCmdTextFont, "Every face the system has, with a sample"),
            kOptFontDialog);
        y = AddNote(y + 38, "Click on the picture where the text begins, then type.");
        break;
    }
    case OptionPanel::Eyedropper:
        y = AddNote(y, "Click on the picture to take the foreground colour; right-click takes the background colour.");
        break;
    case OptionPanel::Hand:
        y = AddNote(y, "Drag to move the picture in its window. Space held does the same with any tool.");
        break;
    case OptionPanel::Zoom:
        y = AddNote(y, "Click to zoom in on a point; hold Alt and click to zoom out.");
        break;
    case OptionPanel::None:
        y = AddNote(y, "Choose a tool in the tool box.");
        break;
    }
    // Other panels have a single page, so all three bottoms match and FitPage gives the same
    // height whatever page_ is.
    if (panel_ != OptionPanel::Brush)
        pageBottom_[0] = pageBottom_[1] = pageBottom_[2] = y;
    // The box is sized before Sync; Sync then shows the same page, which causes no further resize.
    FitPage();
    SetTitle(panel_ == OptionPanel::None ? "Options" : ToolTitle(command_).c_str());
    Sync();
}

// When nothing has changed, only the values are refreshed, so the box keeps its controls and its
// page. A real change returns to page 0, the brush page, before the rebuild.
void OptionBox::Open(int32_t tool, int command)
{
    const OptionPanel panel = PanelOfTool(tool, command);
    const int group = paint::SwitchGroupOf(tool, paint::g_input.medium);
    // a new tool with the same panel still rebuilds: its switches, names and pages differ
    if (panel == panel_ && tool == tool_ && command == command_ && group == paint::SwitchGroupOf(tool_, paint::g_input.medium)) {
        Sync();
        return;
    }
    panel_ = panel;
    tool_ = tool;
    command_ = command;
    page_ = 0;
    Build();
}

// The box is 4 pixels taller than the bottom of the page shown. KeepOnScreen then refits it to the
// desk.
void OptionBox::FitPage()
{
    Resize(kWidth, pageBottom_[page_] + 4);
    KeepOnScreen();
}

// The box is resized only when the page actually changes. Controls with no page stay as they are,
// and exactly one tab is latched.
void OptionBox::ShowPage(int page)
{
    const bool turned = page != page_;
    page_ = page;
    if (turned)
        FitPage();
    for (const Item& item : items_)
        if (item.page >= 0)
            item.widget->SetShown(item.page == page);
    for (int id : {kOptTabBrush, kOptTabPaper, kOptTabPattern})
        if (auto* tab = dynamic_cast<widgets::ImageButton*>(Control(id)))
            tab->SetLatched(id - kOptTabBrush == page);
}

// A missing control or a different widget type is ignored, so Sync can set every id whatever panel
// is built.
void OptionBox::SyncSlider(int id, int value)
{
    if (auto* s = dynamic_cast<widgets::Slider*>(Control(id)))
        s->ShowValue(value);
}

// Both check boxes and radio buttons are toggle buttons, so one helper serves both.
void OptionBox::SyncCheck(int id, bool on)
{
    if (auto* t = dynamic_cast<widgets::ToggleButton*>(Control(id)))
        t->SetChecked(on);
}

// Reads every setting from the engine and pushes it into the controls on the panel. Engine angles
// are radians folded into 0..180 degrees: −0.5236 rad gives −30, which becomes 150. Red-eye
// tolerance is stored ten times the slider's value, so 350 shows as 35.
void OptionBox::Sync()
{
    SyncSlider(kOptSize, static_cast<int>(std::lround(paint::ToolSize())));
    SyncSlider(kOptOpacity, PercentOf255(paint::g_options.opacity));
    SyncSlider(kOptBlur, Percent(paint::g_options.shape.blur));
    SyncSlider(kOptRoundness, Percent(paint::g_options.shape.roundness));
    double angle = std::fmod(paint::g_options.shape.angle * 180.0 / kPi, 180.0);
    if (angle < 0)
        angle += 180.0;
    SyncSlider(kOptAngle, static_cast<int>(std::lround(angle)));
    SyncSlider(kOptStep, Percent(paint::g_options.shape.step));
    SyncSlider(kOptFingerPower, PercentOf255(paint::g_toolSettings.fingerPower));
    SyncSlider(kOptHueTolerance, paint::g_redEye.hueTolerance);
    SyncSlider(kOptRedTolerance, static_cast<int>(std::lround(paint::g_redEye.tolerance / 10.0)));
    SyncSlider(kOptTolerance, Tolerance());
    const paint::PressureSwitches s = paint::EffectiveSwitches(tool_, paint::g_input.medium);
    SyncCheck(kOptPressSize, s.size != 0);
    SyncCheck(kOptPressOpacity, s.opacity != 0);
    SyncCheck(kOptPressColour, s.colour != 0);
    SyncCheck(kOptCloneLock, paint::g_toolSettings.cloneLockOnLayer != 0);
    SyncCheck(kOptAutoLayer, paint::g_toolSettings.autoLayerPick != 0);
    SyncCheck(kOptEraseTransparent, paint::g_toolSettings.eraseToTransparency != 0);
    // The two erase radios mirror one flag, so exactly one is checked.
    SyncCheck(kOptEraseBack, paint::g_toolSettings.eraseToTransparency == 0);
    SyncCheck(kOptFingerPainting, paint::g_toolSettings.colourLoad == 0);
    SyncCheck(kOptWithColour, paint::g_toolSettings.colourLoad != 0);
    SyncCheck(kOptAntialias, SelectionAntialias());
    SyncCheck(kOptReplace, SelectionCombineMode() == 0);
    SyncCheck(kOptAdd, SelectionCombineMode() == 1);
    SyncCheck(kOptSubtract, SelectionCombineMode() == 2);
    if (panel_ == OptionPanel::Text) {
        const TextFont& font = CurrentTextFont();
        SyncCheck(kOptBold, font.bold != 0);
        SyncCheck(kOptItalic, font.italic != 0);
        SyncCheck(kOptUnderline, font.underline != 0);
        // a field being typed in keeps what is typed
        if (auto* face = dynamic_cast<widgets::TextEntry*>(Control(kOptFontFace)); face && !face->Focused() &&
                                                                                   face->Text() != font.face)
            face->SetText(font.face);
        if (auto* size = dynamic_cast<widgets::NumberEntry*>(Control(kOptFontSize)))
            size->SetValue(font.size);
    }
    // buttons of modes and kinds: the one in force stays pressed
    for (int c = paint::kCmdShapeFree; c <= paint::kCmdShapeTriangle; ++c)
        if (auto* b = ButtonOf(c))
            b->SetLatched(c == paint::g_input.shapeCommand);
    // the fill in use is the tool in use (the bucket's own button and 50017 both choose 206)
    for (int k = 0; k < kFillKindCount; ++k)
        if (auto* b = ButtonOf(kFirstFillCommand + k))
            b->SetLatched(FillKindTool(k) == (tool_ == paint::kToolBucketAlt ? paint::kToolBucket : tool_));
    // The selection buttons latch to the command last chosen, not to the tool.
    for (int c : {40025, 40027, 40028, 40029})
        if (auto* b = ButtonOf(c))
            b->SetLatched(c == paint::g_input.activeCommand);
    // The grid shows 0 when paper is off or the name matches no listed file, and otherwise the
    // file's index plus 1.
    if (auto* grid = dynamic_cast<widgets::ThumbnailGrid*>(Control(kOptPaperGrid))) {
        int chosen = 0;
        if (paint::PaperOn() && paint::PaperName())
            for (size_t i = 0; i < paperNames_.size(); ++i)
                if (paperNames_[i] == paint::PaperName())
                    chosen = static_cast<int>(i) + 1;
        grid->SetSelected(chosen);
    }
    // The remembered cell counts only while the engine has a pattern; otherwise the pure-colour
    // cell is shown.
    if (auto* grid = dynamic_cast<widgets::ThumbnailGrid*>(Control(kOptPatternGrid)))
        grid->SetSelected(paint::Pattern() ? patternChosen_ : 0);
    // Reapplies each page's visibility and the tab latches after a rebuild.
    ShowPage(page_);
}

// The tabs and stamp paging are this box's own; every other command goes to the tool box.
int OptionBox::Command(int code, int param)
{
    switch (code) {
    case kCmdTabBrush: ShowPage(0); return 1;
    case kCmdTabPaper: ShowPage(1); return 1;
    case kCmdTabPattern: ShowPage(2); return 1;
    case kCmdStampPrevious:
    case kCmdStampNext:
        if (stamps_) {
            if (code == kCmdStampPrevious)
                PreviousEffectPage(&stamps_->browser, stampFiles_);
            else
                NextEffectPage(&stamps_->browser, stampFiles_);
            ShowStampPage();
        }
        return 1;
    }
    return ToolBox::Command(code, param);
}

// Slots outside the page, or without a strip, are ignored. The stamp takes the strip's frames and
// is scaled to the current tool size. If the stamp tool is not already current, it is chosen with
// its command.
void OptionBox::ChooseStamp(int slot)
{
    if (!stamps_ || slot < 0 || slot >= stamps_->browser.slotCount)
        return;
    const EffectPageSlot& s = stamps_->browser.slots[slot];
    if (!s.strip)
        return;
    paint::SetStampPicture(s.strip, EffectFrameCount(s.strip));
    paint::ScaleStamp(paint::ToolSize());
    if (paint::CurrentTool() != paint::kToolStamp)
        widgets::SendCommand(paint::kCmdStamp);
}

// The switch commands are looked up for the current tool and medium before the event is handled,
// for the pressure boxes below.
int OptionBox::Notify(int id, int event, int value)
{
    const SwitchCommands switches = SwitchCommandsOf(paint::SwitchGroupOf(tool_, paint::g_input.medium));
    if (event == widgets::kEventChanged) {
        switch (id) {
        case kOptSize:
            paint::SetToolSize(value);
            if (panel_ == OptionPanel::Stamp)
                paint::ScaleStamp(value);
            CurrentBrushChanged();
            return 1;
        // Slider percent becomes 0..255: 50 sets 128.
        case kOptOpacity: paint::SetToolOpacity(From255Percent(value)); CurrentBrushChanged(); return 1;
        // Blur, roundness and step are shares: slider 40 sets 0.40.
        case kOptBlur: paint::SetToolBlur(value / 100.0); CurrentBrushChanged(); return 1;
        case kOptRoundness: paint::SetToolRoundness(value / 100.0); CurrentBrushChanged(); return 1;
        // Passed as the slider's whole degrees.
        case kOptAngle: paint::SetToolAngle(value); CurrentBrushChanged(); return 1;
        case kOptStep: paint::SetToolStep(value / 100.0); CurrentBrushChanged(); return 1;
        // Stored as 0..255. The tutorial records it paired with the colour-load setting.
        case kOptFingerPower:
            paint::g_toolSettings.fingerPower = From255Percent(value);
            g_tutorialHooks.toolOptionPair(static_cast<uint32_t>(paint::g_toolSettings.colourLoad),
                                           static_cast<uint32_t>(paint::g_toolSettings.fingerPower));
            return 1;
        case kOptHueTolerance: paint::g_redEye.hueTolerance = value; return 1;
        // Multiplied back by ten, matching the division in Sync.
        case kOptRedTolerance: paint::g_redEye.tolerance = value * 10; return 1;
        case kOptTolerance: SetTolerance(value); return 1;
        // the switches are the engine's: their commands flip them, as the tool box's buttons do
        case kOptPressSize: widgets::SendCommand(switches.size); return 1;
        case kOptPressOpacity: widgets::SendCommand(switches.opacity); return 1;
        case kOptPressColour: widgets::SendCommand(switches.colour); return 1;
        case kOptCloneLock: widgets::SendCommand(paint::kCmdCloneLockOnLayer); return 1;
        case kOptAutoLayer: widgets::SendCommand(paint::kCmdAutoLayerPick); return 1;
        case kOptEraseTransparent: widgets::SendCommand(paint::kCmdEraseToTransparency); return 1;
        case kOptEraseBack: widgets::SendCommand(paint::kCmdEraseToBackColour); return 1;
        // Either radio reports a change. The command flips colour loading, so it is sent only when
        // the radio chosen differs from the engine's state; a second flip would undo the choice.
        case kOptFingerPainting:
        case kOptWithColour:
            if ((id == kOptWithColour) != (paint::g_toolSettings.colourLoad != 0)) {
                widgets::SendCommand(paint::kCmdColourLoad);
                g_tutorialHooks.toolOptionPair(static_cast<uint32_t>(id == kOptWithColour),
                                               static_cast<uint32_t>(paint::g_toolSettings.fingerPower));
            }
            return 1;
        case kOptAntialias: SetSelectionAntialias(value != 0); return 1;
        case kOptReplace: SetSelectionCombineMode(0); return 1;
        case kOptAdd: SetSelectionCombineMode(1); return 1;
        case kOptSubtract: SetSelectionCombineMode(2); return 1;
        // Cell 0, or any index past the list, turns paper off with null. Cell i chooses
        // paperNames_[i − 1].
        case kOptPaperGrid:
            paint::ChoosePaper(value <= 0 || value > static_cast<int>(paperNames_.size()) ? nullptr
                                                                                          : paperNames_[value - 1].c_str());
            return 1;
        // The loaded picture is deleted as soon as SetPattern returns. patternChosen_ keeps only
        // the cell for Sync: 0 for the pure colour or for a file that could not be read.
        case kOptPatternGrid: {
            Bitmap* picture = value > 0 && value <= static_cast<int>(patternPaths_.size())
                                  ? PT_GetBITMAPFile(patternPaths_[value - 1].c_str())
                                  : nullptr;
            paint::SetPattern(picture);
            patternChosen_ = picture ? value : 0;
            DeletePic(picture);
            return 1;
        }
        case kOptStampGrid: ChooseStamp(value); return 1;
        // the text tool takes the font: it records the change and redraws a running insertion point
        case kOptBold:
        case kOptItalic:
        // The box that changed sets its own flag, and the other two keep the current font's
        // values.
        case kOptUnderline: {
            const TextFont& font = CurrentTextFont();
            const bool on = value != 0;
            SetTextStyle(id == kOptBold ? on : font.bold != 0, id == kOptItalic ? on : font.italic != 0,
                         id == kOptUnderline ? on : font.underline != 0);
            return 1;
        }
        case kOptFontFace:
            return 1;   // the typed face is taken whole, at Enter or when the field is left
        }
    }
    // A non-empty face that differs from the one in use is applied. The field then shows the face
    // in use, whatever was typed. Only Enter resumes typing on the canvas; losing focus does not.
    if (event == widgets::kEventEntered && id == kOptFontFace) {
        auto* face = dynamic_cast<widgets::TextEntry*>(Control(kOptFontFace));
        if (face && !face->Text().empty() && face->Text() != CurrentTextFont().face)
            SetTextFace(face->Text().c_str());
        // the field shows the face in use: the system's spelling, or the one standing in for a face it lacks
        if (face)
            face->SetText(CurrentTextFont().face);
        if (value != kFieldLeft)
            ResumeCanvasText();   // Enter: back to the text being typed, when there is one
        return 1;
    }
    // Typing resumes on the canvas only while the size field still has focus.
    if (event == widgets::kEventNumber && id == kOptFontSize) {
        SetTextSize(value);
        if (auto* size = dynamic_cast<widgets::TextEntry*>(Control(kOptFontSize)); size && size->Focused())
            ResumeCanvasText();
        return 1;
    }
    // Events this box does not handle go to the tool box.
    return ToolBox::Notify(id, event, value);
}

}  // namespace app
