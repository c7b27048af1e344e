/*
 * Edits the program's general options in a two-column dialog. Check boxes on the left and
 * display-mode radio buttons on the right change a private copy of the options. When the caller
 * supplies a wallpaper callback, arrows and buttons also pick the wallpaper file. Measure sizes
 * the columns from their texts, and NewPreferencesDialog centres a window of that size. Confirming
 * passes the copy to ConfirmPreferences, which copies the fields across, reports what changed and
 * saves; cancelling or closing reports false with no effects. The daily-tips switch and the chosen
 * wallpaper file are written at once, however the dialog ends.
 */
#include "app/preferences.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "widgets/dialog_frame.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/message_box.h"
#include "widgets/messages.h"
#include "widgets/text_fit.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"

namespace app {
namespace {

// Lengths are compared first, so a longer or shorter name fails without a scan; each byte goes
// through unsigned char because tolower of a negative char is undefined.
bool EqualsNoCase(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

PreferenceEffects ConfirmPreferences(GeneralOptions* options, const GeneralOptions& edited)
{
    PreferenceEffects e;
    // The flags compare old with edited values, so they must be taken before the assignments below
    // overwrite options; a change of light as well as of the paper method asks for the wallpaper
    // to be reloaded.
    e.soundChanged = options->sound != edited.sound;
    e.niceTextChanged = options->niceText != edited.niceText;
    e.reloadWallpaper = options->paperMethod != edited.paperMethod || options->light != edited.light;
    // dailyHint is not among the copied fields; the dialog writes it straight into the options and
    // the settings file.
    options->sound = edited.sound;
    options->paperMethod = edited.paperMethod;
    options->hint = edited.hint;
    options->cursor3d = edited.cursor3d;
    options->light = edited.light;
    options->niceText = edited.niceText;
    options->autoHide = edited.autoHide;
    // The nice-text prompt is shown before the options are saved.
    if (e.niceTextChanged)
        widgets::SkinnedMessageBox("Prompt", kNiceTextRestart, widgets::kBoxOk);
    SaveGeneralOptions(*options);
    return e;
}

// The order is the order the arrows cycle through, and NextWallpaperPattern's modulo 5 depends on
// there being exactly five entries.
const char* const kWallpaperPatterns[5] = {"backg.pcy", "800.pcy", "wave.pcy", "a-08.pcy", "a-09.pcy"};

// Only the file name after the last slash or backslash is matched, case-insensitively, and only
// the sign of step matters, with zero moving forward. Example: "x\BACKG.PCY" with step -1 gives at
// 0 and (0+4)%5 = 4, "a-09.pcy"; a name not in the list gives "a-09.pcy" for a negative step and
// "backg.pcy" otherwise, and a null path matches nothing.
const char* NextWallpaperPattern(const char* currentPath, int step)
{
    const std::string path = currentPath ? currentPath : "";
    const size_t cut = path.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    int at = -1;
    for (int i = 0; i < 5; ++i)
        if (EqualsNoCase(name, kWallpaperPatterns[i]))
            at = i;
    if (at < 0)
        return kWallpaperPatterns[step < 0 ? 4 : 0];
    return kWallpaperPatterns[(at + (step < 0 ? 4 : 1)) % 5];
}

namespace {

// The wallpaper buttons' commands; negative so that they never reach the program's dispatcher.
constexpr int kCmdPreviousPattern = -10;
constexpr int kCmdNextPattern = -11;
constexpr int kCmdBrowseWallpaper = -12;
constexpr int kCmdDefaultWallpaper = -13;

// A null path gives an empty name; otherwise the text after the last slash or backslash.
std::string FileNameOf(const char* path)
{
    const std::string p = path ? path : "";
    const size_t cut = p.find_last_of("\\/");
    return cut == std::string::npos ? p : p.substr(cut + 1);
}

// Control ids inside the dialog.
enum {
    kSound = 1,
    kHint,
    kCursor,
    kNiceText,
    kLight,
    kAutoHide,
    kDailyHint,
    kMozaic,
    kCentre,
    kStretch,
};
// The group number the three display-mode radio buttons share.
constexpr int kPaperGroup = 1;

struct Switch {
    int id;
    const char* label;
};
// Entry i pairs with values[i] in the dialog's constructor, so the two lists must keep the same
// order.
constexpr Switch kSwitches[] = {
    {kSound, "Sound Effect"},          {kHint, "Hint on/off."},
    {kCursor, "3D Cursor"},            {kNiceText, "Nice text"},
    {kLight, "Light Effect"},          {kAutoHide, "Autohide the window over brush"},
    {kDailyHint, "Show tips after startup."},
};
struct Mode {
    int id;
    const char* label;
    int method;
};
// Each id pairs with the paper method it selects; the constructor checks the one equal to the
// edited method, and Notify repeats the same mapping by hand.
constexpr Mode kModes[] = {{kMozaic, "Mozaic", kPaperTiled}, {kCentre, "Center", kPaperCentred},
                           {kStretch, "Stretch", kPaperStretched}};
constexpr const char* kModeTitle = "Display mode";
constexpr const char* kWallpaperTitle = "Wallpaper";
// Used both to measure the titles and to draw them, so the measured width matches what is shown.
constexpr int kTitleHeight = 15;

// The dialog's two columns, as wide as their texts need in the system's font (and never narrower
// than the wallpaper controls, which are 188 pixels wide).
struct Layout {
    int32_t leftWidth = 234;   // the switches
    int32_t right = 0;         // where the display mode and wallpaper column starts
    int32_t rightWidth = 188;
    int32_t width = 0, height = 274;
};

// Each column starts at its minimum width and grows to its widest label; right is a 16-pixel
// margin, the left column and a 20-pixel gap. Example: with no label wider than the minimums,
// right is 16+234+20 = 270 and width is 270+188+16 = 474.
Layout Measure()
{
    Layout l;
    for (const Switch& s : kSwitches)
        l.leftWidth = std::max(l.leftWidth, widgets::ToggleButton::WidthFor(s.label));
    for (const Mode& m : kModes)
        l.rightWidth = std::max(l.rightWidth, widgets::ToggleButton::WidthFor(m.label));
    for (const char* title : {kModeTitle, kWallpaperTitle})
        l.rightWidth = std::max(l.rightWidth, widgets::MeasureText("Arial", kTitleHeight, false, title));
    l.right = 16 + l.leftWidth + 20;
    l.width = l.right + l.rightWidth + 16;
    return l;
}

class PreferencesDialog : public widgets::ToolWindow {
public:
    // edited_ starts as a copy of *options; a null wallpaper gives a choice with no callbacks,
    // which hides the wallpaper controls.
    PreferencesDialog(const widgets::Rect& r, const Layout& l, GeneralOptions* options,
                      void (*done)(bool, const PreferenceEffects&), const WallpaperChoice* wallpaper)
        : Widget(r), ToolWindow(r, "Preferences"), options_(options), edited_(*options), done_(done),
          wallpaper_(wallpaper ? *wallpaper : WallpaperChoice{nullptr, nullptr})
    {
        // dailyHint points into the live options rather than the copy, matching Notify, which
        // writes that switch straight through.
        int* values[] = {&edited_.sound, &edited_.hint,  &edited_.cursor3d,    &edited_.niceText,
                         &edited_.light, &edited_.autoHide, &options_->dailyHint};
        // Rows are 24 pixels apart and 20 tall, so the seven switches end at 34 + 6×24 + 20 = 198,
        // inside the dialog's 274.
        int32_t y = 34;
        for (size_t i = 0; i < std::size(kSwitches); ++i) {
            auto* box = new widgets::CheckBox({16, y, 16 + l.leftWidth, y + 20}, kSwitches[i].label, *values[i] != 0);
            box->SetId(kSwitches[i].id);
            AddChild(box);
            y += 24;
        }
        const int32_t x = l.right, x2 = l.right + l.rightWidth;
        AddChild(new widgets::TextLabel({x, 34, x2, 52}, kModeTitle, 0x1F2A3A, kTitleHeight));
        y = 58;
        for (const Mode& m : kModes) {
            auto* radio = new widgets::RadioButton({x, y, x2, y + 20}, m.label, kPaperGroup,
                                                   edited_.paperMethod == m.method);
            radio->SetId(m.id);
            AddChild(radio);
            y += 24;
        }
        if (wallpaper_.changed) {
            // the arrows at the column's ends, the pattern's name centred between them; the buttons
            // below at either end
            AddChild(new widgets::TextLabel({x, 138, x2, 156}, kWallpaperTitle, 0x1F2A3A, kTitleHeight));
            AddChild(new widgets::ImageButton({x, 165, x + 14, 179}, "leftu.img", "leftd.img", nullptr, nullptr,
                                              kCmdPreviousPattern, "Previous pattern"));
            char path[kMaxPath];
            LoadWallpaperPath(path, sizeof path);
            // paperName_ is only created here, and ChooseWallpaper is only reached when changed is
            // set, so it is never null there.
            paperName_ = new widgets::TextLabel({x + 20, 162, x2 - 20, 182}, FileNameOf(path).c_str(), 0x1F2A3A, 15,
                                                true);
            AddChild(paperName_);
            AddChild(new widgets::ImageButton({x2 - 14, 165, x2, 179}, "rightu.img", "rightd.img", nullptr, nullptr,
                                              kCmdNextPattern, "Next pattern"));
            AddChild(new widgets::ImageButton({x, 190, x + 88, 218}, "msgno.img", "msgnod.img", nullptr, "Browse...",
                                              kCmdBrowseWallpaper));
            AddChild(new widgets::ImageButton({x2 - 88, 190, x2, 218}, "msgno.img", "msgnod.img", nullptr, "Default",
                                              kCmdDefaultWallpaper));
        }
        widgets::AddConfirmButtons(this, "Keep these settings", "Leave the settings as they were");
    }

    // Only change events are taken here, and every one returns 1, even for an id not listed; other
    // events go to the tool window.
    int Notify(int id, int event, int value) override
    {
        if (event != widgets::kEventChanged)
            return ToolWindow::Notify(id, event, value);
        switch (id) {
        case kSound: edited_.sound = value; break;
        case kHint: edited_.hint = value; break;
        case kCursor: edited_.cursor3d = value; break;
        case kNiceText: edited_.niceText = value; break;
        case kLight: edited_.light = value; break;
        case kAutoHide: edited_.autoHide = value; break;
        case kDailyHint:
            // the one switch that takes effect at once
            options_->dailyHint = value;
            SetIniInt(kIniSection, "DAILY_HINT_ON", value);
            break;
        case kMozaic: edited_.paperMethod = kPaperTiled; break;
        case kCentre: edited_.paperMethod = kPaperCentred; break;
        case kStretch: edited_.paperMethod = kPaperStretched; break;
        }
        return 1;
    }

    int Command(int code, int param) override
    {
        if (code == widgets::kCmdConfirm) {
            // The switch only ever updated options_, so edited_ takes its value from there before
            // the confirmation.
            edited_.dailyHint = options_->dailyHint;
            PreferenceEffects effects = ConfirmPreferences(options_, edited_);
            done_(true, effects);
            return 1;
        }
        // Cancelling discards edited_; the daily-tips setting and any wallpaper already chosen
        // stay as written.
        if (code == widgets::kCmdCancel) {
            done_(false, {});
            return 1;
        }
        // The range test needs the four wallpaper commands to stay the consecutive values -10 to
        // -13.
        if (wallpaper_.changed && code <= kCmdPreviousPattern && code >= kCmdDefaultWallpaper) {
            ChooseWallpaper(code);
            return 1;
        }
        return ToolWindow::Command(code, param);
    }

    // Closing the window is reported like a cancel.
    void Closed() override { done_(false, {}); }

private:
    // The choice is saved, the label updated and changed called at once, before the dialog is
    // confirmed.
    void ChooseWallpaper(int code)
    {
        char path[kMaxPath];
        LoadWallpaperPath(path, sizeof path);
        std::string chosen;
        if (code == kCmdBrowseWallpaper) {
            // Zero-filled, so a chooser that succeeds without writing leaves an empty name, which
            // the test below rejects.
            char file[kMaxPath] = {};
            if (!wallpaper_.chooseFile || !wallpaper_.chooseFile(file, sizeof file))
                return;
            chosen = file;
        } else if (code == kCmdDefaultWallpaper) {
            chosen = DefaultWallpaperPath();
        } else {
            // The next or previous pattern is looked up from the current file's name, in the
            // pattern folder under the program's directory.
            chosen = JoinPath(JoinPath(RunDir(), "pattern"),
                              NextWallpaperPattern(path, code == kCmdNextPattern ? 1 : -1));
        }
        if (chosen.empty())
            return;
        SaveWallpaperPath(chosen.c_str());
        paperName_->SetText(FileNameOf(chosen.c_str()).c_str());
        paperName_->Invalidate();
        wallpaper_.changed();
    }

    GeneralOptions* options_;
    GeneralOptions edited_;
    void (*done_)(bool, const PreferenceEffects&);
    WallpaperChoice wallpaper_;
    widgets::TextLabel* paperName_ = nullptr;
};

}  // namespace

widgets::Container* NewPreferencesDialog(GeneralOptions* options, int screenWidth, int screenHeight,
                                         void (*done)(bool, const PreferenceEffects&), const WallpaperChoice* wallpaper)
{
    // The layout is measured first so the window can be centred at its final size.
    const Layout l = Measure();
    return new PreferencesDialog(widgets::CentredIn(l.width, l.height, screenWidth, screenHeight), l, options, done,
                                 wallpaper);
}

}  // namespace app
