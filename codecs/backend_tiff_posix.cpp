// TIFF files through libtiff (native build), read from and written to memory.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include <tiffio.h>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

namespace {

// The library's own reports go nowhere: a damaged file is answered with null, not with text.
void Quiet()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

// A file in memory: the bytes read, or the bytes written so far.
struct MemoryFile {
    const uint8_t* data = nullptr;   // reading
    Bytes* out = nullptr;            // writing
    size_t size = 0;
    uint64_t at = 0;
};

tsize_t Read(thandle_t h, tdata_t buf, tsize_t n)
{
    auto* f = static_cast<MemoryFile*>(h);
    const uint8_t* src = f->out ? f->out->data() : f->data;
    const uint64_t size = f->out ? f->out->size() : f->size;
    if (n < 0 || f->at >= size)
        return 0;
    const size_t take = size_t(std::min<uint64_t>(uint64_t(n), size - f->at));
    std::memcpy(buf, src + f->at, take);
    f->at += take;
    return tsize_t(take);
}

tsize_t Write(thandle_t h, tdata_t buf, tsize_t n)
{
    auto* f = static_cast<MemoryFile*>(h);
    if (!f->out || n < 0)
        return -1;
    try {
        const uint64_t end = f->at + uint64_t(n);
        if (end > f->out->size())
            f->out->resize(size_t(end));
        std::memcpy(f->out->data() + f->at, buf, size_t(n));
        f->at = end;
        return n;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

toff_t Seek(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    const uint64_t size = f->out ? f->out->size() : f->size;
    uint64_t base = whence == SEEK_CUR ? f->at : whence == SEEK_END ? size : 0;
    f->at = base + offset;
    return f->at;
}

int Close(thandle_t) { return 0; }
toff_t Size(thandle_t h)
{
    auto* f = static_cast<MemoryFile*>(h);
    return f->out ? f->out->size() : f->size;
}
int Map(thandle_t, tdata_t*, toff_t*) { return 0; }
void Unmap(thandle_t, tdata_t, toff_t) {}

TIFF* Open(MemoryFile* f, const char* mode)
{
    Quiet();
    return TIFFClientOpen("picture", mode, f, Read, Write, Seek, Close, Size, Map, Unmap);
}

}  // namespace

Bitmap* DecodeTiff(const uint8_t* data, size_t size)
{
    if (!data || size < 8)
        return nullptr;
    MemoryFile file{data, nullptr, size, 0};
    TIFF* tif = Open(&file, "rm");
    if (!tif)
        return nullptr;
    uint32_t w = 0, h = 0;
    Bitmap* out = nullptr;
    char message[1024] = {};
    if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) &&
        codecs::PlausibleSize(w, h, size) && TIFFRGBAImageOK(tif, message))
        out = NewRGBAPic(int32_t(w), int32_t(h));
    // A 32-bit bitmap's rows are exactly the raster the reader fills, bottom row first.
    if (out && !TIFFReadRGBAImageOriented(tif, w, h, reinterpret_cast<uint32_t*>(out->bits), ORIENTATION_BOTLEFT, 0)) {
        DeletePic(out);
        out = nullptr;
    }
    TIFFClose(tif);
    if (!out)
        return nullptr;
    // Red comes first in the reader's pixels, blue first in ours.
    uint8_t* p = out->bits;
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i, p += 4)
        std::swap(p[0], p[2]);
    return out;
}

bool EncodeTiff(const Bitmap* picture, int compression, Bytes* out)
{
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || !out)
        return false;
    out->clear();
    MemoryFile file{nullptr, out, 0, 0};
    TIFF* tif = Open(&file, "w");
    if (!tif)
        return false;
    const uint32_t w = uint32_t(picture->width), h = uint32_t(picture->height);
    bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h) &&
              TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3) &&
              TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              TIFFSetField(tif, TIFFTAG_COMPRESSION, compression == 1 ? COMPRESSION_LZW : COMPRESSION_NONE) &&
              TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0)) &&
              TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0) && TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0);
    uint8_t* row = ok ? static_cast<uint8_t*>(_TIFFmalloc(tmsize_t(w) * 3)) : nullptr;
    ok = ok && row;
    for (uint32_t y = 0; ok && y < h; ++y) {
        const uint8_t* src = PicRow(picture, int32_t(y));
        for (uint32_t x = 0; x < w; ++x) {
            row[3 * x + 0] = src[3 * x + 2];
            row[3 * x + 1] = src[3 * x + 1];
            row[3 * x + 2] = src[3 * x + 0];
        }
        ok = TIFFWriteScanline(tif, row, y, 0) == 1;
    }
    if (row)
        _TIFFfree(row);
    ok = ok && TIFFWriteDirectory(tif);
    TIFFClose(tif);
    if (!ok)
        out->clear();
    return ok;
}
