// The controls that start practice.  The tutorial box's "Your turn" button takes over the lesson that
// plays (it stops, and the learner paints from its next stroke on) or, with nothing playing, the
// lesson played last from its first stroke.  The library's practice row holds "Your turn" (the
// chosen lesson, where the learner left it) and "Practice again" (from its first stroke, the progress
// forgotten), and the strictness the learner's strokes are judged with.
//
// The buttons send their commands to the main window like every other control; the tutorial
// commands hand them on to PracticeCommand.
#pragma once
#include <cstdint>

#include "widgets/container.h"

namespace widgets {
class ImageButton;
class RadioButton;
}  // namespace widgets

namespace app {

enum : int {
    kCmdYourTurn = 32940,          // the tutorial box's button
    kCmdLibraryYourTurn = 32941,   // the library's, for the chosen lesson
    kCmdPracticeAgain = 32942,
};

constexpr int32_t kPracticeRowHeight = 62;

// The library's practice row: the two buttons over the strictness choice.
class PracticeRow : public widgets::Container {
public:
    // rect: in the library's coordinates.
    explicit PracticeRow(const platform::Rect& rect);

    // The buttons can be used: nothing plays or records and a lesson is chosen.
    void SetUsable(bool usable);
    // The strictness as the settings keep it (another window may have changed it).
    void ShowStrictness();

    int Notify(int id, int event, int value) override;

private:
    widgets::ImageButton* yourTurn_;
    widgets::ImageButton* again_;
    widgets::RadioButton* strictness_[3];
};

// The practice commands; 1 when taken.
int PracticeCommand(int command, intptr_t parameter);

}  // namespace app
