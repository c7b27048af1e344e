/*
 * Carries out the layer box's commands on a document's stack of layers. Each command checks
 * Usable, relinks the stack through InsertLayer, UnlinkLayer and SelectLayer, and then calls the
 * tutorial and undo hooks. It ends with FinishLayerChange over the changed rectangle. When an undo
 * hook returns false, the command frees the layers it removed; otherwise they stay with the hook.
 * g_opacityDragStart links the slider's start sub-code to its drag commit. Effect edits go through
 * ChangeEffects, which puts the previous settings back when rendering fails.
 */
#include "document/layer_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/effect_geometry.h"
#include "document/effect_render.h"
#include "document/layer_change.h"
#include "document/layer_growth.h"
#include "document/layer_list.h"
#include "document/thumbnail.h"

namespace {

// Opacity at the start of a slider drag (sub-code 103), for the record of the drag's end.
int32_t g_opacityDragStart = -1;

bool Usable(const Document* doc) { return doc && doc->current && doc->top; }

// An index as an offset from the current layer: current 2 and index 5 give 3.
int32_t Relative(const Document* doc, int32_t index) { return index - doc->currentIndex; }

}  // namespace

int NewLayerCommand(Document* doc)
{
    if (!Usable(doc))
        return 0;
    char name[kLayerNameSize];
    // Counted before the insertion, so a document with three layers gets "Layer 3".
    std::snprintf(name, sizeof name, "Layer %d", static_cast<int>(doc->layerCount));
    Layer* layer = NewLayer(name);
    if (!layer)
        return 0;
    InsertLayer(doc, layer, doc->current);
    // When selection fails, the new layer is taken out and freed, leaving the stack as it was.
    if (!SelectLayer(doc, layer)) {
        UnlinkLayer(doc, layer);
        FreeLayer(layer);
        return 0;
    }
    // The thumbnail is only a picture of an empty layer; the layer box draws without one.
    MakeLayerThumbnail(doc, layer);
    g_tutorialHooks.layerCommand(kTutorNewLayer, 0);
    // Recorded after selection, so currentIndex is the new layer's index.
    g_undoHooks.newLayer(doc, doc->currentIndex, layer->props.name);
    // The new layer holds no pixels, so the changed rectangle is empty.
    FinishLayerChange(doc, Rect{});
    return 1;
}

int DeleteLayerCommand(Document* doc)
{
    // top equal to bottom means a single layer, which cannot be deleted.
    if (!Usable(doc) || doc->top == doc->bottom)
        return 0;
    if (g_documentHooks.messageBox("Are you sure to delete the layer?", "WARNING") != kAnswerYes)
        return 0;
    return DeleteCurrentLayer(doc);
}

int DeleteCurrentLayer(Document* doc)
{
    if (!Usable(doc) || doc->top == doc->bottom)
        return 0;
    Layer* removed = doc->current;
    const int32_t index = doc->currentIndex;
    // The layer below is preferred; the bottom layer hands over to the one above.
    Layer* next = removed->below ? removed->below : removed->above;
    // Selecting first means a failure returns before anything has changed.
    if (!SelectLayer(doc, next))
        return 0;
    g_documentHooks.dropFloating(doc, removed);
    UnlinkLayer(doc, removed);
    // Removing a layer shifts the indices, so the current index is computed again.
    ReindexCurrent(doc);
    // Bounds are taken before the layer may be freed below.
    const Rect changed = LayerBoundsWithEffects(removed);
    g_tutorialHooks.layerCommand(kTutorDeleteLayer, 0);
    // If the hook returns false, the layer is freed here.
    if (!g_undoHooks.deleteLayer(doc, index, removed))
        FreeLayer(removed);
    FinishLayerChange(doc, changed);
    return 1;
}

int DuplicateLayerCommand(Document* doc)
{
    if (!Usable(doc))
        return 0;
    Layer* source = doc->current;
    Layer* copy = CopyLayer(source);
    if (!copy)
        return 0;
    SetLayerNameWithSuffix(copy, source->props.name, " copy");
    // Taken before the insertion can shift the current index.
    const int32_t sourceIndex = doc->currentIndex;
    InsertLayer(doc, copy, source);
    ReindexCurrent(doc);
    g_tutorialHooks.layerCommand(kTutorDuplicateLayer, 0);
    g_undoHooks.duplicateLayer(doc, sourceIndex, copy);
    FinishLayerChange(doc, LayerBoundsWithEffects(copy));
    return 1;
}

int MergeDownCommand(Document* doc)
{
    if (!Usable(doc) || !doc->current->below)
        return 0;
    Layer* upper = doc->current;
    Layer* lower = upper->below;
    // Covers both layers with their effects; the merged layer grows to this area.
    const Rect bounds = Union(LayerBoundsWithEffects(upper), LayerBoundsWithEffects(lower));

    Layer* merged = NewLayer(lower->props.name);
    if (!merged)
        return 0;
    std::memcpy(merged->props.name, lower->props.name, kLayerNameSize);
    merged->props.kind = lower->props.kind;
    merged->props.blendMode = lower->props.blendMode;
    merged->props.effectFlags = lower->props.effectFlags;
    merged->props.stateFlags = lower->props.stateFlags;
    // Both layers' opacities are applied when they are drawn into the merged pixels below.
    merged->props.opacity = 255;
    merged->dropShadow = lower->dropShadow;
    merged->innerShadow = lower->innerShadow;
    merged->outerGlow = lower->outerGlow;
    merged->innerGlow = lower->innerGlow;
    merged->fifth = lower->fifth;
    // With empty bounds neither layer has anything to draw, and the merged layer stays without
    // pixels.
    if (!bounds.Empty()) {
        int32_t sx, sy;
        // The merged layer starts at the document origin, so its layer coordinates are document ones.
        if (!GrowLayer(nullptr, merged, bounds, &sx, &sy)) {
            FreeLayer(merged);
            return 0;
        }
        const int32_t ox = merged->props.x, oy = merged->props.y;
        // The lower layer's effects stay live on the merged layer; the upper one's are baked in.
        if (lower->pixels) {
            // A copy of the lower layer with its effect flags cleared is drawn, so effects still
            // live on the merged layer are not baked in as well.
            Layer plain = *lower;
            plain.props.effectFlags = 0;
            BlendLayer(merged->pixels, ox, oy, &plain, bounds);
        }
        // The upper layer is drawn last, over the lower one, with its effects.
        BlendLayer(merged->pixels, ox, oy, upper, bounds);
    }
    InsertLayer(doc, merged, lower);
    // If selection or effect rendering fails, the upper layer is current again and the merged one
    // is removed and freed.
    if (!SelectLayer(doc, merged) || !RenderLayerEffects(merged, nullptr)) {
        SelectLayer(doc, upper);
        UnlinkLayer(doc, merged);
        FreeLayer(merged);
        ReindexCurrent(doc);
        return 0;
    }
    // The originals leave the stack only once the merged layer is in place and current.
    UnlinkLayer(doc, upper);
    UnlinkLayer(doc, lower);
    ReindexCurrent(doc);
    MakeLayerThumbnail(doc, merged);
    g_tutorialHooks.layerCommand(kTutorMergeDown, 0);
    if (!g_undoHooks.mergeDown(doc, upper, lower, merged)) {
        FreeLayer(upper);
        FreeLayer(lower);
    }
    // The merged layer's effects, rendered over its new extent, may reach beyond the old area, so
    // both are redrawn.
    FinishLayerChange(doc, Union(bounds, LayerBoundsWithEffects(merged)));
    return 1;
}

int MoveLayerCommand(Document* doc, int32_t from, int32_t to, int32_t after)
{
    if (!Usable(doc) || doc->top == doc->bottom)
        return 0;
    Layer* layer = LayerAt(doc, from);
    // to counts the stack without the moved layer.
    const int32_t remaining = doc->layerCount - 1;
    if (!layer || to < 0 || to >= remaining)
        return 0;
    // Remembered so that a failed selection can put the layer back where it was.
    Layer* oldBelow = layer->below;
    UnlinkLayer(doc, layer);
    Layer* target = LayerAt(doc, to);
    // A nonzero after anchors at the target itself; zero anchors at the layer below it.
    Layer* anchor = after ? target : target->below;
    InsertLayer(doc, layer, anchor);
    if (!SelectLayer(doc, layer)) {
        UnlinkLayer(doc, layer);
        InsertLayer(doc, layer, oldBelow);
        ReindexCurrent(doc);
        return 0;
    }
    g_tutorialHooks.moveLayer(from, to, after);
    g_undoHooks.moveLayer(doc, from, to, after);
    FinishLayerChange(doc, LayerBoundsWithEffects(layer));
    return 1;
}

int SelectLayerCommand(Document* doc, int32_t index)
{
    if (!Usable(doc))
        return 0;
    Layer* layer = LayerAt(doc, index);
    if (!layer)
        return 0;
    // Computed before SelectLayer changes currentIndex.
    const int32_t relative = Relative(doc, index);
    if (!SelectLayer(doc, layer))
        return 0;
    g_tutorialHooks.layerCommand(kTutorSelectLayer, relative);
    g_documentHooks.refreshLayerBox(doc);
    return 1;
}

int ToggleVisibilityCommand(Document* doc, int32_t index)
{
    if (!Usable(doc))
        return 0;
    Layer* layer = LayerAt(doc, index);
    if (!layer)
        return 0;
    // Flips the visibility bit whatever its previous value.
    layer->props.stateFlags ^= kLayerVisible;
    g_tutorialHooks.layerCommand(kTutorToggleVisibility, Relative(doc, index));
    g_undoHooks.toggleVisibility(doc, index);
    MarkModified(doc);
    RefreshDocumentRect(doc, nullptr);
    g_documentHooks.refreshLayerBox(doc);
    return 1;
}

int SetLayerOpacity(Document* doc, int32_t value)
{
    if (!Usable(doc))
        return 0;
    // 300 becomes 255 and -5 becomes 0.
    const auto v = static_cast<uint8_t>(std::clamp(value, 0, 255));
    Layer* layer = doc->current;
    if (layer->props.opacity != v) {
        layer->props.opacity = v;
        RefreshChanged(doc, LayerBoundsWithEffects(layer));
    }
    return 1;
}

int OpacitySliderCommand(Document* doc, int subCode, int32_t value)
{
    if (!Usable(doc))
        return 0;
    Layer* layer = doc->current;
    switch (subCode) {
    case kOpacityRememberStart:
        // Opacity before the live values change it, for the commit's undo record.
        g_opacityDragStart = layer->props.opacity;
        return 1;
    case kOpacityLive:
    case kOpacityLive2:
        // Live values change the picture without an undo record.
        return SetLayerOpacity(doc, value);
    case kOpacityCommitDrag:
    case kOpacityCommitClick: {
        // After a drag, live updates have already changed the opacity, so the remembered start is
        // used: start 200, dragged to 120, gives a record of 200 to 120.
        LayerProps before = layer->props;
        if (subCode == kOpacityCommitDrag && g_opacityDragStart >= 0)
            before.opacity = static_cast<uint8_t>(g_opacityDragStart);
        // Cleared so that a later commit without a remembered start records from the current
        // value.
        g_opacityDragStart = -1;
        SetLayerOpacity(doc, value);
        // An unchanged value leaves no record and no modification.
        if (before.opacity != layer->props.opacity) {
            g_undoHooks.layerProps(doc, doc->currentIndex, before, layer->props);
            MarkModified(doc);
            g_documentHooks.refreshLayerBox(doc);
        }
        return 1;
    }
    default:
        return 0;
    }
}

int RenameLayer(Document* doc, int32_t index, const char* name)
{
    Layer* layer = doc && name ? LayerAt(doc, index) : nullptr;
    // a layer box row without a name could not be told apart or clicked by its name
    if (!layer || !*name)
        return 0;
    const LayerProps before = layer->props;
    SetLayerName(layer, name);
    // Recorded only when the stored name actually differs, but the box is refreshed either way.
    if (std::strcmp(before.name, layer->props.name) != 0) {
        g_undoHooks.layerProps(doc, index, before, layer->props);
        MarkModified(doc);
    }
    g_documentHooks.refreshLayerBox(doc);
    return 1;
}

int RenameLayerCommand(Document* doc, int32_t index)
{
    Layer* layer = doc ? LayerAt(doc, index) : nullptr;
    if (!layer)
        return 0;
    // The prompt keeps the answer within the name field, between characters.
    char text[kLayerNameSize];
    // The prompt starts with the current name, cut to the buffer if needed.
    std::snprintf(text, sizeof text, "%s", layer->props.name);
    if (g_documentHooks.promptText("Rename the Layer", text, static_cast<int>(sizeof text)) != kAnswerYes)
        return 0;
    // Terminated in case the hook filled the whole buffer.
    text[sizeof text - 1] = '\0';
    return RenameLayer(doc, index, text);
}

int SetBlendModeCommand(Document* doc, int32_t mode)
{
    if (!Usable(doc) || mode < 0 || mode >= kBlendModeCount)
        return 0;
    Layer* layer = doc->current;
    const LayerProps before = layer->props;
    layer->props.blendMode = static_cast<uint8_t>(mode);
    // The tutorial action is recorded even when the mode is unchanged; the undo record is not.
    g_tutorialHooks.layerCommand(kTutorBlendMode, mode);
    if (before.blendMode == layer->props.blendMode)
        return 1;
    g_undoHooks.layerProps(doc, doc->currentIndex, before, layer->props);
    FinishLayerChange(doc, LayerBoundsWithEffects(layer));
    return 1;
}

namespace {

// Applies an effect change to the current layer, or puts everything back when the masks cannot be made.
template <typename Apply>
int ChangeEffects(Document* doc, Apply apply)
{
    if (!Usable(doc))
        return 0;
    Layer* layer = doc->current;
    // Captured before the change, both for the undo record and to put the settings back.
    const LayerEffectState before = GetLayerEffectState(layer);
    const Rect oldArea = LayerBoundsWithEffects(layer);
    apply(layer);
    // On failure the props and the four effect slots are restored and the old masks are rendered
    // again.
    if (!RenderLayerEffects(layer, nullptr)) {
        layer->props = before.props;
        layer->dropShadow = before.dropShadow;
        layer->innerShadow = before.innerShadow;
        layer->outerGlow = before.outerGlow;
        layer->innerGlow = before.innerGlow;
        RenderLayerEffects(layer, nullptr);
        return 0;
    }
    g_undoHooks.layerEffects(doc, doc->currentIndex, before, GetLayerEffectState(layer));
    // The union is used because the effects may have shrunk as well as grown.
    FinishLayerChange(doc, Union(oldArea, LayerBoundsWithEffects(layer)));
    return 1;
}

}  // namespace

int SetShadowEffect(Document* doc, int slot, const ShadowParams& params, bool enabled)
{
    if (slot != kSlotDropShadow && slot != kSlotInnerShadow)
        return 0;
    ShadowParams p = params;
    // Clamped before use, so the layer and the defaults both get values in range.
    ClampShadowParams(&p);
    const int ok = ChangeEffects(doc, [&](Layer* layer) {
        const uint8_t flag = EffectSlotFlag(slot);
        (slot == kSlotDropShadow ? layer->dropShadow : layer->innerShadow) = p;
        layer->props.effectFlags = static_cast<uint8_t>(enabled ? layer->props.effectFlags | flag
                                                                : layer->props.effectFlags & ~flag);
    });
    if (ok)
        (slot == kSlotDropShadow ? g_effectDefaults.dropShadow : g_effectDefaults.innerShadow) = p;
    return ok;
}

int SetGlowEffect(Document* doc, int slot, const GlowParams& params, bool enabled)
{
    if (slot != kSlotOuterGlow && slot != kSlotInnerGlow)
        return 0;
    GlowParams p = params;
    ClampGlowParams(&p);
    const int ok = ChangeEffects(doc, [&](Layer* layer) {
        const uint8_t flag = EffectSlotFlag(slot);
        (slot == kSlotOuterGlow ? layer->outerGlow : layer->innerGlow) = p;
        layer->props.effectFlags = static_cast<uint8_t>(enabled ? layer->props.effectFlags | flag
                                                                : layer->props.effectFlags & ~flag);
    });
    if (ok)
        (slot == kSlotOuterGlow ? g_effectDefaults.outerGlow : g_effectDefaults.innerGlow) = p;
    return ok;
}
