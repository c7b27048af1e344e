// Arbitrary bytes as a lesson file: whatever the chain library accepts is listed and then played,
// record by record, onto a small picture with a few layers.  Sizes, layer indices, depths and bulk
// data that the lesson only claims must never crash the player, write out of bounds or allocate
// what the data cannot back; afterwards the picture must still be a picture.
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
#include "tutor/lesson_listing.h"
#include "tutor/player.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"
#include "lesson_bytes.h"

namespace {

using lesson_fuzz::Load;
using lesson_fuzz::Require;

int Setup()
{
    lesson_fuzz::SetUpWorld();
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

    SetNewDocumentDefaults(64, 48, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    Require(doc != nullptr);
    NewLayerCommand(doc);
    NewLayerCommand(doc);
    tutor::Session& s = tutor::TheSession();
    s.chain = chain;
    s.playing = true;
    tutor::Player p;
    p.chain = chain;
    tutor::RunPlayer(p, nullptr);
    tutor::ReleasePlayer(p);
    s.playing = false;
    tutor::ReleaseChain();

    Require(CurrentDocument() == doc && doc->layerCount >= 1 && doc->current);
    Require(CountLayers(doc) == doc->layerCount);
    while (Undo(doc))
        ;
    CloseDocument(doc);
    return 0;
}
