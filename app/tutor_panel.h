// The tutorial box and the lesson library.
//
// The box is a small tool window with the lesson controls: Record, Pause, Stop, Open, the Lessons
// button, Your turn and the Speed slider.  The library is a window of its own, opened by the Lessons
// button: the lessons of the tutorial folder, each shown by its thumbnail beside its name and the
// learner's progress with it, the library's commands (Play, Recreate, Import, Export, Delete) beside
// them, and the practice row (practice_buttons.h) under them.  It closes when a lesson it started
// begins to play or to be practised, so the picture can be watched.
//
// Both only show and report: their buttons send their commands to the main window's dispatcher,
// where the tutorial commands (tutor_commands.h) act on them; a lesson opened with a double click
// and a move of the Speed slider go to the callbacks the owner sets.  Which buttons can be used
// follows the box state: idle, Record and Open; playing (also paused), Pause and Stop; recording,
// Stop only.  The library's buttons need an idle box, and all but Import a chosen lesson.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/tool_box.h"

namespace widgets {
class ImageButton;
class Slider;
}  // namespace widgets

namespace app {

// Commands of the box and the library.
enum : int {
    kCmdTutorRecord = 40016,
    kCmdTutorPause = 40017,
    kCmdTutorStop = 40018,
    kCmdTutorOpen = 50094,
    kCmdTutorSpeed = 50125,
    kCmdLibraryDelete = 50086,
    kCmdLibraryExport = 50087,
    kCmdLibraryImport = 50088,
    kCmdLibraryRecreate = 50089,
    kCmdLibraryPlay = 50090,
};

// Shows or hides the lesson library (parameter as for the boxes: 1 show, 0 hide, else the other way).
constexpr int kCmdLessonLibrary = 32877;

constexpr int32_t kTutorBoxWidth = 348;
constexpr int32_t kTutorBoxHeight = 66;
constexpr int32_t kLessonLibraryWidth = 348;
constexpr int32_t kLessonLibraryHeight = 300;

struct LessonEntry {
    std::string path;   // the program's own spelling (folder, backslash, name)
    std::string name;   // file name without ".tur"
    Bitmap* thumbnail;  // null when the lesson has none
    std::string progress;   // the learner's progress with it, or how much there is to practise
};

class LessonGrid;
class PracticeRow;

// Where the box opens and whether it is shown: "TutorLibOrg" and "tutorboxopen".
constexpr BoxPlace kTutorBoxPlace{"TutorLibOrg", "tutorboxopen", {100, 100}};
BoxState RestoreTutorBoxState(int screenWidth, int screenHeight);

class TutorBox : public ToolBox {
public:
    explicit TutorBox(const BoxState& state);

    void SetState(int state);
    int State() const { return state_; }
    int Speed() const;

    std::function<void(int speed)> onSpeed;
    // The Lessons button: the library opens, or closes when it is open.
    std::function<void()> onLessons;

    int Notify(int id, int event, int value) override;
    int Command(int code, int param) override;

private:
    void UpdateButtons();

    int state_ = 0;
    widgets::ImageButton* record_;
    widgets::ImageButton* pause_;
    widgets::ImageButton* stop_;
    widgets::ImageButton* open_;
    widgets::ImageButton* lessons_;
    widgets::ImageButton* turn_;
    widgets::Slider* speed_;
};

class LessonLibrary : public widgets::ToolWindow {
public:
    // At (x, y) of its parent, hidden.
    LessonLibrary(int32_t x, int32_t y);

    void SetState(int state);
    // Reads the lessons of the folder again (after recording, deleting, importing); the chosen
    // lesson stays chosen while it is there.
    void ReadLessons(const std::string& folder);
    const std::vector<LessonEntry>& Lessons() const;
    // The chosen lesson's path, or "".
    std::string ChosenPath() const;
    void Choose(int index);

    // A lesson opened with a double click.
    std::function<void(const std::string& path)> onOpenLesson;

    int Notify(int id, int event, int value) override;

private:
    void UpdateButtons();

    int state_ = 0;
    LessonGrid* grid_;
    widgets::Slider* scroll_;
    std::vector<widgets::ImageButton*> buttons_;
    PracticeRow* practice_;
};

// Lessons of a folder: every "*.tur" file (whatever the case of its extension) with its ".thm"
// thumbnail, sorted by name.  The caller owns the thumbnails (FreeLessons).
std::vector<LessonEntry> ListLessons(const std::string& folder);
void FreeLessons(std::vector<LessonEntry>* lessons);

}  // namespace app
