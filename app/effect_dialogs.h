// The four layer-effect dialogs: drop shadow, inner shadow, outer glow and inner glow of the current
// layer.  Each shows the effect's values (blur, size, angle, opacity, distance as the effect has
// them), its colour, its blend mode and whether it is on; every change shows at once on the canvas.
// OK keeps the values as one undoable change and makes them the defaults for new layers; Cancel puts
// the layer back as it was.
//
// The dialogs open on the modal dialog layer and close themselves; the preview itself is plain
// functions on the document, so it runs and is tested without a screen.
#pragma once
#include "document/document.h"
#include "raster/bitmap.h"

namespace app {

// What a dialog is editing: which effect, whether it is on, and its values (the shadow block for the
// two shadows, the glow block for the two glows).
struct EffectEdit {
    int slot = 0;    // kSlotDropShadow, kSlotInnerShadow, kSlotOuterGlow or kSlotInnerGlow
    bool enabled = true;
    ShadowParams shadow{};
    GlowParams glow{};
};

// The effect slot a dialog command (50129..50132) edits, or -1.
int EffectSlotOfCommand(int command);
// The edit a dialog starts with: the layer's own values, switched on (opening the dialog is asking
// for the effect); values out of range are held to it.
EffectEdit StartEffectEdit(const Layer* layer, int slot);
// Shows the edit on the current layer without an undo record or the modified mark.  0 when the
// masks cannot be made (the layer is then put back as original has it).
int PreviewEffect(Document* doc, const LayerEffectState& original, const EffectEdit& edit);
// Puts the current layer's effects back as original has them, and shows it.
void RestoreEffects(Document* doc, const LayerEffectState& original);
// Puts the layer back, then applies the edit as one undoable change that also sets the defaults.
int ConfirmEffect(Document* doc, const LayerEffectState& original, const EffectEdit& edit);

// The colours the dialogs offer besides their palette: the current foreground and background.
using ColourSource = Colour (*)(bool background);
void SetEffectColourSource(ColourSource source);

// Opens the dialog of a command 50129..50132 for doc's current layer, centred on the host's screen.
void OpenEffectDialog(Document* doc, int command);
// Closes an open effect dialog as cancelled and frees what closed dialogs left (the end).
void ReleaseEffectDialogs();

}  // namespace app
