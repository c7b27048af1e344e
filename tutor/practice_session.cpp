#include "tutor/practice_session.h"

namespace tutor {
namespace {

// The first stroke at or after index i that the learner can paint, or the stretch's end.
size_t NextPracticable(const PracticeSession& s, size_t i)
{
    // Stops at end rather than strokes.size(), so a stretch cut short by `until` never hands out a
    // stroke past it.
    while (i < s.end && !s.strokes[i].practicable)
        ++i;
    return i;
}

std::vector<StrokePoint> Mapped(const PracticeSession& s, const std::vector<StrokePoint>& points)
{
    // Without a view, recorded positions already are document pixels and come back unchanged.
    if (!s.toDocument)
        return points;
    std::vector<StrokePoint> out = points;
    // Each point is mapped in place; its pressure is kept.
    for (StrokePoint& p : out)
        s.toDocument(p.x, p.y, &p.x, &p.y);
    return out;
}

void MoveOn(PracticeSession& s, StrokeOutcome outcome)
{
    // The outcome goes on the stroke just finished before current advances, and misses restart so
    // the next stroke begins at attempt 1.
    s.outcomes[s.current] = outcome;
    s.misses = 0;
    s.current = NextPracticable(s, s.current + 1);
}

}  // namespace

int BeginPractice(PracticeSession& s, unsigned char* chain, uint32_t from, uint32_t until, Strictness strictness,
                  std::string* why)
{
    // Earlier outcomes are taken out before s.strokes is replaced; they survive only when their
    // count matches the new list (12 kept outcomes for a 12-stroke lesson), else every stroke
    // restarts at NotYet.
    std::vector<StrokeOutcome> kept = std::move(s.outcomes);
    s.strokes = ExtractStrokes(chain);
    s.outcomes = kept.size() == s.strokes.size() ? std::move(kept)
                                                 : std::vector<StrokeOutcome>(s.strokes.size(), StrokeOutcome::NotYet);
    // Strokes the learner never paints are Played whatever was kept, so ResumeStroke never stops
    // on them and CountOutcomes skips them.
    for (size_t i = 0; i < s.strokes.size(); ++i)
        if (!s.strokes[i].practicable)
            s.outcomes[i] = StrokeOutcome::Played;
    s.strictness = strictness;
    s.misses = 0;
    const size_t count = s.strokes.size();
    if (from == 0)
        from = 1;
    // `until` names the first stroke left out: until 5 with 10 strokes gives end 4, so indices
    // 0..3 (strokes 1..4); 0 or a number past the lesson runs to count.
    s.end = until > 0 && until - 1 < count ? until - 1 : count;
    // 1-based `from` becomes an index: from 3 gives 2; a `from` past the lesson clamps to count,
    // which the checks below report.
    s.begin = s.current = from - 1 < count ? from - 1 : count;
    std::string reason;
    if (count == 0)
        reason = "This lesson has no strokes to practise.";
    else if (from > count)
        reason = "This lesson has only " + std::to_string(count) + (count == 1 ? " stroke" : " strokes") +
                 "; there is no stroke " + std::to_string(from) + " to practise from.";
    else if (s.current >= s.end)
        reason = "There are no strokes to practise between stroke " + std::to_string(from) + " and stroke " +
                 std::to_string(until) + ".";
    // Only a valid start is moved past fills, selections and shapes; if that runs into end, the
    // stretch has nothing left either.
    if (reason.empty()) {
        s.current = NextPracticable(s, s.current);
        if (s.current >= s.end)
            reason = "From stroke " + std::to_string(from) +
                     " on, this lesson only fills, selects or draws shapes: there is no brush stroke to practise.";
    }
    if (!reason.empty()) {
        // On failure all three indices collapse to count, so PracticeStroke gives null and
        // SubmitStroke does nothing.
        s.begin = s.current = s.end = count;
        if (why)
            *why = reason;
        return 0;
    }
    return 1;
}

const LessonStroke* PracticeStroke(const PracticeSession& s)
{
    return s.current < s.end ? &s.strokes[s.current] : nullptr;
}

std::vector<StrokePoint> TeacherPath(const PracticeSession& s, const LessonStroke& stroke)
{
    return Mapped(s, stroke.points);
}

TurnResult SubmitStroke(PracticeSession& s, const std::vector<StrokePoint>& learner, bool stylus)
{
    TurnResult r;
    const LessonStroke* teacher = PracticeStroke(s);
    // With the stretch finished the default result comes back: Ignored, stroke 0.
    if (!teacher)
        return r;
    r.stroke = teacher->number;
    r.attempt = s.misses + 1;
    r.check = CheckStroke(TeacherPath(s, *teacher), teacher->stylus, Mapped(s, learner), stylus,
                          StrokeWidth(teacher->size), s.strictness);
    // A click that the check ignores counts as no miss and keeps the same stroke.
    if (r.check.ignored) {
        r.turn = Turn::Ignored;
    } else if (r.check.pass) {
        r.turn = Turn::Passed;
        // misses is read before MoveOn clears it: a pass with no earlier miss is FirstTry, after
        // one or two misses WithHints.
        MoveOn(s, s.misses == 0 ? StrokeOutcome::FirstTry : StrokeOutcome::WithHints);
    } else if (++s.misses >= kTriesPerStroke) {
        r.turn = Turn::Shown;
        MoveOn(s, StrokeOutcome::Shown);
    } else {
        r.turn = Turn::Missed;
    }
    return r;
}

uint32_t ResumeStroke(const std::vector<StrokeOutcome>& outcomes)
{
    // Gives a 1-based number: {FirstTry, NotYet} gives 2.
    for (size_t i = 0; i < outcomes.size(); ++i)
        if (outcomes[i] == StrokeOutcome::NotYet)
            return static_cast<uint32_t>(i + 1);
    return 0;
}

PracticeCounts CountOutcomes(const std::vector<StrokeOutcome>& outcomes, size_t first, size_t end)
{
    PracticeCounts c;
    for (size_t i = first; i < outcomes.size() && i < end; ++i) {
        switch (outcomes[i]) {
        // continue skips the count below, so Played strokes are not counted; NotYet strokes count
        // in strokes but in no category.
        case StrokeOutcome::Played: continue;
        case StrokeOutcome::FirstTry: ++c.firstTry; break;
        case StrokeOutcome::WithHints: ++c.withHints; break;
        case StrokeOutcome::Shown: ++c.shown; break;
        case StrokeOutcome::NotYet: break;
        }
        ++c.strokes;
    }
    return c;
}

}  // namespace tutor
