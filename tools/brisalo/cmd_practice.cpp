/*
 * Reads a learner's strokes from a JSON file and submits them one by one to a practice session
 * begun on a lesson, then prints one JSON object. The object holds a verdict per stroke, counts
 * for the stretch practised, and the number of the stroke due next. With --progress, outcomes kept
 * beside the lesson are loaded first and written back at the end; with --show, the paper as the
 * learner would see it next is written as a BMP. The lesson is read as a block chain and freed
 * once the session has begun and the paper size has been taken from it.
 */
#include "tools/brisalo/cmd_practice.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "chainstore/chainstore.h"
#include "tools/brisalo/brisalo_support.h"
#include "tools/brisalo/practice_input.h"
#include "raster/bmp_file.h"
#include "tutor/old_lessons.h"
#include "tutor/practice_ghost.h"
#include "tutor/practice_progress.h"
#include "tutor/practice_session.h"

namespace {

using brisalo::Fail;
using brisalo::kExitFailed;
using brisalo::kExitOk;
using brisalo::kExitUsage;

const char* const kPracticeUsage =
    "usage: brisalo practice LESSON.tur --strokes STROKES.json [--strictness relaxed|normal|exact] "
    "[--from STROKE] [--until STROKE] [--progress] [--show OUT.bmp]";

// Anything larger is no list of strokes painted by hand.
constexpr std::streamoff kLargestStrokesFile = 64 << 20;

// Writes two decimals, 3.14159 as "3.14". NaN and infinities become JSON null, since the %f text
// for them is not valid JSON.
std::string Real(double v)
{
    if (!std::isfinite(v))
        return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Any turn other than the three named maps to "ignored".
const char* TurnName(tutor::Turn t)
{
    switch (t) {
    case tutor::Turn::Passed: return "pass";
    case tutor::Turn::Missed: return "miss";
    case tutor::Turn::Shown: return "shown";
    default: return "ignored";
    }
}

// The reason for the learner, as JSON text (the sentences are plain ASCII).
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// learner is the stroke's 1-based place in the input. finished means no stroke was due before this
// submission, and only learner, verdict and reason are written. An ignored turn gets a reason
// chosen by empty. Other turns carry the check's numbers, a reason only on a miss, null pressure
// when it is negative, and missed as a list of pairs.
std::string Verdict(size_t learner, const tutor::TurnResult& r, bool finished, bool empty)
{
    std::string j = "{\"learner\": " + std::to_string(learner);
    if (finished)
        return j + ", \"verdict\": \"ignored\", \"reason\": \"The practice is finished: there is no stroke left.\"}";
    j += ", \"stroke\": " + std::to_string(r.stroke) + ", \"try\": " + std::to_string(r.attempt) +
         ", \"verdict\": \"" + TurnName(r.turn) + "\"";
    if (r.turn == tutor::Turn::Ignored)
        return j + ", \"reason\": " +
               Quoted(empty ? "A stroke without points." : "A click, not a stroke: paint along the ghost.") + "}";
    const tutor::StrokeCheck& c = r.check;
    if (!c.pass)
        j += ", \"reason\": " + Quoted(tutor::MissReason(c));
    j += ", \"tolerance\": " + Real(c.tolerance) + ", \"distance\": [" + Real(c.teacherToLearner) + ", " +
         Real(c.learnerToTeacher) + "], \"worst\": " + Real(c.worst) + ", \"direction\": " + Real(c.direction) +
         ", \"length\": " + Real(c.lengthRatio) + ", \"pressure\": " + (c.pressure < 0 ? "null" : Real(c.pressure)) +
         ", \"missed\": [";
    for (size_t i = 0; i < c.missed.size(); ++i)
        j += (i ? ", [" : "[") + Real(c.missed[i].first) + ", " + Real(c.missed[i].second) + "]";
    return j + "]}";
}

// Reads the whole file in binary after finding its size by seeking. A negative size from a failed
// tellg, or one above the limit, is refused.
bool ReadText(const char* path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kLargestStrokesFile)
        return false;
    in.seekg(0);
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    // Success also covers a stream that stopped at end of file.
    return static_cast<bool>(in) || in.eof();
}

// The '-' test matters because strtoul would turn "-1" into a huge value. "", "0", "3a" and
// anything above 0xFFFFFFFF are refused.
bool StrokeNumber(const char* text, uint32_t* n)
{
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!*text || *end || text[0] == '-' || v == 0 || v > 0xFFFFFFFFul)
        return false;
    *n = static_cast<uint32_t>(v);
    return true;
}

// The paper as the learner sees it after the strokes given: the ghost of the stroke whose turn it is,
// with the hint of the last miss on it, or the sign of the last pass.  Drawn on a white paper of the
// lesson's size at 1:1.
bool ShowTurn(const tutor::PracticeSession& session, const tutor::TurnResult& last, int width, int height,
              const char* path)
{
    Bitmap* paper = NewRGBPic(width, height);
    if (!paper)
        return false;
    // Every byte set to 255 gives white paper.
    std::memset(paper->bits, 255, PicBytes(paper));
    tutor::PracticeShow show;
    // With no stroke due, no ghost is drawn.
    if (const tutor::LessonStroke* next = tutor::PracticeStroke(session)) {
        show.turn = true;
        show.stroke = next->number;
        show.ghost = tutor::TeacherPath(session, *next);
        show.width = tutor::StrokeWidth(next->size);
        show.colour = next->colour;
        // The hint shows only when the last miss was on the stroke still due.
        if (last.turn == tutor::Turn::Missed && last.stroke == next->number)
            show.hint = last.check.missed;
    }
    if (last.turn == tutor::Turn::Passed) {
        // Stroke numbers start at 1, so stroke n is at index n-1.
        const tutor::LessonStroke& passed = session.strokes[last.stroke - 1];
        const std::vector<tutor::StrokePoint> path = tutor::TeacherPath(session, passed);
        show.passed = true;
        // The pass sign sits at the end of the teacher's path.
        show.signX = path.back().x;
        show.signY = path.back().y;
    }
    // 1:1, the path through the pixels' centres.
    tutor::DrawPracticeOverlay(paper, Rect{0, 0, width, height}, show, tutor::GhostPlacement{1, 0.5, 0.5});
    const int written = PT_PutBITMAPFile(paper, path);
    DeletePic(paper);
    return written != 0;
}

}  // namespace

// Returns -1 for any other command.
int RunPracticeCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    if (argc < 2 || std::strcmp(argv[1], "practice") != 0)
        return -1;
    if (argc < 3)
        return Fail(err, kExitUsage, kPracticeUsage);
    const char* lesson = argv[2];
    const char* strokesPath = nullptr;
    const char* showPath = nullptr;
    tutor::Strictness strictness = tutor::Strictness::Normal;
    uint32_t from = 0, until = 0;
    bool keepProgress = false, strictnessGiven = false;
    // Options come in pairs. --progress takes no value, so i steps back and moves on by one. For
    // "L --progress --strokes s.json": i=3 is --progress, i=4 is --strokes with s.json, i=6 ends
    // the loop.
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--progress") {
            keepProgress = true;
            --i;
            continue;
        }
        // An option with no value after it is a usage error.
        if (i + 1 >= argc)
            return Fail(err, kExitUsage, kPracticeUsage);
        const char* value = argv[i + 1];
        if (option == "--strokes") {
            strokesPath = value;
        } else if (option == "--strictness") {
            if (!tutor::ParseStrictness(value, &strictness))
                return Fail(err, kExitUsage, std::string("no strictness ") + value + " (relaxed, normal or exact)");
            // Remembered so that a strictness given here wins over the kept one.
            strictnessGiven = true;
        } else if (option == "--show") {
            showPath = value;
        } else if (option == "--from" || option == "--until") {
            // One parser serves both options; the pointer picks the variable.
            if (!StrokeNumber(value, option == "--from" ? &from : &until))
                return Fail(err, kExitUsage, option + " needs a stroke number from 1 on, not " + value);
        } else {
            return Fail(err, kExitUsage, kPracticeUsage);
        }
    }
    if (!strokesPath)
        return Fail(err, kExitUsage, kPracticeUsage);

    std::string text, why;
    std::vector<brisalo::LearnerStroke> learner;
    if (!ReadText(strokesPath, &text))
        return Fail(err, kExitFailed, std::string("cannot read ") + strokesPath);
    if (!brisalo::ParseLearnerStrokes(text, &learner, &why))
        return Fail(err, kExitFailed, std::string(strokesPath) + ", " + why);

    unsigned char* chain = PT_ReadBlockLink(lesson);
    if (!chain)
        return Fail(err, kExitFailed, std::string("cannot read ") + lesson + " as a lesson");
    // With --progress the outcomes kept beside the lesson come first, and practice goes on at the
    // first stroke not painted yet (from the start again once all were).
    tutor::PracticeSession session;
    tutor::PracticeProgress kept;
    // Passed to ReadProgress and stored with the progress written back.
    const uint32_t lessonBytes = tutor::LessonFileBytes(lesson);
    tutor::ProgressState found = tutor::ProgressState::None;
    if (keepProgress) {
        found = tutor::ReadProgress(lesson, lessonBytes, &kept);
        // Only a Kept state restores outcomes. None, damaged and stale start fresh, and their
        // progress is overwritten at the end.
        if (found == tutor::ProgressState::Kept) {
            session.outcomes = kept.outcomes;
            if (!strictnessGiven)
                strictness = kept.strictness;
            if (from == 0)
                from = tutor::ResumeStroke(kept.outcomes);
            if (from == 0)
                session.outcomes.clear();
        }
    }
    // A from of 0 means begin at stroke 1; until stays 0 when not given.
    const int begun = tutor::BeginPractice(session, chain, from ? from : 1, until, strictness, &why);
    int paperWidth = 0, paperHeight = 0;
    tutor::LessonPaper(chain, &paperWidth, &paperHeight);
    // Freed before the begun check, so a failed start frees it too.
    PT_FreeBlockLink(chain);
    if (!begun)
        return Fail(err, kExitFailed, why);

    std::string json = "{\"strictness\": \"" + std::string(tutor::StrictnessName(strictness)) + "\", \"verdicts\": [";
    tutor::TurnResult last;
    // Every input stroke is submitted, even after the lesson is finished. last keeps the result of
    // the last stroke submitted while one was still due.
    for (size_t i = 0; i < learner.size(); ++i) {
        const bool finished = tutor::PracticeStroke(session) == nullptr;
        const tutor::TurnResult r = tutor::SubmitStroke(session, learner[i].points, learner[i].stylus);
        json += (i ? ", " : "") + Verdict(i + 1, r, finished, learner[i].points.empty());
        if (!finished)
            last = r;
    }
    if (showPath && !ShowTurn(session, last, paperWidth, paperHeight, showPath))
        return Fail(err, kExitFailed, std::string("cannot write ") + showPath);
    // The counts of the stretch practised here.
    const tutor::PracticeCounts c = tutor::CountOutcomes(session.outcomes, session.begin, session.end);
    // Saves the lesson size, strictness and all outcomes, including those loaded before this run.
    if (keepProgress) {
        kept.lessonBytes = lessonBytes;
        kept.strictness = strictness;
        kept.outcomes = session.outcomes;
        if (!tutor::WriteProgress(lesson, kept))
            return Fail(err, kExitFailed, "cannot write " + tutor::ProgressPath(lesson));
        const tutor::PracticeCounts all = tutor::CountOutcomes(session.outcomes);
        // found reports what was read before this run.
        static const char* const kFound[] = {"none", "kept", "damaged", "stale"};
        json += "], \"progress\": {\"found\": \"" + std::string(kFound[static_cast<int>(found)]) +
                "\", \"line\": " + Quoted(tutor::ProgressLine(all)) + "}";
    } else {
        json += "]";
    }
    // Null once no stroke is due, printed as JSON null.
    const tutor::LessonStroke* next = tutor::PracticeStroke(session);
    json += ", \"strokes\": " + std::to_string(c.strokes) + ", \"firstTry\": " + std::to_string(c.firstTry) +
            ", \"withHints\": " + std::to_string(c.withHints) + ", \"shown\": " + std::to_string(c.shown) +
            ", \"next\": " + (next ? std::to_string(next->number) : std::string("null")) + "}\n";
    // A failed write or flush of the output is a failure even though every step succeeded.
    if (std::fputs(json.c_str(), out) < 0 || std::fflush(out) != 0)
        return Fail(err, kExitFailed, "cannot write the output");
    return kExitOk;
}
