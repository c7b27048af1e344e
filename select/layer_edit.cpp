/*
 * Brackets a non-stroke change of the current layer: BeginLayerEdit comes first, the caller
 * changes pixels, then EndLayerEdit records and publishes the change.
 */
#include "select/layer_edit.h"

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_list.h"
#include "document/thumbnail.h"
#include "document/undo.h"
#include "raster/block_ops.h"

bool BeginLayerEdit(Document* doc)
{
    return doc && doc->current && SelectLayer(doc, doc->current);
}

void EndLayerEdit(Document* doc, const Rect& changed)
{
    Layer* layer = doc->current;
    if (changed.Empty() || !layer)
        return;
    // Pushed before the backup is updated, so the backup still holds the pixels from before the
    // change at that moment.
    PushPaintUndo(doc, changed);
    if (layer->pixels && doc->backup && doc->backup->width == layer->pixels->width &&
        doc->backup->height == layer->pixels->height) {
        const Rect r = Offset(changed, -layer->props.x, -layer->props.y);
        BlockBlockCopy(doc->backup, r.left, r.top, r.Width(), r.Height(), layer->pixels, r.left, r.top);
    } else {
        SelectLayer(doc, layer);
    }
    RefreshLayerChange(doc, layer, Offset(changed, -layer->props.x, -layer->props.y));
    MakeLayerThumbnail(doc, layer);
    MarkModified(doc);
    g_documentHooks.refreshLayerBox(doc);
}
