#include "tutor/place_picture.h"

#include <algorithm>

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_growth.h"
#include "document/layer_list.h"
#include "document/thumbnail.h"
#include "document/undo.h"
#include "raster/block_ops.h"

namespace tutor {
namespace {

// Document coordinates far beyond any canvas cannot be placed (and cannot overflow below).
constexpr int64_t kFarAway = int64_t{1} << 28;

}  // namespace

int PlacePicture(Document* doc, int32_t x, int32_t y, const Bitmap* picture, bool clipToCanvas, bool undoable)
{
    if (!doc || !doc->current || !picture || !picture->bits ||
        (picture->bitsPerPixel != 24 && picture->bitsPerPixel != 32))
        return 0;
    if (x < -kFarAway || y < -kFarAway || x > kFarAway || y > kFarAway)
        return 0;
    Layer* layer = doc->current;
    Rect r = MakeRect(x, y, picture->width, picture->height);
    const Rect canvas = MakeRect(0, 0, doc->width, doc->height);
    // A picture that misses the canvas would only grow the layer where nobody sees it.
    if (Intersect(r, canvas).Empty())
        return 0;
    if (clipToCanvas)
        r = Intersect(r, canvas);
    // The backup is the layer before the change: the undo record takes its "before" from it.
    if (undoable && !SelectLayer(doc, layer))
        return 0;
    Rect lr = Offset(r, -layer->props.x, -layer->props.y);
    const bool inside = layer->pixels && lr.left >= 0 && lr.top >= 0 && lr.right <= layer->pixels->width &&
                        lr.bottom <= layer->pixels->height;
    if (!inside) {
        int32_t sx = 0, sy = 0;
        if (!GrowLayer(doc, layer, lr, &sx, &sy))
            return 0;
        lr = Offset(lr, -sx, -sy);
    }
    if (!BlockBlockCopy(layer->pixels, lr.left, lr.top, lr.Width(), lr.Height(), picture, r.left - x, r.top - y))
        return 0;
    if (undoable) {
        PushPaintUndo(doc, r);
        SelectLayer(doc, layer);   // the next change starts from here
    }
    MakeLayerThumbnail(doc, layer);
    RefreshLayerChange(doc, layer, lr);
    g_documentHooks.refreshLayerBox(doc);
    MarkModified(doc);
    return 1;
}

}  // namespace tutor
