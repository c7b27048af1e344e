// brisalo practice: a learner's strokes from a JSON file checked against a lesson recorded by the
// recorder (two brush strokes with a bucket click between them), the verdicts and counts it prints,
// and the inputs it refuses.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chainstore/chainstore.h"
#include "document/document_hooks.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "raster/bmp_file.h"
#include "tools/brisalo/brisalo_commands.h"
#include "run_brisalo.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

namespace {

using namespace tutor;

// Fixture for the practice command. BrisaloRun supplies Run and the captured out and err text.
// Each test gets its own temporary folder holding km1.tur, a lesson recorded in SetUp with two
// brush lines and a click between them. The lesson therefore has 3 strokes, of which the summaries
// count 2 as practised.
class BrisaloPractice : public ::testing::Test, public BrisaloRun {
protected:
    using BrisaloRun::Run;   // ::testing::Test has a Run of its own
    void SetUp() override
    {
        // The hook tables and the tutor seam are reset before Record installs the undo history and
        // the recorder, so nothing an earlier test installed drives this recording.
        ResetDocumentHooks();
        ResetTutorialHooks();
        ResetTutorSeam();
        // The folder name joins the test's name and the process id, so different tests or
        // processes running side by side never share files.
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("brisalo_practice_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + std::to_string(getpid()));
        // Anything left from an earlier run under the same name is removed first, so a stale
        // km1.prc cannot change what the progress test finds.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The lesson is named km1.tur because the progress test writes its damaged progress file
        // as km1.prc beside it in this folder.
        lesson_ = File("km1.tur");
        Record(lesson_, true);
    }
    void TearDown() override
    {
        // The seam and tutorial hooks are reset again after the test, as in SetUp, so this test's
        // recorder state does not reach the next one; the folder is removed last.
        ResetTutorSeam();
        ResetTutorialHooks();
        std::filesystem::remove_all(dir_);
    }

    // Every file a test writes is made through here, inside dir_, so TearDown's remove_all takes
    // all of them.
    std::string File(const char* name) const { return (dir_ / name).string(); }

    // The brush at size 20, a line at y = 50, a bucket click, a line at y = 100.
    static void Record(const std::string& path, bool withStrokes)
    {
        InstallUndoHistory();
        InstallRecorder();
        // The paper is 300 × 200, the size the --show checks expect of the written bitmap. If
        // BeginRecording does not return 1, ASSERT_EQ leaves Record at once without writing a
        // lesson.
        ASSERT_EQ(BeginRecording(300, 200), 1);
        // The tool and the size are set before any stroke, so both recorded lines use them.
        g_tutorialHooks.toolCommand(50023);
        g_tutorialHooks.brushSize(20);
        // With withStrokes false, only the tool and the size are recorded, which gives the lesson
        // without strokes that the refusal test needs.
        if (withStrokes) {
            // Each line runs from x = 50 through 150 to 250, left to right. A learner stroke from
            // 250 to 50 is the one that gets the "other way" miss.
            for (int y : {50, 100}) {
                g_tutorialHooks.pointerEvent(kMsgLeftDown, 50, y);
                g_tutorialHooks.pointerEvent(kMsgMove, 150, y);
                g_tutorialHooks.pointerEvent(kMsgMove, 250, y);
                g_tutorialHooks.pointerEvent(kMsgLeftUp, 250, y);
                // After the first line only, tool 50024 is chosen for one press and release at (5,
                // 5), and then tool 50023 is chosen back. The click sits between the lines as
                // stroke 2, so the second line becomes stroke 3.
                if (y == 50) {
                    g_tutorialHooks.toolCommand(50024);
                    g_tutorialHooks.pointerEvent(kMsgLeftDown, 5, 5);
                    g_tutorialHooks.pointerEvent(kMsgLeftUp, 5, 5);
                    g_tutorialHooks.toolCommand(50023);
                }
            }
        }
        // The session's chain is written to path and the 1-for-success result is checked; only
        // after that is the recording abandoned.
        ASSERT_EQ(PT_WriteBlockLink(TheSession().chain, path.c_str()), 1);
        AbandonRecording();
    }

    // Writes json into the test folder and returns its path. Calls that keep the default name
    // overwrite strokes.json, which later parts of a test rely on once the earlier Run has read
    // the file.
    std::string Strokes(const std::string& json, const char* name = "strokes.json") const
    {
        const std::string path = File(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path reaches Run.
        std::ofstream(path) << json;
        return path;
    }

    std::filesystem::path dir_;
    // Path of km1.tur, the lesson every test practises.
    std::string lesson_;
};

TEST_F(BrisaloPractice, PrintsAVerdictPerStrokeUnderTheThreeMissRule)
{
    // Traced through the three-miss rule: learner 1 passes stroke 1. Learner 2 is a single point
    // and is ignored without using a try. Learners 3, 4 and 5 are tries 1 to 3 at stroke 3, and
    // the third miss shows the stroke. Learner 6 comes after the last stroke and is ignored. Hence
    // the summary: 2 strokes, 1 at the first try, 1 shown, and next null.
    const std::string strokes = Strokes(R"({"strokes": [
        [[52, 52], [150, 51], [249, 50]],
        [[60, 100]],
        [[250, 100], [50, 100]],
        [[50, 180], [250, 180]],
        [[50, 180], [250, 180]],
        [[50, 100], [250, 100]]
    ]})");
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", strokes.c_str()}), 0) << err;
    const char* expected[] = {
        "{\"learner\": 1, \"stroke\": 1, \"try\": 1, \"verdict\": \"pass\", \"tolerance\": 14.64",
        "{\"learner\": 2, \"stroke\": 3, \"try\": 1, \"verdict\": \"ignored\", \"reason\": \"A click, not a stroke",
        "{\"learner\": 3, \"stroke\": 3, \"try\": 1, \"verdict\": \"miss\", \"reason\": \"Drawn the other way",
        "{\"learner\": 4, \"stroke\": 3, \"try\": 2, \"verdict\": \"miss\", \"reason\": \"Off the path",
        "{\"learner\": 5, \"stroke\": 3, \"try\": 3, \"verdict\": \"shown\"",
        "{\"learner\": 6, \"verdict\": \"ignored\", \"reason\": \"The practice is finished",
        "\"strokes\": 2, \"firstTry\": 1, \"withHints\": 0, \"shown\": 1, \"next\": null}\n",
    };
    // Each piece is searched for from where the previous one was found, so the test also checks
    // that the verdicts come out in this order.
    size_t at = 0;
    for (const char* e : expected) {
        const size_t found = out.find(e, at);
        ASSERT_NE(found, std::string::npos) << e << "\nin " << out;
        at = found;
    }
    // rfind at position 0 is a starts-with test: the output opens with the strictness, which is
    // normal when none is given.
    EXPECT_EQ(out.rfind("{\"strictness\": \"normal\", \"verdicts\": [", 0), 0u) << out;
    EXPECT_EQ(err, "");

    // Half a brush width off passes when relaxed, not when exact; a stylus stroke's pressure is
    // compared only where the teacher's had one (here none).
    const std::string offset = Strokes("[[[50, 62, 40], [250, 62, 200]]]");
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", offset.c_str(), "--strictness", "relaxed"}), 0);
    EXPECT_NE(out.find("\"verdict\": \"pass\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"pressure\": null"), std::string::npos) << out;
    // After stroke 1 passes, next names stroke 3, skipping the click.
    EXPECT_NE(out.find("\"next\": 3}"), std::string::npos) << out;
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", offset.c_str(), "--strictness", "exact"}), 0);
    EXPECT_NE(out.find("\"verdict\": \"miss\""), std::string::npos) << out;
    // The missed span runs from 0.00 to 1.00, which is the whole stroke under exact strictness.
    EXPECT_NE(out.find("\"missed\": [[0.00, 1.00]]"), std::string::npos) << out;

    // --show: the lesson's paper with the faint ghost of the next stroke, strong where it was missed.
    const std::string none = Strokes("[]", "none.json"), shown = File("turn.bmp");
    // Runs practice with --show and checks that the written picture has the lesson's 300 × 200
    // size and untouched paper (green 255) at (150, 150). It returns the green value at (150, 50),
    // on the first line, or -1 when the picture cannot be read.
    auto ghostAt = [&](const std::string& strokes, const char* strictness) {
        EXPECT_EQ(Run({"practice", lesson_.c_str(), "--strokes", strokes.c_str(), "--strictness", strictness,
                       "--show", shown.c_str()}),
                  0)
            << err;
        Bitmap* pic = PT_GetBITMAPFile(shown.c_str());
        EXPECT_NE(pic, nullptr);
        if (!pic)
            return -1;
        EXPECT_EQ(pic->width, 300);
        EXPECT_EQ(pic->height, 200);
        const int value = PicPixel(pic, 150, 50)[1];
        EXPECT_EQ(PicPixel(pic, 150, 150)[1], 255);
        DeletePic(pic);
        return value;
    };
    // With no learner strokes the ghost is of stroke 1 and faint, green between 150 and 230; after
    // an exact miss of that stroke the ghost is strong, below 100.
    const int faint = ghostAt(none, "normal"), missed = ghostAt(offset, "exact");
    EXPECT_GT(faint, 150);
    EXPECT_LT(faint, 230);
    EXPECT_LT(missed, 100);

    // From the second stroke on, the learner's first stroke is checked against stroke 3.
    const std::string second = Strokes("[[[50, 100], [250, 100]]]");
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", second.c_str(), "--from", "2"}), 0) << err;
    EXPECT_NE(out.find("\"stroke\": 3, \"try\": 1, \"verdict\": \"pass\""), std::string::npos) << out;
    // Starting from the second practised stroke, the summary counts only the one stroke checked.
    EXPECT_NE(out.find("\"strokes\": 1, \"firstTry\": 1"), std::string::npos) << out;
}

TEST_F(BrisaloPractice, ProgressGoesOnWhereTheLastSessionStopped)
{
    const std::string first = Strokes("[[[50, 50], [250, 50]]]");
    // The first run with --progress finds no saved progress; it keeps the relaxed strictness and
    // the one stroke done for the next run.
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", first.c_str(), "--progress", "--strictness", "relaxed"}),
              0)
        << err;
    EXPECT_NE(out.find("\"progress\": {\"found\": \"none\", \"line\": \"1 of 2 strokes: 1 at the first try, 0 with "
                       "hints, 0 shown\"}"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"next\": 3}"), std::string::npos) << out;

    // The next session goes on at stroke 3 with the strictness kept.
    const std::string second = Strokes("[[[50, 100], [250, 100]]]", "second.json");
    // No --strictness is given here: the relaxed at the start of the output comes from the saved
    // progress.
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", second.c_str(), "--progress"}), 0) << err;
    EXPECT_EQ(out.rfind("{\"strictness\": \"relaxed\"", 0), 0u) << out;
    EXPECT_NE(out.find("\"stroke\": 3, \"try\": 1, \"verdict\": \"pass\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"found\": \"kept\", \"line\": \"2 of 2 strokes: 2 at the first try"), std::string::npos)
        << out;

    // All painted: the next session starts over.
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", first.c_str(), "--progress"}), 0) << err;
    EXPECT_NE(out.find("\"stroke\": 1, \"try\": 1, \"verdict\": \"pass\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"line\": \"1 of 2 strokes"), std::string::npos) << out;

    // A damaged progress file is reported and replaced by a sound one.
    std::ofstream(File("km1.prc"), std::ios::binary) << "BPRC and then nonsense";
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", first.c_str(), "--progress"}), 0) << err;
    EXPECT_NE(out.find("\"found\": \"damaged\", \"line\": \"1 of 2 strokes"), std::string::npos) << out;
    ASSERT_EQ(Run({"practice", lesson_.c_str(), "--strokes", second.c_str(), "--progress"}), 0) << err;
    EXPECT_NE(out.find("\"found\": \"kept\""), std::string::npos) << out;
}

TEST_F(BrisaloPractice, BadInputIsRefusedWithOneLine)
{
    const std::string empty = File("empty.tur");
    // Record is static and records into another file; lesson_, written in SetUp, is left as it
    // was.
    Record(empty, false);
    const std::string good = Strokes("[[[50, 50], [250, 50]]]");
    const std::string junk = File("junk.tur");
    std::ofstream(junk) << "not a lesson";
    // Works like Strokes, but every case gets its own file name, so all the files exist together.
    auto strokesFile = [this](const char* name, const char* json) {
        const std::string path = File(name);
        std::ofstream(path) << json;
        return path;
    };
    const std::string unclosed = strokesFile("a.json", "[[[1, 2],\n [3, 4]");
    const std::string pressure = strokesFile("b.json", "[[[1, 2, 300]]]");
    const std::string point = strokesFile("c.json", "[[[1]]]");
    const std::string object = strokesFile("d.json", "{\"lines\": []}");
    // Five thousand opening brackets with nothing closed: deeper nesting than the reader accepts.
    const std::string deep = strokesFile("e.json", std::string(5000, '[').c_str());
    // 1e999 lies beyond the range of a double, and the reader reports that the point has no
    // position.
    const std::string nan = strokesFile("f.json", "[[[1e999, 2]]]");
    const std::string missing = File("missing.json");
    // Status 2 marks a malformed command line; status 1 marks a file that cannot be read or
    // content the practice cannot use, such as --from 7 on a 3-stroke lesson.
    const struct {
        std::vector<const char*> args;
        int status;
        const char* reason;
    } cases[] = {
        {{"practice", lesson_.c_str()}, 2, "usage: brisalo practice"},
        {{"practice", lesson_.c_str(), "--strokes"}, 2, "usage: brisalo practice"},
        {{"practice", lesson_.c_str(), "--strokes", good.c_str(), "--strictness", "lax"}, 2, "no strictness lax"},
        {{"practice", lesson_.c_str(), "--strokes", good.c_str(), "--from", "0"}, 2, "--from needs a stroke number"},
        {{"practice", lesson_.c_str(), "--strokes", missing.c_str()}, 1, "cannot read"},
        {{"practice", junk.c_str(), "--strokes", good.c_str()}, 1, "as a lesson"},
        {{"practice", empty.c_str(), "--strokes", good.c_str()}, 1, "This lesson has no strokes to practise."},
        {{"practice", lesson_.c_str(), "--strokes", good.c_str(), "--from", "7"}, 1,
         "This lesson has only 3 strokes; there is no stroke 7 to practise from."},
        {{"practice", lesson_.c_str(), "--strokes", unclosed.c_str()}, 1, "line 2: expected ',' or ']'"},
        {{"practice", lesson_.c_str(), "--strokes", pressure.c_str()}, 1, "pressure runs from 0 to 255"},
        {{"practice", lesson_.c_str(), "--strokes", point.c_str()}, 1, "point 1 of stroke 1 is not [x, y]"},
        {{"practice", lesson_.c_str(), "--strokes", object.c_str()}, 1, "no \"strokes\" member"},
        {{"practice", lesson_.c_str(), "--strokes", deep.c_str()}, 1, "nested too deeply"},
        {{"practice", lesson_.c_str(), "--strokes", nan.c_str()}, 1, "no position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Run(c.args), c.status);
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The message is exactly one line: its only newline is its last character.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_EQ(out, "");
    }
}

}  // namespace
