/*
 * Holds the default function tables behind g_documentHooks and g_undoHooks, and lets them be
 * restored. Each default does nothing or gives the fixed answer the header documents. The document
 * core can therefore call any pointer without a null check, even before the shell has installed
 * its own.
 */
#include "document/document_hooks.h"

#include "raster/text_bytes.h"

namespace {

int AnswerYes(const char*, const char*) { return kAnswerYes; }
// The prompt default answers kAnswerNo, so the caller's text buffer is left as it came and counts
// as unconfirmed.
int NoPrompt(const char*, char*, int) { return kAnswerNo; }
int NoReader(const char*, Document*) { return 0; }
Bitmap* NoImporter(const char*) { return nullptr; }
void NoPath(const char*) {}
// Returning 1 lets document creation and history creation succeed even though nothing is made.
int Accept(Document*) { return 1; }
void NoDoc(Document*) {}
void NoPresent(Document*, const Rect&) {}
void NoLayer(Document*, Layer*) {}
void Nothing() {}

// Returning 0 tells the document to free the removed or merged layers at once, because no history
// keeps them.
int KeepNoLayer(Document*, int, Layer*) { return 0; }
void NoNewLayer(Document*, int, const char*) {}
int KeepNoMerge(Document*, Layer*, Layer*, Layer*) { return 0; }
void NoProps(Document*, int, const LayerProps&, const LayerProps&) {}
void NoEffects(Document*, int, const LayerEffectState&, const LayerEffectState&) {}
void NoMove(Document*, int, int, int) {}
void NoIndex(Document*, int) {}
void NoDuplicate(Document*, int, Layer*) {}

constexpr DocumentHooks kDefaultDocumentHooks = {
    .messageBox = AnswerYes,
    .promptText = NoPrompt,
    .readDocument = NoReader,
    .importRaster = NoImporter,
    .addRecentFile = NoPath,
    .documentCreated = Accept,
    .documentClosing = NoDoc,
    .currentDocumentChanged = NoDoc,
    .presentRect = NoPresent,
    .canvasResized = NoDoc,
    .refreshLayerBox = NoDoc,
    .refreshOverlay = NoLayer,
    .dropFloating = NoLayer,
    .beginWait = Nothing,
    .endWait = Nothing,
    .createHistory = Accept,
    .discardHistory = NoDoc,
    .releaseSelection = NoDoc,
    .charBytes = Utf8CharBytes,
};
constexpr UndoHooks kDefaultUndoHooks = {
    .deleteLayer = KeepNoLayer,
    .newLayer = NoNewLayer,
    .mergeDown = KeepNoMerge,
    .layerProps = NoProps,
    .layerEffects = NoEffects,
    .moveLayer = NoMove,
    .toggleVisibility = NoIndex,
    .duplicateLayer = NoDuplicate,
};

}  // namespace

DocumentHooks g_documentHooks = kDefaultDocumentHooks;
UndoHooks g_undoHooks = kDefaultUndoHooks;

// Assigns whole tables, so every pointer a test replaced goes back together; the tutorial hooks
// are reset as well.
void ResetDocumentHooks()
{
    g_documentHooks = kDefaultDocumentHooks;
    g_undoHooks = kDefaultUndoHooks;
    ResetTutorialHooks();
}
