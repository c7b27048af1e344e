// Arbitrary bytes as a lesson that is played and sought in: every record (captions with any flags,
// lengths and missing terminators among them) through the player with snapshots after each record,
// then seeks back and forth to strokes the input names, beyond the end too.  Nothing may crash, read
// or write out of bounds or leak; after every seek the document is still a document and the
// player stands where it was asked to.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "chainstore/chainstore.h"
#include "document/document.h"
#include "document/document_hooks.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/undo.h"
#include "select/selection_edit.h"
#include "tutor/captions.h"
#include "tutor/lesson_listing.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/snapshots.h"
#include "tutor/tutor_seam.h"
#include "lesson_bytes.h"

namespace {

using lesson_fuzz::Load;
using lesson_fuzz::Require;

size_t g_captionBytes = 0;

int Setup()
{
    lesson_fuzz::SetUpWorld();
    tutor::g_showCaption = [](const tutor::Caption& c) {
        Require(c.text.size() <= tutor::kCaptionTextLimit);
        g_captionBytes += c.text.size();
    };
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int once = Setup();
    (void)once;
    unsigned char* chain = Load(data, size);
    if (!chain)
        return 0;
    Require(!tutor::DescribeLesson(chain).empty());

    SetNewDocumentDefaults(48, 32, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    Require(doc != nullptr);
    NewLayerCommand(doc);
    tutor::Session& s = tutor::TheSession();
    s.chain = chain;
    s.playing = true;
    {
        tutor::Seekable lesson;
        Require(tutor::BeginSeekable(lesson, chain) == 1);
        lesson.store.intervalMicros = 0;
        lesson.store.budgetBytes = size_t{1} << 20;
        tutor::PlayUntil(lesson);
        const uint32_t strokes = lesson.index.Strokes();
        // where to go: the last bytes of the input, each a stroke number (past the end too)
        for (size_t i = 0; i < 6 && i < size; ++i) {
            const uint32_t k = data[size - 1 - i] % (strokes + 3);
            if (!tutor::SeekTo(lesson, k))
                continue;
            Require(tutor::Position(lesson) == (k < strokes ? k : strokes) || tutor::AtEnd(lesson));
            Require(CurrentDocument() == doc && doc->current && CountLayers(doc) == doc->layerCount);
            Require(doc->composite && doc->composite->width == doc->width && doc->composite->height == doc->height);
        }
        Require(lesson.store.bytes <= lesson.store.budgetBytes || lesson.store.shots.size() == 1);
        tutor::EndSeekable(lesson);
    }
    s.playing = false;
    tutor::ReleaseChain();
    CloseDocument(doc);
    return 0;
}
