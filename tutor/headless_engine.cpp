/*
 * Puts the engine's hooks, settings, tool, dab and texture state back to start-up values, then
 * installs the undo history, selection hooks, recorder and paint link. This lets each headless run
 * start from identical state. NewHeadlessPaper then replaces every open document with a fresh
 * paper.
 */
#include "tutor/headless_engine.h"

#include "document/document.h"
#include "document/document_hooks.h"
#include "document/effect_params.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/textures.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "select/selection_edit.h"
#include "tutor/paint_link.h"
#include "tutor/player.h"
#include "tutor/recorder.h"
#include "tutor/tutor_seam.h"

namespace tutor {

void ResetHeadlessEngine(const std::string& programDir)
{
    // The resets come before the Install calls, because the installs fill hooks that these resets
    // put back to their defaults.
    ResetDocumentHooks();
    ResetUndoUiHooks();
    ResetTutorialHooks();
    ResetTutorSeam();
    SetDefaultEffectParams();
    paint::ResetCanvasHooks();
    paint::ResetToolSettings();
    paint::ResetToolState();
    paint::ResetCanvasInput();
    paint::ResetDabState();
    paint::ReleaseTextures();
    paint::SetPaperFolderBase(programDir);
    InstallUndoHistory();
    InstallSelectionHooks();
    InstallRecorder();
    InstallPaintLink();
    SetPlaybackSpeed(100);
}

Document* NewHeadlessPaper(int32_t w, int32_t h)
{
    // Each close removes the current first document, so the loop ends when none is left open.
    while (FirstOpenDocument())
        CloseDocument(FirstOpenDocument()->doc);
    // The size is passed through the new-document defaults; the caller's defaults are saved here
    // and put back right after creation.
    const NewDocumentDefaults saved = GetNewDocumentDefaults();
    SetNewDocumentDefaults(w, h, 0, "Untitled");
    Document* doc = CreateDocument(nullptr);
    SetNewDocumentDefaults(saved.width, saved.height, saved.colourMode, saved.title);
    return doc;
}

}  // namespace tutor
