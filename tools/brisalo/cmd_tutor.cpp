/*
 * Implements the lesson and play commands. LessonCommand reads a lesson's block chain and prints
 * tutor::DescribeLesson's JSON. PlayCommand parses --until and --scale-to and reads the lesson's
 * paper size from its chain. It then resets the headless engine with the program folder found from
 * the lesson's path, plays the lesson onto a fresh paper up to a stop block, and writes the
 * composite as a BMP or the layers as a VKD. The chain is read and freed once for the size, and
 * the lesson is then opened again through the headless player.
 */
#include "tools/brisalo/cmd_tutor.h"

#include <cctype>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/vkd_file.h"
#include "raster/bmp_file.h"
#include "tools/brisalo/brisalo_support.h"
#include "tutor/lesson_listing.h"
#include "tutor/old_lessons.h"
#include "tutor/headless_engine.h"
#include "tutor/headless_lesson.h"
#include "tutor/playback.h"
#include "tutor/scaled_lesson.h"

namespace {

// Runtime failures exit with kExitFailed; command-line mistakes call brisalo::Fail directly with
// kExitUsage.
int Fail(std::FILE* err, const std::string& reason) { return brisalo::Fail(err, brisalo::kExitFailed, reason); }

std::string Lower(std::string s)
{
    // The character goes through unsigned char first, because tolower is undefined for negative
    // values other than EOF.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EndsWith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    // The size test comes first, so a name shorter than the tail, such as "a" against ".bmp",
    // never reaches compare with a wrapped offset.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int LessonCommand(const char* lesson, std::FILE* out, std::FILE* err)
{
    // The chain is freed before the output is written, so a write failure leaks nothing.
    unsigned char* chain = PT_ReadBlockLink(lesson);
    if (!chain)
        return Fail(err, std::string("cannot read ") + lesson + " as a lesson");
    const std::string json = tutor::DescribeLesson(chain);
    PT_FreeBlockLink(chain);
    // Both a failed write and a failed flush are reported, so a full disk or a closed pipe is not
    // taken as success.
    if (std::fputs(json.c_str(), out) < 0 || std::fflush(out) != 0)
        return Fail(err, "cannot write the output");
    return 0;
}

namespace {

// A count of strokes on the command line: digits only, at most nine of them; -1 otherwise.
long long StrokeCount(const char* text)
{
    // With at most nine digits the value stays below 10^9, and "0" is a valid count of zero.
    const size_t n = std::strlen(text);
    if (n == 0 || n > 9 || std::strspn(text, "0123456789") != n)
        return -1;
    return std::atoll(text);
}

// W x H as "WxH", each side at most six digits.
// The program directory of a lesson that lies in its tutorial folder (...\glib\tutor\km1.tur), whose
// papers the lesson paints on; "" elsewhere (the media then paint bare).
std::string ProgramFolderOf(const char* lesson)
{
    // For "C:/x/glib/tutor/km1.tur" the folder is "tutor" with parent "glib", so the program
    // folder is "C:/x"; the names are compared case-insensitively, and "glib/tutor/km1.tur" gives
    // "." because its program path is empty.
    const std::filesystem::path folder = std::filesystem::path(lesson).parent_path();
    if (Lower(folder.filename().string()) != "tutor" || Lower(folder.parent_path().filename().string()) != "glib")
        return "";
    const std::filesystem::path program = folder.parent_path().parent_path();
    return program.empty() ? "." : program.string();
}

bool PaperSize(const char* text, int* w, int* h)
{
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    // The text is split at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails
    // because "600x2" is not all digits.
    const std::string a(text, x), b(x + 1);
    const long long ww = StrokeCount(a.c_str()), hh = StrokeCount(b.c_str());
    // Each side needs one to six digits and must not be zero, so "0x600" and "1234567x10" are
    // refused.
    if (a.size() > 6 || b.size() > 6 || ww <= 0 || hh <= 0)
        return false;
    *w = static_cast<int>(ww);
    *h = static_cast<int>(hh);
    return true;
}

}  // namespace

int PlayCommand(int argc, const char* const* argv, std::FILE* err)
{
    const char* lesson = argv[2];
    const char* picture = argv[3];
    long long until = -1;
    int scaleW = 0, scaleH = 0;
    // Every option takes a value, so they are read two at a time, and a lone trailing flag is
    // reported.
    for (int i = 4; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return brisalo::Fail(err, brisalo::kExitUsage, flag + " needs a value");
        if (flag == "--until") {
            until = StrokeCount(argv[i + 1]);
            if (until < 0)
                return brisalo::Fail(err, brisalo::kExitUsage,
                                     std::string("--until takes a number of strokes, not ") + argv[i + 1]);
        } else if (flag == "--scale-to") {
            if (!PaperSize(argv[i + 1], &scaleW, &scaleH))
                return brisalo::Fail(err, brisalo::kExitUsage, std::string("--scale-to takes WxH, not ") + argv[i + 1]);
        } else {
            return brisalo::Fail(err, brisalo::kExitUsage, "unknown option " + flag);
        }
    }
    // The extension is compared in lower case, so OUT.BMP works. It is checked before the lesson
    // is read, so a bad name fails without touching the lesson.
    const std::string target = Lower(picture);
    const bool vkd = EndsWith(target, ".vkd");
    if (!vkd && !EndsWith(target, ".bmp"))
        return Fail(err, std::string("cannot tell what to write from the name ") + picture + " (.bmp or .vkd)");
    unsigned char* chain = PT_ReadBlockLink(lesson);
    if (!chain)
        return Fail(err, std::string("cannot read ") + lesson + " as a lesson");
    int width = 0, height = 0;
    // Only the paper size is taken from this first read, and the chain is freed right after.
    tutor::LessonPaper(chain, &width, &height);
    PT_FreeBlockLink(chain);
    // scaleW is nonzero only after --scale-to, because PaperSize refuses zero sides; CheckScaling
    // returns an empty reason when the scaling is acceptable.
    if (scaleW) {
        if (const std::string reason = tutor::CheckScaling(width, height, scaleW, scaleH); !reason.empty())
            return Fail(err, reason);
        width = scaleW;
        height = scaleH;
    }

    // The engine is reset with the program folder before the paper is made, so the lesson's papers
    // are found when one exists.
    tutor::ResetHeadlessEngine(ProgramFolderOf(lesson));
    Document* doc = tutor::NewHeadlessPaper(width, height);
    if (!doc)
        return Fail(err, "cannot make a paper of " + std::to_string(width) + " x " + std::to_string(height));
    int status = 0;
    tutor::Seekable lessonPlay;
    std::string error;
    // OpenHeadlessLesson reports success as 1; any other result counts as a read failure.
    const bool opened = tutor::OpenHeadlessLesson(lesson, lessonPlay) == 1;
    if (!opened) {
        status = Fail(err, std::string("cannot read ") + lesson + " as a lesson");
    } else if (scaleW && !tutor::ScaleHeadlessLesson(lessonPlay, scaleW, scaleH, &error)) {
        status = Fail(err, error);
    } else {
        const uint32_t strokes = lessonPlay.index.Strokes();
        // until may equal the stroke count, which plays every stroke; -1 (no --until) leaves stop
        // null and plays the whole lesson.
        if (until > static_cast<long long>(strokes)) {
            status = Fail(err, std::string(lesson) + " has " + std::to_string(strokes) + " strokes, not " +
                                   std::to_string(until));
        } else {
            const unsigned char* stop =
                until < 0 ? nullptr : tutor::StopBlock(lessonPlay.player.chain, lessonPlay.index, static_cast<uint32_t>(until));
            tutor::PlayUntil(lessonPlay, stop);
        }
    }
    // The lesson is closed whenever it was opened, including after a scaling or stroke-count
    // failure.
    if (opened)
        tutor::CloseHeadlessLesson(lessonPlay);
    if (status == 0) {
        // The document is composed first, so the composite written as a BMP shows every layer.
        ComposeDocument(doc, nullptr);
        const int written = vkd ? WriteLayeredDocument(picture, doc) : PT_PutBITMAPFile(doc->composite, picture);
        if (!written)
            status = Fail(err, std::string("cannot write ") + picture);
    }
    // The paper is closed on every path once it exists, success or failure.
    CloseDocument(doc);
    return status;
}
