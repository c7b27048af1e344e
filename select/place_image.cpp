/*
 * Both changes go through BeginLayerEdit and EndLayerEdit, so each makes one undo record over the
 * rectangle it changed. ClearSelectedPixels lowers the alpha of selected pixels by their coverage;
 * PlaceImage grows the layer to cover the on-canvas part of a picture and blends that part in.
 */
#include "select/place_image.h"

#include "document/layer.h"
#include "document/layer_growth.h"
#include "document/tutorial_hooks.h"
#include "raster/block_ops.h"
#include "select/layer_edit.h"
#include "select/selection_rows.h"

int ClearSelectedPixels(Document* doc, const Rect& area)
{
    if (!doc || !doc->current || !doc->current->pixels || doc->current->pixels->bitsPerPixel != 32)
        return 0;
    Layer* layer = doc->current;
    const Rect r = Intersect(Intersect(area, LayerBounds(layer)), Rect{0, 0, doc->width, doc->height});
    if (r.Empty() || !BeginLayerEdit(doc))
        return 0;
    Rect changed;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const SelectionRow coverage(doc, y);
        uint8_t* row = PicRow(layer->pixels, y - layer->props.y);
        for (int32_t x = r.left; x < r.right; ++x) {
            const int c = coverage(x);
            uint8_t* p = row + 4 * static_cast<size_t>(x - layer->props.x);
            if (!c || !p[3])
                continue;
            // Coverage 255 leaves alpha 0; alpha 200 at coverage 128 keeps 200 × 127 / 255 = 99. A
            // pixel left fully transparent also loses its colour.
            const int a = p[3] * (255 - c) / 255;
            if (a == 0)
                p[0] = p[1] = p[2] = 0;
            p[3] = static_cast<uint8_t>(a);
            // The rectangle grows one pixel at a time, so it bounds only pixels that actually lost
            // alpha.
            changed = Union(changed, Rect{x, y, x + 1, y + 1});
        }
    }
    if (changed.Empty())
        return 0;
    EndLayerEdit(doc, changed);
    return 1;
}

int PlaceImage(Document* doc, int32_t x, int32_t y, const Bitmap* picture)
{
    if (!doc || !doc->current || !picture || !LayerVisible(doc->current) ||
        (picture->bitsPerPixel != 24 && picture->bitsPerPixel != 32))
        return 0;
    Layer* layer = doc->current;
    if (layer->pixels && layer->pixels->bitsPerPixel != 32)
        return 0;
    const Rect placed = Intersect(MakeRect(x, y, picture->width, picture->height), Rect{0, 0, doc->width, doc->height});
    if (placed.Empty() || !BeginLayerEdit(doc))
        return 0;
    int32_t sx = 0, sy = 0;
    if (!GrowLayer(doc, layer, Offset(placed, -layer->props.x, -layer->props.y), &sx, &sy))
        return 0;
    // Source offsets skip the part of the picture off the canvas: x = −10 puts placed.left at 0
    // and starts the copy at picture column 10.
    if (!BlockBlt(layer->pixels, placed.left - layer->props.x, placed.top - layer->props.y, placed.Width(),
                  placed.Height(), picture, placed.left - x, placed.top - y, 255, kBlendNormal))
        return 0;
    // The tutorial record comes before the undo record, whose tutorial positions must enclose it.
    g_tutorialHooks.placedImage(x, y, picture);
    EndLayerEdit(doc, placed);
    return 1;
}
