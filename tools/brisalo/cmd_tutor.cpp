#include "tools/brisalo/cmd_tutor.h"

#include <cctype>
#include <string>

#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/undo.h"
#include "document/vkd_file.h"
#include "raster/bmp_file.h"
#include "select/selection_edit.h"
#include "tools/brisalo/brisalo_support.h"
#include "tutor/lesson_listing.h"
#include "tutor/old_lessons.h"
#include "tutor/headless_lesson.h"
#include "tutor/paint_link.h"
#include "tutor/playback.h"
#include "tutor/recorder.h"

namespace {

int Fail(std::FILE* err, const std::string& reason) { return brisalo::Fail(err, brisalo::kExitFailed, reason); }

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EndsWith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int LessonCommand(const char* lesson, std::FILE* out, std::FILE* err)
{
    unsigned char* chain = PT_ReadBlockLink(lesson);
    if (!chain)
        return Fail(err, std::string("cannot read ") + lesson + " as a lesson");
    const std::string json = tutor::DescribeLesson(chain);
    PT_FreeBlockLink(chain);
    if (std::fputs(json.c_str(), out) < 0 || std::fflush(out) != 0)
        return Fail(err, "cannot write the output");
    return 0;
}

int PlayCommand(const char* lesson, const char* picture, long long until, std::FILE* err)
{
    const std::string target = Lower(picture);
    const bool vkd = EndsWith(target, ".vkd");
    if (!vkd && !EndsWith(target, ".bmp"))
        return Fail(err, std::string("cannot tell what to write from the name ") + picture + " (.bmp or .vkd)");
    unsigned char* chain = PT_ReadBlockLink(lesson);
    if (!chain)
        return Fail(err, std::string("cannot read ") + lesson + " as a lesson");
    int width = 0, height = 0;
    tutor::LessonPaper(chain, &width, &height);
    PT_FreeBlockLink(chain);

    InstallUndoHistory();
    InstallSelectionHooks();
    tutor::InstallRecorder();
    tutor::InstallPaintLink();
    const NewDocumentDefaults saved = GetNewDocumentDefaults();
    SetNewDocumentDefaults(width, height, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    SetNewDocumentDefaults(saved.width, saved.height, saved.colourMode, saved.title);
    if (!doc)
        return Fail(err, "cannot make a paper of " + std::to_string(width) + " x " + std::to_string(height));
    int status = 0;
    tutor::Seekable lessonPlay;
    if (!tutor::OpenHeadlessLesson(lesson, lessonPlay)) {
        status = Fail(err, std::string("cannot read ") + lesson + " as a lesson");
    } else {
        const uint32_t strokes = lessonPlay.index.Strokes();
        if (until > static_cast<long long>(strokes)) {
            status = Fail(err, std::string(lesson) + " has " + std::to_string(strokes) + " strokes, not " +
                                   std::to_string(until));
        } else {
            const unsigned char* stop =
                until < 0 ? nullptr : tutor::StopBlock(lessonPlay.player.chain, lessonPlay.index, static_cast<uint32_t>(until));
            tutor::PlayUntil(lessonPlay, stop);
        }
        tutor::CloseHeadlessLesson(lessonPlay);
    }
    if (status == 0) {
        ComposeDocument(doc, nullptr);
        const int written = vkd ? WriteLayeredDocument(picture, doc) : PT_PutBITMAPFile(doc->composite, picture);
        if (!written)
            status = Fail(err, std::string("cannot write ") + picture);
    }
    CloseDocument(doc);
    return status;
}
