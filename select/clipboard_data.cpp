/*
 * Moves the current layer's selected pixels to and from clipboard blocks. CopySelectedPixels cuts
 * the selection's bounding rectangle out of the layer, limiting alpha by selection coverage;
 * PackSelectedPixels packs that picture twice, as a 32-bit DIB that keeps alpha and as a 24-bit
 * DIB flattened onto a backdrop colour. UnpackClipboardPicture turns either kind back into a
 * 32-bit bitmap. The packers clear their output vectors whenever they fail.
 */
#include "select/clipboard_data.h"

#include <cstring>
#include <new>

#include "document/layer.h"
#include "document/selection.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "select/selection_rows.h"
#include "raster/little_endian.h"

namespace {

using little_endian::Get32;
using little_endian::Put16;
using little_endian::Put32;

constexpr size_t kInfoHeader = 40;


// Header and rows of a bitmap as a packed DIB, rows copied as they lie (both are bottom-up).
bool Pack(const Bitmap* b, std::vector<uint8_t>* out)
{
    try {
        // A very large picture can make assign throw; the vector is then left empty and false
        // returned.
        out->assign(kInfoHeader + PicBytes(b), 0);
    } catch (const std::bad_alloc&) {
        out->clear();
        return false;
    }
    uint8_t* h = out->data();
    Put32(h, kInfoHeader);
    Put32(h + 4, static_cast<uint32_t>(b->width));
    // A positive height marks the rows as bottom-up.
    Put32(h + 8, static_cast<uint32_t>(b->height));
    Put16(h + 12, 1);
    Put16(h + 14, static_cast<uint32_t>(b->bitsPerPixel));
    Put32(h + 16, 0);   // uncompressed
    Put32(h + 20, static_cast<uint32_t>(PicBytes(b)));
    // 2835 pixels per metre is the usual 72 dots per inch.
    Put32(h + 24, 2835);   // 72 dots per inch
    Put32(h + 28, 2835);
    std::memcpy(h + kInfoHeader, b->bits, PicBytes(b));
    return true;
}

}  // namespace

Bitmap* CopySelectedPixels(const Document* doc, Rect* area)
{
    *area = Rect{};
    if (!doc || !doc->current || !doc->current->pixels || doc->current->pixels->bitsPerPixel != 32)
        return nullptr;
    const Layer* layer = doc->current;
    // The copy is limited to the selection, the layer's extent and the document, since a layer can
    // lie partly outside the document.
    const Rect copied = Intersect(Intersect(SelectionBounds(doc), LayerBounds(layer)), Rect{0, 0, doc->width, doc->height});
    if (copied.Empty())
        return nullptr;
    Bitmap* out = NewRGBAPic(copied.Width(), copied.Height());
    if (!out)
        return nullptr;
    for (int32_t y = copied.top; y < copied.bottom; ++y) {
        const SelectionRow coverage(doc, y);
        // Layer rows and columns are counted from the layer's own offset, not the document's.
        const uint8_t* src = PicRow(layer->pixels, y - layer->props.y);
        uint8_t* dst = PicRow(out, y - copied.top);
        for (int32_t x = copied.left; x < copied.right; ++x) {
            const int c = coverage(x);
            // Pixels outside the selection are not written.
            if (!c)
                continue;
            const uint8_t* s = src + 4 * static_cast<size_t>(x - layer->props.x);
            uint8_t* d = dst + 4 * static_cast<size_t>(x - copied.left);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            // Alpha is the lower of layer alpha and coverage: alpha 200 under coverage 128 gives
            // 128.
            d[3] = static_cast<uint8_t>(s[3] < c ? s[3] : c);
        }
    }
    *area = copied;
    return out;
}

bool PackPrivatePicture(const Bitmap* rgba, std::vector<uint8_t>* out)
{
    out->clear();
    return rgba && rgba->bitsPerPixel == 32 && Pack(rgba, out);
}

bool PackOpaqueDib(const Bitmap* rgba, Colour backdrop, std::vector<uint8_t>* out)
{
    out->clear();
    if (!rgba || rgba->bitsPerPixel != 32)
        return false;
    Bitmap* flat = NewRGBPic(rgba->width, rgba->height);
    if (!flat)
        return false;
    BlockSet(flat, 0, 0, flat->width, flat->height, backdrop);
    // Blending at full opacity onto the backdrop-filled picture lets transparent pixels show the
    // backdrop.
    const bool ok = BlockBlt(flat, 0, 0, rgba->width, rgba->height, rgba, 0, 0, 255, kBlendNormal) && Pack(flat, out);
    DeletePic(flat);
    return ok;
}

Bitmap* UnpackPrivatePicture(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (!p || size < kInfoHeader || Get32(p) != kInfoHeader)
        return nullptr;
    const int32_t w = static_cast<int32_t>(Get32(p + 4));
    const int32_t rawH = static_cast<int32_t>(Get32(p + 8));
    const uint32_t planes = p[12] | p[13] << 8, bits = p[14] | p[15] << 8;
    // Only uncompressed 32-bit data is taken; a zero height is refused and the sign of the height
    // gives the row order.
    if (planes != 1 || bits != 32 || Get32(p + 16) != 0 || w <= 0 || w > kMaxBitmapSide || rawH == 0 ||
        rawH < -kMaxBitmapSide || rawH > kMaxBitmapSide)
        return nullptr;
    const int32_t h = rawH < 0 ? -rawH : rawH;
    const size_t stride = static_cast<size_t>(DIBStride(w, 32));
    // Dividing instead of multiplying avoids overflow: width 3 has stride 12, so 30 bytes of rows
    // hold only 2 rows and a height of 3 is refused.
    if ((size - kInfoHeader) / stride < static_cast<size_t>(h))
        return nullptr;   // shorter than the header claims
    Bitmap* b = NewRGBAPic(w, h);
    if (!b)
        return nullptr;
    const uint8_t* rows = p + kInfoHeader;
    // Bottom-up rows match the bitmap's own order and go in one copy; top-down rows are placed one
    // by one through PicRow.
    if (rawH > 0) {
        std::memcpy(b->bits, rows, stride * static_cast<size_t>(h));
    } else {
        for (int32_t y = 0; y < h; ++y)   // top-down rows
            std::memcpy(PicRow(b, y), rows + stride * static_cast<size_t>(y), stride);
    }
    return b;
}

Bitmap* UnpackForeignDib(const void* data, size_t size)
{
    if (!data)
        return nullptr;
    // Data from other programs is first decoded to an RGB bitmap and then copied into a 32-bit
    // one.
    Bitmap* rgb = DIBHandletoRGBDIB(data, size);
    if (!rgb)
        return nullptr;
    Bitmap* rgba = NewRGBAPic(rgb->width, rgb->height);
    if (rgba)
        BlockBlockCopy(rgba, 0, 0, rgb->width, rgb->height, rgb, 0, 0);
    DeletePic(rgb);
    return rgba;
}

bool PackSelectedPixels(const Document* doc, Colour backdrop, std::vector<uint8_t>* own, std::vector<uint8_t>* dib,
                        Rect* area)
{
    own->clear();
    dib->clear();
    Bitmap* picture = CopySelectedPixels(doc, area);
    if (!picture)
        return false;
    // Both blocks must be produced; if either fails, both are cleared so the caller never gets one
    // without the other.
    const bool packed = PackPrivatePicture(picture, own) && PackOpaqueDib(picture, backdrop, dib);
    DeletePic(picture);
    if (!packed) {
        own->clear();
        dib->clear();
    }
    return packed;
}

Bitmap* UnpackClipboardPicture(const std::vector<uint8_t>& block, bool isPrivate)
{
    // isPrivate chooses between the program's own 32-bit block and a DIB from another program.
    return isPrivate ? UnpackPrivatePicture(block.data(), block.size()) : UnpackForeignDib(block.data(), block.size());
}
