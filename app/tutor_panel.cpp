/*
 * Builds the tutorial box and the lesson library panel. ListLessons reads the *.tur files of a
 * folder, each with its .thm thumbnail and progress line, sorted by lowercase name. LessonGrid
 * shows three of them at a time, keeps the chosen one by path across reloads, and reports presses
 * through onChosen and onOpen. LessonLibrary joins the grid to a vertical scroll slider, five
 * library buttons and a practice row. Both panels enable their buttons from the box state given to
 * SetState, and the entries own their thumbnails, which FreeLessons frees.
 */
#include "app/tutor_panel.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/practice_buttons.h"
#include "platform/files.h"
#include "platform/text.h"
#include "raster/bmp_file.h"
#include "tutor/player.h"
#include "tutor/practice_progress.h"
#include "tutor/practice_run.h"
#include "tutor/tutor_seam.h"
#include "widgets/double_click.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/messages.h"
#include "widgets/skin.h"
#include "widgets/slider.h"
#include "widgets/text_label.h"

namespace app {

using widgets::Rect;

namespace {

// The Notify handlers compare against these ids to tell the speed slider and the scroll slider
// from other children.
constexpr int kSpeedId = 1;
constexpr int kScrollId = 2;
// One lesson to a row: its thumbnail, and beside it its name over the learner's progress with it.
constexpr int32_t kCellWidth = 228, kCellHeight = 66, kColumns = 1, kRows = 3;
// The text starts past the 4-pixel margin and the 60-pixel thumbnail; progress wraps to at most
// three lines, 13 pixels apart.
constexpr int32_t kTextLeft = 72, kProgressLines = 3, kProgressStep = 13;
// The library's buttons stand in a column beside the lessons.
constexpr int32_t kLibraryLeft = 266, kLibraryWidth = 74, kLibraryStep = 30;
constexpr int32_t kThumbSide = 60;

const Colour kInk = 0x1F2A3A;
const Colour kChosen = 0x2F6FB2;
const Colour kWell = 0xF7F9FB;
const Colour kWellEdge = 0xB4BCC8;
const Colour kProgressInk = 0x4A5565;

// Goes through unsigned char so bytes above 127 never reach tolower as negative values; used for
// the extension test and the case-insensitive sort.
std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The lessons, one to a row: the thumbnail, and beside it the name over the progress line; a press
// chooses, a double click opens.
class LessonGrid : public virtual widgets::Widget {
public:
    // Any font may come back null; Draw and DrawEntry skip the text that needs a missing one.
    explicit LessonGrid(const Rect& rect)
        : Widget(rect), font_(platform::NewFont("Arial", 13, false)), nameFont_(platform::NewFont("Arial", 14, true)),
          progressFont_(platform::NewFont("Arial", 12, false))
    {
    }
    ~LessonGrid() override
    {
        // The grid owns the entries' thumbnails, so they are freed with it.
        FreeLessons(&lessons_);
        platform::DeleteFont(font_);
        platform::DeleteFont(nameFont_);
        platform::DeleteFont(progressFont_);
    }

    void SetLessons(std::vector<LessonEntry>&& lessons)
    {
        // The chosen path is read before the old entries are freed, so the choice survives a
        // reload when the same file is listed again; with duplicate paths the last match wins.
        const std::string chosen = ChosenPath();
        FreeLessons(&lessons_);
        lessons_ = std::move(lessons);
        chosen_ = -1;
        for (size_t i = 0; i < lessons_.size(); ++i)
            if (lessons_[i].path == chosen)
                chosen_ = static_cast<int>(i);
        // The new list may be shorter: top_ 2 with a list shrinking to 3 lessons clamps to 0.
        top_ = std::clamp(top_, 0, MaxTopRow());
        Invalidate();
    }
    const std::vector<LessonEntry>& Lessons() const { return lessons_; }
    // An empty string stands for no choice, and callers test for it.
    std::string ChosenPath() const { return chosen_ >= 0 ? lessons_[static_cast<size_t>(chosen_)].path : ""; }
    void Choose(int index)
    {
        // Anything out of range, including IndexAt's -1, clears the choice.
        chosen_ = index >= 0 && index < static_cast<int>(lessons_.size()) ? index : -1;
        Invalidate();
    }
    // Rounds up, so a partly filled last row still counts.
    int Rows() const { return (static_cast<int>(lessons_.size()) + kColumns - 1) / kColumns; }
    int MaxTopRow() const { return std::max(0, Rows() - kRows); }
    void SetTopRow(int row)
    {
        top_ = std::clamp(row, 0, MaxTopRow());
        Invalidate();
    }

    std::function<void(const std::string&)> onOpen;
    std::function<void()> onChosen;

    int LButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        // Returns 0 so presses outside reach other widgets; a disabled grid swallows presses
        // without changing the choice.
        if (!Shown() || !Under(lParam))
            return 0;
        const widgets::Point p = widgets::PointFromParam(lParam);
        const int index = IndexAt(p);
        if (!Enabled())
            return 1;
        // A press on empty space clears the choice, and onChosen lets the library re-enable its
        // buttons.
        Choose(index);
        if (onChosen)
            onChosen();
        // The choice is made before the double-click test, so the first click of the pair has
        // already chosen the lesson.
        if (widgets::DoubleClick(Identity(), p) && index >= 0 && onOpen)
            onOpen(lessons_[static_cast<size_t>(index)].path);
        return 1;
    }

    void Draw(Bitmap* screen, const Rect& clip) override
    {
        if (!Shown())
            return;
        const Rect a = AbsoluteRect();
        const Rect inner = platform::Intersect(clip, a);
        if (inner.Empty())
            return;
        // Fills with the edge colour and then the inset fill, leaving a one-pixel frame.
        widgets::FillBox(screen, inner, a, kWellEdge);
        widgets::FillBox(screen, inner, {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, kWell);
        if (lessons_.empty() && font_) {
            const char* none = "No lessons yet";
            const int n = static_cast<int>(std::strlen(none));
            platform::PaintText(screen, inner, a.left + (a.Width() - platform::TextWidth(font_, none, n)) / 2,
                               a.top + a.Height() / 2 - 8, none, n, font_, 0x808890);
            return;
        }
        // Only rows top_ to top_ + 2 are drawn, bounded also by the list's end.
        for (int i = top_ * kColumns; i < static_cast<int>(lessons_.size()) && i < (top_ + kRows) * kColumns; ++i)
            DrawEntry(screen, inner, i);
    }

private:
    Rect CellRect(int index) const
    {
        const Rect a = const_cast<LessonGrid*>(this)->AbsoluteRect();
        // The row is counted from top_: with top_ 1, index 2 lands on row 1, 66 pixels below the
        // first cell.
        const int row = index / kColumns - top_, column = index % kColumns;
        const int32_t x = a.left + 2 + column * kCellWidth, y = a.top + 2 + row * kCellHeight;
        return {x, y, x + kCellWidth, y + kCellHeight};
    }
    int IndexAt(widgets::Point p) const
    {
        for (int i = top_ * kColumns; i < static_cast<int>(lessons_.size()) && i < (top_ + kRows) * kColumns; ++i)
            if (CellRect(i).Contains(p))
                return i;
        return -1;
    }
    void DrawEntry(Bitmap* screen, const Rect& clip, int index)
    {
        const LessonEntry& e = lessons_[static_cast<size_t>(index)];
        const Rect cell = CellRect(index);
        const bool chosen = index == chosen_;
        if (chosen)
            widgets::ShadeBox(screen, clip, {cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2}, kChosen, 60);
        // the thumbnail centred in a 60 × 60 square with a thin frame
        const int32_t sx = cell.left + 4, sy = cell.top + (kCellHeight - kThumbSide) / 2;
        if (e.thumbnail) {
            // Centres a smaller picture: a 40 × 30 thumbnail sits at sx + 10, sy + 15, with a
            // one-pixel frame around it.
            const int32_t tx = sx + (kThumbSide - e.thumbnail->width) / 2, ty = sy + (kThumbSide - e.thumbnail->height) / 2;
            widgets::FillBox(screen, clip, {tx - 1, ty - 1, tx + e.thumbnail->width + 1, ty + e.thumbnail->height + 1},
                             chosen ? kChosen : 0x9098A4);
            widgets::DrawPic(screen, clip, tx, ty, e.thumbnail);
        } else {
            // Without a thumbnail, an empty framed white square stands in its place.
            widgets::FillBox(screen, clip, {sx, sy, sx + kThumbSide, sy + kThumbSide}, 0x9098A4);
            widgets::FillBox(screen, clip, {sx + 1, sy + 1, sx + kThumbSide - 1, sy + kThumbSide - 1}, 0xFFFFFF);
        }
        // Text is clipped to the column right of the thumbnail: room is 228 − 4 − 72 = 152 pixels.
        const Rect text = platform::Intersect(clip, {cell.left + kTextLeft, cell.top, cell.right - 4, cell.bottom});
        const int32_t room = cell.right - 4 - (cell.left + kTextLeft);
        if (nameFont_) {
            std::string name = e.name;
            // Trims one character at a time until the name fits, keeping at least one, with no
            // ellipsis.
            while (name.size() > 1 && platform::TextWidth(nameFont_, name.c_str(), static_cast<int>(name.size())) > room)
                name.pop_back();
            platform::PaintText(screen, text, cell.left + kTextLeft, sy + 1, name.c_str(),
                               static_cast<int>(name.size()), nameFont_, chosen ? kChosen : kInk);
        }
        if (!progressFont_ || e.progress.empty())
            return;
        // Lines past the third are dropped.
        const std::vector<std::string> lines = widgets::WrapText(progressFont_, e.progress, room);
        for (size_t i = 0; i < lines.size() && i < kProgressLines; ++i)
            platform::PaintText(screen, text, cell.left + kTextLeft, sy + 19 + static_cast<int32_t>(i) * kProgressStep,
                               lines[i].c_str(), static_cast<int>(lines[i].size()), progressFont_, kProgressInk);
    }

    std::vector<LessonEntry> lessons_;
    int chosen_ = -1;
    int top_ = 0;
    platform::Font* font_;
    platform::Font* nameFont_;
    platform::Font* progressFont_;
};

std::vector<LessonEntry> ListLessons(const std::string& folder)
{
    std::vector<LessonEntry> out;
    std::string prefix = folder;
    // Adds the separator only when missing; an empty folder leaves bare file names.
    if (!prefix.empty() && prefix.back() != '\\')
        prefix += '\\';
    for (const std::string& file : platform::ListFiles(folder.c_str(), "*.tur")) {
        // the system's pattern also lets a longer extension through its short name
        if (file.size() < 5 || Lower(file.substr(file.size() - 4)) != ".tur")
            continue;
        const std::string path = prefix + file;
        // "lesson.tur" becomes "lesson.thm": the three letters after the dot are replaced.
        const std::string thumb = path.substr(0, path.size() - 3) + "thm";
        // A missing thumbnail gives null, and the entry draws a blank square.
        Bitmap* picture = PT_GetBITMAPFile(platform::HostPath(thumb).c_str());
        // a thumbnail larger than its square is no thumbnail of ours
        if (picture && (picture->width > kThumbSide || picture->height > kThumbSide)) {
            DeletePic(picture);
            picture = nullptr;
        }
        // The shown name is the file name without ".tur".
        out.push_back({path, file.substr(0, file.size() - 4), picture, tutor::LessonProgressLine(path)});
    }
    // std::sort is not stable, so names equal apart from case have no fixed order.
    std::sort(out.begin(), out.end(), [](const LessonEntry& a, const LessonEntry& b) {
        return Lower(a.name) < Lower(b.name);
    });
    return out;
}

void FreeLessons(std::vector<LessonEntry>* lessons)
{
    // Frees each thumbnail and then empties the list, so no entry's picture is used afterwards.
    for (LessonEntry& e : *lessons)
        DeletePic(e.thumbnail);
    lessons->clear();
}

BoxState RestoreTutorBoxState(int screenWidth, int screenHeight)
{
    BoxState state;
    // The origin comes from the remembered place of the Tutorial library; the open flag is stored
    // separately.
    state.origin = RestoreLibraryPlace(Library::Tutorial, screenWidth, screenHeight);
    state.open = LoadTutorBoxOpen();
    return state;
}

TutorBox::TutorBox(const BoxState& state)
    : Widget(Frame(state, kTutorBoxWidth, kTutorBoxHeight)),
      ToolBox(kTutorBoxPlace, state, kTutorBoxWidth, kTutorBoxHeight, "Tutorial")
{
    // The buttons stand 36 pixels apart from x 10; the texts are their tips.
    record_ = AddButton(10, 26, 32, "rec", kCmdTutorRecord,
                        "Begin to record the painting tutorial. Please click the stop button to end.", true);
    pause_ = AddButton(46, 26, 32, "play", kCmdTutorPause, "Pause/Continue painting tutorial.", true);
    stop_ = AddButton(82, 26, 32, "stop", kCmdTutorStop, "Stop playing tutorial or end the tutorial recording.", true);
    open_ = AddButton(118, 26, 32, "file", kCmdTutorOpen, "Play a painting tutorial file.", true);
    lessons_ = AddButton(154, 26, 32, "lessons", kCmdLessonLibrary, "The lessons: play, continue, import and export.",
                         true);
    turn_ = AddButton(190, 26, 32, "turn", kCmdYourTurn,
                      "Your turn: paint the lesson's strokes yourself (while it plays, from its next stroke on).", true);
    // The speed slider fills the row from x 234 over 0–100 and starts at the current playback
    // speed.
    speed_ = new widgets::Slider({234, 24, kTutorBoxWidth - 10, 58}, false, "Speed", 0, 100, tutor::PlaybackSpeed());
    speed_->SetId(kSpeedId);
    AddChild(speed_);
    // Sets the enablement from the initial state_ before any SetState.
    UpdateButtons();
}

void TutorBox::SetState(int state)
{
    state_ = state;
    UpdateButtons();
}

int TutorBox::Speed() const { return speed_->Value(); }

void TutorBox::UpdateButtons()
{
    // Record, Open and Lessons only when idle, Pause only while playing, Your Turn in any state
    // but recording.
    const bool idle = state_ == tutor::kBoxIdle;
    record_->SetEnabled(idle);
    open_->SetEnabled(idle);
    lessons_->SetEnabled(idle);
    pause_->SetEnabled(state_ == tutor::kBoxPlaying);
    // Stop also ends practice, which plays nothing between the learner's turns
    stop_->SetEnabled(!idle || tutor::Practising());
    turn_->SetEnabled(state_ != tutor::kBoxRecording);
}

int TutorBox::Notify(int id, int event, int value)
{
    // Speed changes stop here and are not passed on to ToolBox, even when onSpeed is unset.
    if (event == widgets::kEventChanged && id == kSpeedId) {
        if (onSpeed)
            onSpeed(value);
        return 1;
    }
    return ToolBox::Notify(id, event, value);
}

int TutorBox::Command(int code, int param)
{
    // When onLessons is unset, the command falls through to ToolBox::Command.
    if (code == kCmdLessonLibrary && onLessons) {
        onLessons();
        return 1;
    }
    return ToolBox::Command(code, param);
}

LessonLibrary::LessonLibrary(int32_t x, int32_t y)
    : Widget({x, y, x + kLessonLibraryWidth, y + kLessonLibraryHeight}),
      ToolWindow({x, y, x + kLessonLibraryWidth, y + kLessonLibraryHeight}, "Lessons")
{
    constexpr int32_t top = 26;
    // The grid spans 232 × 202 pixels (4 + 3 × 66) from x 8, ending at 240 before the scroll
    // slider at 244–260 and the buttons at 266.
    grid_ = new LessonGrid({8, top, 8 + 4 + kColumns * kCellWidth, top + 4 + kRows * kCellHeight});
    grid_->onOpen = [this](const std::string& path) {
        if (onOpenLesson)
            onOpenLesson(path);
    };
    grid_->onChosen = [this] { UpdateButtons(); };
    // Hidden with an empty range until ReadLessons knows how many rows there are.
    scroll_ = new widgets::Slider({244, top, 260, top + 4 + kRows * kCellHeight}, true, nullptr, 0, 0, 0);
    scroll_->SetId(kScrollId);
    scroll_->SetShown(false);
    AddChild(grid_);
    AddChild(scroll_);
    const struct {
        const char* caption;
        int command;
    } library[] = {{"Play", kCmdLibraryPlay},
                   {"Recreate", kCmdLibraryRecreate},
                   {"Import", kCmdLibraryImport},
                   {"Export", kCmdLibraryExport},
                   {"Delete", kCmdLibraryDelete}};
    // The buttons are 24 tall and 30 apart: Play at y 28 down to Delete at y 148.
    int32_t by = top + 2;
    for (const auto& b : library) {
        buttons_.push_back(new widgets::ImageButton({kLibraryLeft, by, kLibraryLeft + kLibraryWidth, by + 24},
                                                    "tutbtn.img", "tutbtnd.img", "tutbtnx.img", b.caption, b.command));
        by += kLibraryStep;
    }
    for (widgets::ImageButton* b : buttons_) {
        // a caption the face cannot hold whole ("Recreate" in some system fonts) takes a smaller size
        if (b->CaptionWidth() > kLibraryWidth - 8)
            b->SetCaptionFont(13, true);
        AddChild(b);
    }
    // The practice row runs along the bottom with a 6-pixel margin.
    practice_ = new PracticeRow({8, kLessonLibraryHeight - kPracticeRowHeight - 6, kLessonLibraryWidth - 8,
                                 kLessonLibraryHeight - 6});
    AddChild(practice_);
    shown_ = 0;
    UpdateButtons();
}

void LessonLibrary::SetState(int state)
{
    state_ = state;
    UpdateButtons();
}

void LessonLibrary::ReadLessons(const std::string& folder)
{
    // The grid is filled first so MaxTopRow reflects the new list; with 5 lessons the scroll shows
    // with range 0–2, and with 3 or fewer it hides.
    grid_->SetLessons(ListLessons(folder));
    practice_->ShowStrictness();
    scroll_->SetShown(grid_->MaxTopRow() > 0);
    scroll_->SetRange(0, grid_->MaxTopRow());
    UpdateButtons();
}

const std::vector<LessonEntry>& LessonLibrary::Lessons() const { return grid_->Lessons(); }

std::string LessonLibrary::ChosenPath() const { return grid_->ChosenPath(); }

void LessonLibrary::Choose(int index)
{
    grid_->Choose(index);
    UpdateButtons();
}

void LessonLibrary::UpdateButtons()
{
    const bool idle = state_ == tutor::kBoxIdle;
    // A lesson counts as chosen by its non-empty path.
    const bool chosen = !grid_->ChosenPath().empty();
    for (widgets::ImageButton* b : buttons_)
        b->SetEnabled(idle && (chosen || b->CommandCode() == kCmdLibraryImport));
    grid_->SetEnabled(idle);
    practice_->SetUsable(idle && chosen);
}

int LessonLibrary::Notify(int id, int event, int value)
{
    // The scroll value is taken as the grid's top row.
    if (event == widgets::kEventChanged && id == kScrollId) {
        grid_->SetTopRow(value);
        return 1;
    }
    return ToolWindow::Notify(id, event, value);
}

}  // namespace app
