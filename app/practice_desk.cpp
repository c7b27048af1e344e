#include "app/practice_desk.h"

#include <algorithm>

#include "app/settings.h"
#include "app/tutor_commands.h"
#include "app/tutor_panel.h"
#include "document/document_hooks.h"
#include "platform/text.h"
#include "tutor/practice_ghost.h"
#include "tutor/practice_run.h"
#include "widgets/message_box.h"
#include "widgets/skin.h"
#include "widgets/text_label.h"

namespace app {
namespace {

const char* const kStrictnessKey = "PracticeStrictness";
constexpr Colour kCaptionInk = 0x1F2A3A;
constexpr Colour kMissInk = 0x8A4300;   // the hint's warm colour, darkened to read
constexpr Colour kCaptionEdge = 0xB4BCC8;
constexpr int32_t kCaptionMargin = 6, kCaptionPad = 5, kCaptionWidest = 420;

platform::Font* CaptionFont()
{
    static platform::Font* font = platform::NewFont("Arial", 13, false);
    return font;
}

// What the learner reads over the paper on each turn: what to do, or after a miss what went wrong and
// which try comes next.
std::string CaptionText(const tutor::PracticeShow& show)
{
    if (!show.turn)
        return {};
    if (show.reason.empty())
        return "Your turn: paint stroke " + std::to_string(show.stroke) + " along the ghost, from its dot.";
    if (show.misses > 0)
        return show.reason + " Try " + std::to_string(show.misses + 1) + " of " +
               std::to_string(tutor::kTriesPerStroke) + ".";
    return show.reason;
}

// The caption in a pale box at the top-left of the part of the picture the window shows.
void DrawCaption(Bitmap* screen, const platform::Rect& clip, const platform::Rect& shown,
                 const tutor::PracticeShow& show)
{
    platform::Font* font = CaptionFont();
    const std::string text = CaptionText(show);
    if (!font || text.empty())
        return;
    const int32_t room = std::min(kCaptionWidest, shown.Width() - 2 * kCaptionMargin - 2 * kCaptionPad);
    if (room < 40)
        return;
    const std::vector<std::string> lines = widgets::WrapText(font, text, room);
    int32_t widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, platform::TextWidth(font, line.c_str(), static_cast<int>(line.size())));
    const int32_t step = platform::TextHeight(font);
    const platform::Rect box{shown.left + kCaptionMargin, shown.top + kCaptionMargin,
                   shown.left + kCaptionMargin + widest + 2 * kCaptionPad,
                   shown.top + kCaptionMargin + static_cast<int32_t>(lines.size()) * step + 2 * kCaptionPad};
    const platform::Rect inside = platform::Intersect(clip, shown);
    widgets::ShadeBox(screen, inside, box, kCaptionEdge, 220);
    widgets::ShadeBox(screen, inside, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 0xFFFFFF, 220);
    const Colour ink = show.misses > 0 ? kMissInk : kCaptionInk;
    for (size_t i = 0; i < lines.size(); ++i)
        platform::PaintText(screen, inside, box.left + kCaptionPad,
                           box.top + kCaptionPad + static_cast<int32_t>(i) * step, lines[i].c_str(),
                           static_cast<int>(lines[i].size()), font, ink);
}

// The overlay lies over the practice paper's picture; when practice ends there is none any more, and
// the picture it was on is the current one.
void RedrawPractice()
{
    Document* doc = tutor::PracticePaper();
    if (!doc)
        doc = CurrentDocument();
    if (doc)
        g_documentHooks.presentRect(doc, Rect{0, 0, doc->width, doc->height});
    // the box's Stop ends practice while it runs
    if (TutorBox* box = Tutorials())
        box->SetState(box->State());
}

void ShowSummary(const std::string& line)
{
    RefreshLessons();   // the library's line for the lesson
    widgets::SkinnedMessageBox("Practice", line.c_str(), widgets::kBoxOk);
}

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
    if (area.Empty())
        return;
    tutor::DrawPracticeOverlay(screen, area, tutor::PracticeShown(), at);
    const Rect view{mapping.viewLeft, mapping.viewTop, mapping.viewLeft + mapping.viewWidth,
                    mapping.viewTop + mapping.viewHeight};
    const Rect shown = Intersect(view, picture);
    DrawCaption(screen, platform::Rect{area.left, area.top, area.right, area.bottom},
                platform::Rect{shown.left, shown.top, shown.right, shown.bottom}, tutor::PracticeShown());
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
