/*
 * Carries pictures between BMP files and the other formats. Imports read a file with
 * ReadPictureFile, which hands BMP to the raster library and decodes the rest from memory; they
 * then flatten anything not 24-bit onto white and save a BMP. Exports load the BMP and go through
 * WritePictureFile, which flattens the same way and encodes with the options last set in one
 * global shared by all exports.
 */
#include "codecs/graph_file_io.h"

#include <cstdio>
#include <memory>
#include <new>

#include "codecs/codec_platform.h"
#include "codecs/coder_limits.h"
#include "platform/safefile/safe_file.h"
#include "raster/bmp_file.h"

namespace {

struct Options {
    // JPEG quality on the 0..12 scale that SetJPGOption clamps to; the other fields are 0 or 1
    // flags.
    int jpegQuality = 12;
    int jpegProgressive = 0;
    int tiffCompression = 1;
    int tgaCompression = 1;
    int gifInterlace = 0;
};
Options g_options;

struct PicDeleter {
    void operator()(Bitmap* b) const { DeletePic(b); }
};
using PicPtr = std::unique_ptr<Bitmap, PicDeleter>;

// Largest picture file we read into memory at once; far above any picture a bitmap can hold.
constexpr long kMaxFileBytes = 1L << 30;

// Reads a file of at most kMaxFileBytes into out. An empty file succeeds with no bytes, and a
// failed seek, tell, allocation or short read returns false.
bool ReadWholeFile(const char* path, Bytes* out)
{
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && size <= kMaxFileBytes && std::fseek(f, 0, SEEK_SET) == 0;
    try {
        if (ok)
            out->resize(size_t(size));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // fread is skipped for size 0, where out holds nothing to read into.
    ok = ok && (size == 0 || std::fread(out->data(), 1, size_t(size), f) == size_t(size));
    std::fclose(f);
    return ok;
}

bool WriteWholeFile(const char* path, const Bytes& bytes)
{
    SafeFile out;
    if (!out.Open(path))
        return false;
    out.Write(bytes.data(), bytes.size());
    // Success rests on Commit, which the header describes as replacing the target only once the
    // file is complete.
    return out.Commit();
}

Bitmap* Decode(PictureFormat format, const Bytes& b)
{
    switch (format) {
    // ReadPictureFile handles BMP before decoding, so that path never reaches this case.
    case PictureFormat::Bmp: return nullptr;   // read by the raster library directly
    case PictureFormat::Tiff: return DecodeTiff(b.data(), b.size());
    case PictureFormat::Jpeg: return DecodeJpeg(b.data(), b.size());
    case PictureFormat::Tga: return DecodeTga(b.data(), b.size());
    case PictureFormat::Gif: return DecodeGif(b.data(), b.size());
    case PictureFormat::Pcx: return DecodePcx(b.data(), b.size());
    case PictureFormat::Png: return DecodePng(b.data(), b.size());
    }
    return nullptr;
}

bool Encode(PictureFormat format, const Bitmap* picture, Bytes* out)
{
    switch (format) {
    case PictureFormat::Bmp: return false;
    case PictureFormat::Tiff: return EncodeTiff(picture, g_options.tiffCompression, out);
    case PictureFormat::Jpeg: return EncodeJpeg(picture, g_options.jpegQuality, g_options.jpegProgressive != 0, out);
    case PictureFormat::Tga: return EncodeTga(picture, g_options.tgaCompression != 0, out);
    case PictureFormat::Pcx: return EncodePcx(picture, out);
    case PictureFormat::Png: return EncodePng(picture, out);
    case PictureFormat::Gif: {
        IndexedPicture indexed;
        // The picture is first reduced to palette indices; if IndexPicture fails, nothing is
        // encoded.
        return IndexPicture(picture, &indexed) && EncodeGif(indexed, g_options.gifInterlace != 0, out);
    }
    }
    return false;
}

int Import(const char* source, const char* bmp, PictureFormat format)
{
    if (!source || !bmp)
        return 0;
    PicPtr picture(ReadPictureFile(source, format));
    if (!picture)
        return 0;
    // Only a picture that is not 24-bit gets a flattened copy. If FlattenOnWhite returns null,
    // pixels falls back to the original picture and the check below refuses it.
    PicPtr flat(picture->bitsPerPixel == 24 ? nullptr : codecs::FlattenOnWhite(picture.get()));
    const Bitmap* pixels = flat ? flat.get() : picture.get();
    if (pixels->bitsPerPixel != 24)
        return 0;
    return PT_PutBITMAPFile(pixels, bmp);
}

int Export(const char* bmp, const char* target, PictureFormat format)
{
    if (!bmp || !target)
        return 0;
    PicPtr picture(PT_GetBITMAPFile(bmp));
    // PicPtr frees the bitmap whether or not the write succeeds.
    return picture ? WritePictureFile(picture.get(), format, target) : 0;
}

}  // namespace

Bitmap* ReadPictureFile(const char* path, PictureFormat format)
{
    if (format == PictureFormat::Bmp)
        return PT_GetBITMAPFile(path);
    Bytes bytes;
    if (!ReadWholeFile(path, &bytes))
        return nullptr;
    return Decode(format, bytes);
}

int WritePictureFile(const Bitmap* picture, PictureFormat format, const char* path)
{
    if (!picture || !path)
        return 0;
    PicPtr flat(picture->bitsPerPixel == 24 ? nullptr : codecs::FlattenOnWhite(picture));
    const Bitmap* pixels = flat ? flat.get() : picture;
    if (pixels->bitsPerPixel != 24)
        return 0;
    if (format == PictureFormat::Bmp)
        return PT_PutBITMAPFile(pixels, path);
    Bytes bytes;
    // The file is written only after encoding into memory has fully succeeded.
    return Encode(format, pixels, &bytes) && WriteWholeFile(path, bytes) ? 1 : 0;
}

// Both platform builds ignore window; on Windows, success means the imaging factory could be
// created.
int InitGraphFileIO(void* window) { return codecs::StartPlatformCodecs(window) ? 1 : 0; }
void ReleaseGraphFileIO() { codecs::StopPlatformCodecs(); }

int iImportBMP(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Bmp); }
int iImportTIF(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Tiff); }
int iImportJPG(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Jpeg); }
int iImportTGA(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Tga); }
int iImportGIF(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Gif); }
int iImportPCX(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Pcx); }
int iImportPNG(const char* source, const char* bmp) { return Import(source, bmp, PictureFormat::Png); }

int iExportTIF(const char* bmp, const char* target) { return Export(bmp, target, PictureFormat::Tiff); }
int iExportJPG(const char* bmp, const char* target) { return Export(bmp, target, PictureFormat::Jpeg); }
int iExportTGA(const char* bmp, const char* target) { return Export(bmp, target, PictureFormat::Tga); }
int iExportGIF(const char* bmp, const char* target) { return Export(bmp, target, PictureFormat::Gif); }
int iExportPCX(const char* bmp, const char* target) { return Export(bmp, target, PictureFormat::Pcx); }
int iExportPNG(const char* bmp, const char* target) { return Export(bmp, target, PictureFormat::Png); }

void SetJPGOption(int quality, int progressive)
{
    // Clamped to 0..12: -3 becomes 0 and 20 becomes 12.
    g_options.jpegQuality = quality < 0 ? 0 : quality > 12 ? 12 : quality;
    g_options.jpegProgressive = progressive ? 1 : 0;
}
// Only 1 selects compression; 2 or -1 become 0.
void SetTIFFOption(int compression) { g_options.tiffCompression = compression == 1 ? 1 : 0; }
void SetTGAOption(int compression) { g_options.tgaCompression = compression ? 1 : 0; }
void SetGIFInterlace(int interlace) { g_options.gifInterlace = interlace ? 1 : 0; }
