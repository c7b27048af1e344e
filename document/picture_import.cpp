/*
 * Turns raster files into 24-bit bitmaps and inserts one into a document as a new layer.
 * ImporterFor picks a codec by the lower-cased last four characters of the path. The codec writes
 * the picture as a BMP into a temporary file, which ReadBmpFile patches and converts and which is
 * then removed. InsertPictureAsLayer imports first, then adds a layer holding a transparent bitmap
 * of the picture's size, then paints the picture into it and pushes a paint undo, so that undo
 * takes out the picture and the layer as two steps.
 */
#include "document/picture_import.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "codecs/codec_platform.h"
#include "codecs/graph_file_io.h"
#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/thumbnail.h"
#include "document/undo.h"
#include "raster/block_ops.h"
#include "raster/bmp_file.h"
#include "raster/pic_copy.h"
#include "raster/little_endian.h"

namespace {

using little_endian::Get32;
using little_endian::Put32;

using Importer = int (*)(const char*, const char*);

// A four-character tail compared with the path's lower-cased end, and the codec that converts such
// a file into a BMP at a second path (nonzero on success).
struct Extension {
    const char* tail;
    Importer import;
};
// Tested in this order.
constexpr Extension kImporters[] = {
    {".tga", iImportTGA}, {".bmp", iImportBMP}, {".jpg", iImportJPG}, {".tif", iImportTIF},
    {".pcx", iImportPCX}, {".gif", iImportGIF}, {".png", iImportPNG},
};

// Lower-cases so that "PHOTO.JPG" matches ".jpg"; "Photo.jpeg" ends in "jpeg", which is no tail,
// so it gets null, as does any path shorter than four characters.
Importer ImporterFor(const char* path)
{
    if (!path)
        return nullptr;
    std::string lower(path);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() < 4)
        return nullptr;
    const std::string tail = lower.substr(lower.size() - 4);
    for (const Extension& e : kImporters)
        if (tail == e.tail)
            return e.import;
    return nullptr;
}

// Pairs beginWait with endWait on every return path of ImportRasterFile; copying is deleted so
// that endWait cannot run twice.
struct WaitScope {
    WaitScope() { g_documentHooks.beginWait(); }
    ~WaitScope() { g_documentHooks.endWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};


}  // namespace

Bitmap* ReadBmpFile(const char* path)
{
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return nullptr;
    uint8_t header[kBmpFileHeaderSize];
    std::vector<uint8_t> dib;
    // The file header must be complete and start with "BM"; everything after it is the DIB, loaded
    // whole into dib.
    bool ok = std::fread(header, 1, sizeof header, f) == sizeof header && header[0] == 'B' && header[1] == 'M';
    long size = -1;
    // The file length must exceed the file header, or no DIB remains; the second seek returns to
    // just past the header.
    if (ok && std::fseek(f, 0, SEEK_END) == 0 && (size = std::ftell(f)) > long(kBmpFileHeaderSize) &&
        std::fseek(f, long(kBmpFileHeaderSize), SEEK_SET) == 0) {
        try {
            // A huge length can throw bad_alloc, which is treated as a failed read; the
            // short-circuit then skips the fread.
            dib.resize(size_t(size) - kBmpFileHeaderSize);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        ok = ok && std::fread(dib.data(), 1, dib.size(), f) == dib.size();
    } else {
        ok = false;
    }
    std::fclose(f);
    if (!ok)
        return nullptr;
    // Writers leave these fields empty or carry their own resolution; the conversion wants them set.
    if (dib.size() >= kBmpInfoHeaderSize && Get32(dib.data()) >= kBmpInfoHeaderSize) {
        const int32_t width = int32_t(Get32(dib.data() + 4));
        const int32_t height = int32_t(Get32(dib.data() + 8));
        // Bit count, a little-endian 16-bit field at offset 14 of the info header.
        const uint32_t bits = uint32_t(dib[14] | dib[15] << 8);
        // Image size at offset 20 is filled only when it is zero: rows padded to 32 bits, e.g. 24
        // bits × width 10 gives (240 + 31) / 32 × 4 = 32 bytes per row. A negative (top-down)
        // height counts as its absolute value.
        if (Get32(dib.data() + 20) == 0 && width > 0) {
            const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
            const uint64_t image = (uint64_t(bits) * uint64_t(width) + 31) / 32 * 4 * rows;
            // A size that does not fit 32 bits is left as 0.
            Put32(dib.data() + 20, image > 0xFFFFFFFFu ? 0 : uint32_t(image));
        }
        // A zero colour count at offset 32 takes the count DIBNumColors derives.
        if (Get32(dib.data() + 32) == 0)
            Put32(dib.data() + 32, uint32_t(DIBNumColors(dib.data(), dib.size())));
        // Both resolution fields (offsets 24 and 28) are cleared, whatever the writer put there.
        Put32(dib.data() + 24, 0);
        Put32(dib.data() + 28, 0);
    }
    return DIBHandletoRGBDIB(dib.data(), dib.size());
}

bool IsImportablePath(const char* path) { return ImporterFor(path) != nullptr; }

Bitmap* ImportRasterFile(const char* path)
{
    WaitScope wait;
    // The temporary name comes first; an empty name ends the import before any codec runs.
    const std::string temp = codecs::TempFileName("~KM", 0);
    if (temp.empty())
        return nullptr;
    const Importer import = ImporterFor(path);
    // The BMP is read back only when a codec was found and reported success.
    Bitmap* picture = import && import(path, temp.c_str()) ? ReadBmpFile(temp.c_str()) : nullptr;
    // Removed whether or not the import worked.
    std::remove(temp.c_str());
    return picture;
}

void InstallPictureImport() { g_documentHooks.importRaster = ImportRasterFile; }

int InsertPictureAsLayer(Document* doc, const char* path, int32_t centreX, int32_t centreY)
{
    if (!doc || !doc->current)
        return 0;
    // DeletePic deleters free the picture, its alpha copy and the blank layer bitmap on every
    // early return.
    std::unique_ptr<Bitmap, void (*)(Bitmap*)> picture(ImportRasterFile(path), DeletePic);
    std::unique_ptr<Bitmap, void (*)(Bitmap*)> pixels(picture ? CreateAlphaDIBFromBmp(picture.get()) : nullptr,
                                                       DeletePic);
    const int32_t w = pixels ? pixels->width : 0, h = pixels ? pixels->height : 0;
    // The new layer starts as a transparent bitmap of the picture's size, so that the change painted
    // into it can be undone apart from the layer itself.
    std::unique_ptr<Bitmap, void (*)(Bitmap*)> clear(pixels ? NewRGBAPic(w, h) : nullptr, DeletePic);
    // Every allocation is done before NewLayerCommand, so a failed import or a lack of memory
    // returns with the document untouched.
    if (!clear || !NewLayerCommand(doc))
        return 0;
    Layer* layer = doc->current;
    // Centred on the given point: centre (100, 80) with a 31 × 20 picture gives left 85, top 70,
    // right 116, bottom 90.
    const Rect place{centreX - w / 2, centreY - h / 2, centreX - w / 2 + w, centreY - h / 2 + h};
    layer->pixels = clear.release();
    layer->props.x = static_cast<int16_t>(place.left);
    layer->props.y = static_cast<int16_t>(place.top);
    // Selecting the layer makes the backup that PushPaintUndo takes the before state from; without
    // it the picture cannot be painted undoably.
    if (!SelectLayer(doc, layer)) {
        // No backup could be made: take the new layer out again.
        if (!Undo(doc) && UnlinkLayer(doc, layer)) {
            FreeLayer(layer);
            SelectLayer(doc, doc->top);
        }
        return 0;
    }
    BlockCopy(layer->pixels, 0, 0, w, h, pixels.get(), 0, 0, 255);
    // Recorded before the undo push, so that undo and redo cut the tutorial exactly around the
    // paint.
    g_tutorialHooks.placedImage(place.left, place.top, picture.get());
    // Keeps the transparent before state and the painted after state of place, so undo clears the
    // picture while the layer stays.
    PushPaintUndo(doc, place);
    // Selected again after painting, so that the backup taken on selection now includes the
    // picture.
    SelectLayer(doc, layer);
    MakeLayerThumbnail(doc, layer);
    MarkModified(doc);
    // The changed rectangle in the layer's own coordinates, since the bitmap starts at its origin.
    RefreshLayerChange(doc, layer, Rect{0, 0, w, h});
    g_documentHooks.refreshLayerBox(doc);
    return 1;
}
