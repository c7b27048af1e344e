#include "app/practice_desk.h"

#include <algorithm>

#include "app/settings.h"
#include "document/document_hooks.h"
#include "tutor/practice_ghost.h"
#include "tutor/practice_run.h"
#include "widgets/message_box.h"

namespace app {
namespace {

const char* const kStrictnessKey = "PracticeStrictness";

// The overlay lies over the practice paper's picture; when practice ends there is none any more, and
// the picture it was on is the current one.
void RedrawPractice()
{
    Document* doc = tutor::PracticePaper();
    if (!doc)
        doc = CurrentDocument();
    if (doc)
        g_documentHooks.presentRect(doc, Rect{0, 0, doc->width, doc->height});
}

void ShowSummary(const std::string& line) { widgets::SkinnedMessageBox("Practice", line.c_str(), widgets::kBoxOk); }

}  // namespace

void InstallPracticeDesk()
{
    tutor::g_practiceUi.changed = RedrawPractice;
    tutor::g_practiceUi.finished = ShowSummary;
}

void DrawPracticeOverlay(Bitmap* screen, const platform::Rect& clip, const Document* doc, const ViewMapping& mapping,
                         int zoom)
{
    if (!doc || doc != tutor::PracticePaper())
        return;
    const double factor = ZoomFactor(zoom);
    // Document pixel x covers the screen from viewLeft + (x - srcLeft) × factor on; the path runs
    // through the pixels' centres.
    const tutor::GhostPlacement at{factor, mapping.viewLeft + (0.5 - mapping.srcLeft) * factor,
                                   mapping.viewTop + (0.5 - mapping.srcTop) * factor};
    const Rect picture{mapping.viewLeft + static_cast<int32_t>(-mapping.srcLeft * factor),
                       mapping.viewTop + static_cast<int32_t>(-mapping.srcTop * factor),
                       mapping.viewLeft + static_cast<int32_t>((doc->width - mapping.srcLeft) * factor),
                       mapping.viewTop + static_cast<int32_t>((doc->height - mapping.srcTop) * factor)};
    const Rect area = Intersect(Rect{clip.left, clip.top, clip.right, clip.bottom}, picture);
    if (!area.Empty())
        tutor::DrawPracticeOverlay(screen, area, tutor::PracticeShown(), at);
}

tutor::Strictness PracticeStrictness()
{
    const int kept = GetIniInt(kIniSection, kStrictnessKey, static_cast<int>(tutor::Strictness::Normal));
    return static_cast<tutor::Strictness>(std::clamp(kept, 0, 2));
}

void SetPracticeStrictness(tutor::Strictness strictness)
{
    SetIniInt(kIniSection, kStrictnessKey, static_cast<int>(strictness));
}

int YourTurn(const char* lessonPath) { return tutor::StartPractice(lessonPath, 0, PracticeStrictness()); }

int PracticeAgain(const char* lessonPath) { return tutor::PracticeAgain(lessonPath, PracticeStrictness()); }

}  // namespace app
