#include "app/practice_buttons.h"

#include <string>

#include "app/command_chain.h"
#include "app/practice_desk.h"
#include "app/tutor_commands.h"
#include "app/tutor_panel.h"
#include "document/document_hooks.h"
#include "tutor/playback.h"
#include "tutor/practice_run.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/separator.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"

namespace app {
namespace {

constexpr int kStrictnessGroup = 1;
constexpr int32_t kButtonWidth = 132;   // the face of the row's buttons
const char* const kStrictnessNames[3] = {"Relaxed", "Normal", "Exact"};
const char* const kNoLessonYet = "Choose a lesson in the library first, then it is your turn.";
const char* const kNotWhileRecreating =
    "A lesson that is being re-created goes on as a recording: stop it before you practise.";

// Practice starts on a new paper after the lesson has been played up to the learner's turn, which
// takes a moment for a long lesson; once it has begun the library steps aside, so that the ghost can
// be seen.
template <typename Start>
void Begin(Start start)
{
    g_documentHooks.beginWait();
    const int started = start();
    g_documentHooks.endWait();
    if (started && TutorLibrary())
        TutorLibrary()->SetShown(false);
}

void Practise(const std::string& path, uint32_t from)
{
    Begin([&] { return tutor::StartPractice(path.c_str(), from, PracticeStrictness()); });
}

// The box's button.  While a lesson plays it stops, and the learner paints from the stroke it was
// about to play (the stroke it was in the middle of, when it was); otherwise the lesson played last
// is practised from its first stroke.  Without one, the library opens to choose from.
void YourTurnFromBox()
{
    tutor::Session& s = tutor::TheSession();
    if (s.recording)
        return;
    if (s.recreating) {
        tutor::g_tutorSeam.notify(kNotWhileRecreating, "Practice");
        return;
    }
    const std::string path = tutor::LastLesson();
    if (s.playing) {
        uint32_t from = 1, position = 0, strokes = 0;
        if (!s.paused)
            tutor::PauseOrContinue();
        if (tutor::PlaybackTimeline(&position, &strokes) && position < strokes)
            from = position + 1;
        tutor::Stop();
        if (s.playing)
            return;   // the lesson could not be stopped: it keeps playing
        Practise(path, from);
        return;
    }
    const std::string lesson = !path.empty() ? path : TutorLibrary() ? TutorLibrary()->ChosenPath() : "";
    if (lesson.empty()) {
        DispatchCommand(kCmdLessonLibrary, 1);
        tutor::g_tutorSeam.notify(kNoLessonYet, "Practice");
        return;
    }
    Practise(lesson, 1);
}

}  // namespace

PracticeRow::PracticeRow(const platform::Rect& rect) : Widget(rect), Container(rect)
{
    const int32_t w = rect.right - rect.left;
    AddChild(new widgets::Separator({0, 1, w, 3}));
    yourTurn_ = new widgets::ImageButton(
        {0, 8, kButtonWidth, 32}, "tutbtnw.img", "tutbtnwd.img", "tutbtnwx.img", "Your turn", kCmdLibraryYourTurn,
        "Paint this lesson's strokes yourself, from where you left off: each one shows as a faint ghost "
        "and your stroke is checked against it.");
    again_ = new widgets::ImageButton({kButtonWidth + 6, 8, 2 * kButtonWidth + 6, 32}, "tutbtnw.img", "tutbtnwd.img", "tutbtnwx.img",
                                      "Practice again", kCmdPracticeAgain,
                                      "Practise this lesson from its first stroke; what you did before is forgotten.");
    AddChild(yourTurn_);
    AddChild(again_);
    auto* label = new widgets::TextLabel({0, 40, w, 58}, "Strictness", 0x1F2A3A, 14);
    label->SetRect({0, 40, label->WidestLine() + 2, 58});
    AddChild(label);
    // the choices side by side after the label, each as wide as its text needs
    int32_t x = label->WidestLine() + 10;
    for (int i = 0; i < 3; ++i) {
        const int32_t width = widgets::ToggleButton::WidthFor(kStrictnessNames[i]) + 4;
        strictness_[i] = new widgets::RadioButton({x, 38, x + width, 60}, kStrictnessNames[i], kStrictnessGroup, false);
        strictness_[i]->SetId(i + 1);
        strictness_[i]->SetHint("How closely your strokes must follow the teacher's.");
        AddChild(strictness_[i]);
        x += width + 8;
    }
    ShowStrictness();
    SetUsable(false);
}

void PracticeRow::SetUsable(bool usable)
{
    yourTurn_->SetEnabled(usable);
    again_->SetEnabled(usable);
}

void PracticeRow::ShowStrictness()
{
    const int chosen = static_cast<int>(PracticeStrictness());
    for (int i = 0; i < 3; ++i)
        strictness_[i]->SetChecked(i == chosen);
}

int PracticeRow::Notify(int id, int event, int value)
{
    if (id < 1 || id > 3 || (event != widgets::kEventRadio && event != widgets::kEventChanged))
        return Container::Notify(id, event, value);
    if (event == widgets::kEventRadio) {
        for (int i = 0; i < 3; ++i)
            if (i + 1 != id)
                strictness_[i]->SetChecked(false);
        const auto strictness = static_cast<tutor::Strictness>(id - 1);
        SetPracticeStrictness(strictness);
        tutor::ChangePracticeStrictness(strictness);
    }
    return 1;
}

int PracticeCommand(int command, intptr_t)
{
    switch (command) {
    case kCmdYourTurn:
        YourTurnFromBox();
        return 1;
    case kCmdLibraryYourTurn:
    case kCmdPracticeAgain: {
        const std::string path = TutorLibrary() ? TutorLibrary()->ChosenPath() : "";
        if (path.empty() || tutor::TheSession().playing || tutor::TheSession().recording)
            return 1;
        if (command == kCmdPracticeAgain)
            Begin([&] { return PracticeAgain(path.c_str()); });
        else
            Begin([&] { return YourTurn(path.c_str()); });
        return 1;
    }
    }
    return 0;
}

}  // namespace app
