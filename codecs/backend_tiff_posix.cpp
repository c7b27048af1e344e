// TIFF files through libtiff (native build), read from and written to memory.  LZW files are coded
// on two threads, half of the strips each.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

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

// Strips of about 256 KB: the library's default of 8 KB is a single row of a wide picture, and each
// strip is coded and indexed on its own.
uint32_t RowsPerStrip(uint32_t width)
{
    constexpr uint64_t kStripBytes = 256 * 1024;
    const uint64_t row = std::max<uint64_t>(uint64_t(width) * 3, 1);
    return uint32_t(std::max<uint64_t>(kStripBytes / row, 1));
}

// The common file (8-bit RGB, pixels interleaved, in strips, rows top-down, no alpha) read strip by
// strip straight into a 24-bit picture; null, with `plain` false, for every other kind.
Bitmap* DecodePlainRgb(TIFF* tif, uint32_t w, uint32_t h, bool* plain)
{
    uint16_t bits = 0, samples = 0, photometric = 0, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    uint32_t rowsPerStrip = 0;
    *plain = !TIFFIsTiled(tif) && TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits) && bits == 8 &&
             TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples) && samples == 3 &&
             TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_RGB &&
             TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar) && planar == PLANARCONFIG_CONTIG &&
             TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation) && orientation == ORIENTATION_TOPLEFT &&
             TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) && rowsPerStrip > 0;
    if (!*plain)
        return nullptr;
    const uint64_t rowBytes = uint64_t(w) * 3;
    const uint64_t stripRows = std::min<uint64_t>(rowsPerStrip, h);
    if (uint64_t(TIFFScanlineSize64(tif)) != rowBytes || stripRows * rowBytes > (uint64_t{1} << 31))
        return nullptr;
    Bitmap* out = NewRGBPic(int32_t(w), int32_t(h));
    uint8_t* strip = out ? static_cast<uint8_t*>(_TIFFmalloc(tmsize_t(stripRows * rowBytes))) : nullptr;
    bool ok = strip != nullptr;
    for (uint32_t y = 0; ok && y < h; y += uint32_t(stripRows)) {
        const uint32_t rows = uint32_t(std::min<uint64_t>(stripRows, h - y));
        const tmsize_t want = tmsize_t(rows * rowBytes);
        ok = TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, y, 0), strip, want) == want;
        for (uint32_t r = 0; ok && r < rows; ++r) {
            const uint8_t* src = strip + r * rowBytes;
            uint8_t* dst = PicRow(out, int32_t(y + r));
            for (uint32_t x = 0; x < w; ++x, src += 3, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        }
    }
    if (strip)
        _TIFFfree(strip);
    if (!ok) {
        DeletePic(out);
        return nullptr;
    }
    return out;
}

// The fields of every file we write: 8-bit RGB, rows top-down in strips of RowsPerStrip rows.
bool SetFields(TIFF* tif, uint32_t w, uint32_t h, int compression)
{
    return TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h) &&
           TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3) &&
           TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
           TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
           TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
           TIFFSetField(tif, TIFFTAG_COMPRESSION, compression == 1 ? COMPRESSION_LZW : COMPRESSION_NONE) &&
           // LZW codes each pixel's difference from its left neighbour: a painting's smooth washes then
           // repeat, and the file comes out less than half as large, and sooner
           (compression != 1 || TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL)) &&
           TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, RowsPerStrip(w)) &&
           TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) && TIFFSetField(tif, TIFFTAG_XRESOLUTION, 72.0) &&
           TIFFSetField(tif, TIFFTAG_YRESOLUTION, 72.0);
}

// `count` rows of the picture from row `first` on, as a whole file in memory.
bool EncodeRows(const Bitmap* picture, uint32_t first, uint32_t count, int compression, Bytes* out)
{
    MemoryFile file{nullptr, out, 0, 0};
    TIFF* tif = Open(&file, "w");
    if (!tif)
        return false;
    const uint32_t w = uint32_t(picture->width);
    bool ok = SetFields(tif, w, count, compression);
    uint8_t* row = ok ? static_cast<uint8_t*>(_TIFFmalloc(tmsize_t(w) * 3)) : nullptr;
    ok = ok && row;
    for (uint32_t y = 0; ok && y < count; ++y) {
        const uint8_t* src = PicRow(picture, int32_t(first + y));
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

// The coded strips of a file EncodeRows made, appended in order.
bool TakeStrips(const Bytes& coded, std::vector<Bytes>* strips)
{
    MemoryFile file{coded.data(), nullptr, coded.size(), 0};
    TIFF* tif = Open(&file, "rm");
    if (!tif)
        return false;
    bool ok = true;
    try {
        for (uint32_t i = 0, n = TIFFNumberOfStrips(tif); ok && i < n; ++i) {
            const tmsize_t size = TIFFRawStripSize(tif, i);
            Bytes strip(size_t(size > 0 ? size : 0));
            ok = size > 0 && TIFFReadRawStrip(tif, i, strip.data(), size) == size;
            strips->push_back(std::move(strip));
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    TIFFClose(tif);
    return ok;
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
    const bool sized = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) &&
                       codecs::PlausibleSize(w, h, size);
    bool plain = false;
    if (sized) {
        if (Bitmap* rgb = DecodePlainRgb(tif, w, h, &plain)) {
            TIFFClose(tif);
            return rgb;
        }
    }
    // every other kind of file through the library's general reader, which gives RGBA
    if (sized && !plain && TIFFRGBAImageOK(tif, message))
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
    const uint32_t w = uint32_t(picture->width), h = uint32_t(picture->height);
    const uint32_t rowsPerStrip = RowsPerStrip(w);
    const uint32_t strips = (h + rowsPerStrip - 1) / rowsPerStrip;
    if (compression != 1 || strips < 2)
        return EncodeRows(picture, 0, h, compression, out);
    // Each strip is coded on its own, so the two halves of the picture are coded at the same time, each
    // as a file of its own in memory, and their strips are then laid into the file in order.
    const uint32_t split = strips / 2 * rowsPerStrip;
    Bytes top, bottom;
    bool bottomOk = false;
    std::thread other;
    try {
        other = std::thread([&] { bottomOk = EncodeRows(picture, split, h - split, compression, &bottom); });
    } catch (const std::system_error&) {
        bottomOk = EncodeRows(picture, split, h - split, compression, &bottom);
    }
    const bool topOk = EncodeRows(picture, 0, split, compression, &top);
    if (other.joinable())
        other.join();
    std::vector<Bytes> coded;
    if (!topOk || !bottomOk || !TakeStrips(top, &coded) || !TakeStrips(bottom, &coded) || coded.size() != strips)
        return false;
    Bytes().swap(top);
    Bytes().swap(bottom);
    MemoryFile file{nullptr, out, 0, 0};
    TIFF* tif = Open(&file, "w");
    if (!tif)
        return false;
    bool ok = SetFields(tif, w, h, compression);
    for (uint32_t i = 0; ok && i < strips; ++i)
        ok = TIFFWriteRawStrip(tif, i, coded[i].data(), tmsize_t(coded[i].size())) == tmsize_t(coded[i].size());
    ok = ok && TIFFWriteDirectory(tif);
    TIFFClose(tif);
    if (!ok)
        out->clear();
    return ok;
}
