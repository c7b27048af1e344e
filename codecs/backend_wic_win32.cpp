// JPEG, TIFF, GIF and PNG files through the Windows Imaging Component (Windows build).
#include <windows.h>
#include <objidl.h>
#include <ocidl.h>
#include <wincodec.h>

#include <cstring>
#include <new>
#include <vector>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"
#include "codecs/jpeg_quality.h"
#include "codecs/wic_factory.h"

namespace codecs {
namespace {

// The factory every coder in this file shares, created on first need by WicFactory and dropped by
// ReleaseWicFactory; null until a creation succeeds.
IWICImagingFactory* g_factory = nullptr;
// Whether the CoInitializeEx made while creating g_factory still owes a CoUninitialize; it is set
// only once the factory exists.
bool g_startedCom = false;

}  // namespace

// Returns the cached factory, or initializes COM apartment-threaded on the calling thread and
// creates one. A thread already in another apartment mode gets neither S_OK nor S_FALSE, so
// started stays false, creation is still tried, and no CoUninitialize is owed.
IWICImagingFactory* WicFactory()
{
    if (g_factory)
        return g_factory;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool started = com == S_OK || com == S_FALSE;   // both must be balanced
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&g_factory)))) {
        // Cleared so the next call tries again, and the initialization just made is undone because
        // no factory will hold it.
        g_factory = nullptr;
        if (started)
            CoUninitialize();
        return nullptr;
    }
    g_startedCom = started;
    return g_factory;
}

// Returns at once when no factory exists, so repeated calls, or a call after a failed creation, do
// nothing.
void ReleaseWicFactory()
{
    if (!g_factory)
        return;
    g_factory->Release();
    g_factory = nullptr;
    // Undoes only the initialization that WicFactory recorded; COM that the thread had set up
    // beforehand is left as it was.
    if (g_startedCom)
        CoUninitialize();
    g_startedCom = false;
}

}  // namespace codecs

namespace {

// Holds one COM interface and releases it.
template <class T>
class Com {
public:
    Com() = default;
    // Copying is refused so each interface is released by exactly one holder.
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com()
    {
        if (p_)
            p_->Release();
    }
    // Yields the slot for an out-parameter; every use here fills a holder that is still null,
    // since a held pointer would be overwritten without Release.
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Decodes frame 0 of the container into a new picture. The bytes become a memory stream and the
// chosen decoder reads the frame. Its size is checked with PlausibleSize before anything is
// allocated, and a converter delivers 32-bit BGRA rows that are copied and then turned over. Any
// failing step returns null, and the holders release whatever was acquired.
Bitmap* Decode(const uint8_t* data, size_t size, const GUID& container)
{
    IWICImagingFactory* f = codecs::WicFactory();
    // Fewer than 8 bytes is refused outright, and the upper bound keeps the DWORD and UINT casts
    // below in range.
    if (!f || !data || size < 8 || size > 0x7FFFFFFF)
        return nullptr;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    // The chain stops at the first failing call. The stream reads the caller's buffer in place, so
    // data must outlive this function; the const_cast only satisfies the API, since the stream is
    // only read.
    if (FAILED(f->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size))) ||
        FAILED(f->CreateDecoder(container, nullptr, &decoder)) ||
        FAILED(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&w, &h)) ||
        !codecs::PlausibleSize(w, h, size) || FAILED(f->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return nullptr;
    Bitmap* out = NewRGBAPic(static_cast<int32_t>(w), static_cast<int32_t>(h));
    if (!out)
        return nullptr;
    // The component hands rows top-down; ours are bottom-up, so the block is turned over afterwards.
    if (FAILED(converter->CopyPixels(nullptr, static_cast<UINT>(out->stride), static_cast<UINT>(PicBytes(out)),
                                     out->bits))) {
        DeletePic(out);
        return nullptr;
    }
    // One row of scratch space for swapping. For height 5 the loop swaps rows 0 and 4, then 1 and
    // 3, and leaves row 2; a height of 1 swaps nothing.
    std::vector<uint8_t> swap(static_cast<size_t>(out->stride));
    for (int32_t top = 0, bottom = out->height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = out->bits + static_cast<size_t>(top) * out->stride;
        uint8_t* b = out->bits + static_cast<size_t>(bottom) * out->stride;
        std::memcpy(swap.data(), a, swap.size());
        std::memcpy(a, b, swap.size());
        std::memcpy(b, swap.data(), swap.size());
    }
    return out;
}

// Writes one encoder option; an option the component does not know is left at its default.
void WriteOption(IPropertyBag2* bag, const wchar_t* name, VARTYPE type, float real, BYTE byte)
{
    PROPBAG2 option{};
    option.pstrName = const_cast<LPOLESTR>(name);
    VARIANT value{};
    value.vt = type;
    // Callers pass VT_R4 for real values and VT_UI1 for byte values, and the union member filled
    // matches the type.
    if (type == VT_R4)
        value.fltVal = real;
    else
        value.bVal = byte;
    bag->Write(1, &option, &value);
}

// Encoder settings for BeginFrame. A negative field means that option is not written at all, so
// PNG and GIF pass the defaults and write none.
struct Options {
    float jpegQuality = -1;   // 0..1, or below 0 when not a JPEG
    bool jpegFullChroma = false;
    int tiffCompression = -1;
};

// The encoded file out of the memory stream.
bool StreamBytes(IStream* stream, Bytes* out)
{
    STATSTG stat{};
    // The stream's logical size gives the file length, not the size of its memory block; files
    // over 0x7FFFFFFF bytes are refused, and STATFLAG_NONAME spares allocating a name.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF)
        return false;
    HGLOBAL memory = nullptr;
    // This works because BeginFrame made the stream with CreateStreamOnHGlobal; the stream keeps
    // ownership of the memory.
    if (FAILED(GetHGlobalFromStream(stream, &memory)))
        return false;
    const void* bytes = GlobalLock(memory);
    if (!bytes)
        return false;
    bool ok = true;
    // A failed allocation is caught rather than thrown, so the memory is unlocked below in both
    // cases.
    try {
        out->assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + stat.cbSize.QuadPart);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    GlobalUnlock(memory);
    return ok;
}

// Begins a file of one frame with the options; the frame's size is set.
bool BeginFrame(IWICImagingFactory* f, const GUID& container, const Options& o, int32_t w, int32_t h, IStream** stream,
                IWICBitmapEncoder** encoder, IWICBitmapFrameEncode** frame)
{
    Com<IPropertyBag2> bag;
    // Order matters: the encoder is initialized on the stream before it can create the frame, and
    // the frame hands back the property bag its options go into. Outputs land in the caller's
    // holders, which release them on any failure.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream)) || FAILED(f->CreateEncoder(container, nullptr, encoder)) ||
        FAILED((*encoder)->Initialize(*stream, WICBitmapEncoderNoCache)) ||
        FAILED((*encoder)->CreateNewFrame(frame, &bag)))
        return false;
    // Options go into the bag before the frame's Initialize, which reads them from it; a null bag
    // means none are written.
    if (bag && o.jpegQuality >= 0) {
        WriteOption(bag.get(), L"ImageQuality", VT_R4, o.jpegQuality, 0);
        WriteOption(bag.get(), L"JpegYCrCbSubsampling", VT_UI1, 0,
                    static_cast<BYTE>(o.jpegFullChroma ? WICJpegYCrCbSubsampling444 : WICJpegYCrCbSubsampling420));
    }
    if (bag && o.tiffCompression >= 0)
        WriteOption(bag.get(), L"TiffCompressionMethod", VT_UI1, 0,
                    static_cast<BYTE>(o.tiffCompression == 1 ? WICTiffCompressionLZW : WICTiffCompressionNone));
    // The frame's size is fixed before any pixel format or pixels are given.
    return SUCCEEDED((*frame)->Initialize(bag.get())) &&
           SUCCEEDED((*frame)->SetSize(static_cast<UINT>(w), static_cast<UINT>(h)));
}

bool Finish(IStream* stream, IWICBitmapEncoder* encoder, IWICBitmapFrameEncode* frame, Bytes* out)
{
    // The frame is committed before the encoder; only after both does the stream hold the whole
    // file.
    return SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit()) && StreamBytes(stream, out);
}

// Writes a 24-bit picture as one frame. SetPixelFormat may replace the requested 24bppBGR with a
// format the encoder prefers. If it keeps that format, rows go straight from the picture;
// otherwise a packed copy is run through a format converter.
bool EncodeTrueColour(const Bitmap* picture, const GUID& container, const Options& o, Bytes* out)
{
    IWICImagingFactory* f = codecs::WicFactory();
    if (!f || !picture || !picture->bits || picture->bitsPerPixel != 24 || !out)
        return false;
    Com<IStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    if (!BeginFrame(f, container, o, picture->width, picture->height, &stream, &encoder, &frame))
        return false;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (FAILED(frame->SetPixelFormat(&format)))
        return false;
    // Packed row length, e.g. 300 bytes for width 100; it serves as both stride and buffer size
    // when one row is written.
    const UINT rowBytes = static_cast<UINT>(picture->width) * 3;
    if (IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        // Our rows straight from the bitmap, top row first.
        for (int32_t y = 0; y < picture->height; ++y)
            if (FAILED(frame->WritePixels(1, rowBytes, rowBytes, PicRow(picture, y))))
                return false;
    } else {
        // The encoder wants another layout: a top-down copy converted to it.
        std::vector<uint8_t> topDown;
        try {
            // Rows are packed with no padding, so the stride is rowBytes and the total is rowBytes
            // × height.
            topDown.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(picture->height));
        } catch (const std::bad_alloc&) {
            return false;
        }
        for (int32_t y = 0; y < picture->height; ++y)
            std::memcpy(topDown.data() + static_cast<size_t>(y) * rowBytes, PicRow(picture, y), rowBytes);
        Com<IWICBitmap> source;
        Com<IWICFormatConverter> converter;
        if (FAILED(f->CreateBitmapFromMemory(static_cast<UINT>(picture->width), static_cast<UINT>(picture->height),
                                             GUID_WICPixelFormat24bppBGR, rowBytes, static_cast<UINT>(topDown.size()),
                                             topDown.data(), &source)) ||
            FAILED(f->CreateFormatConverter(&converter)) ||
            FAILED(converter->Initialize(source.get(), format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                         WICBitmapPaletteTypeCustom)) ||
            FAILED(frame->WriteSource(converter.get(), nullptr)))
            return false;
    }
    return Finish(stream.get(), encoder.get(), frame.get(), out);
}

}  // namespace

Bitmap* DecodeJpeg(const uint8_t* data, size_t size) { return Decode(data, size, GUID_ContainerFormatJpeg); }
Bitmap* DecodeTiff(const uint8_t* data, size_t size) { return Decode(data, size, GUID_ContainerFormatTiff); }
Bitmap* DecodePng(const uint8_t* data, size_t size) { return Decode(data, size, GUID_ContainerFormatPng); }
Bitmap* DecodeGif(const uint8_t* data, size_t size) { return Decode(data, size, GUID_ContainerFormatGif); }

// The component writes baseline files only; a progressive request is written as baseline.
bool EncodeJpeg(const Bitmap* picture, int quality, bool, Bytes* out)
{
    const JpegSettings s = JpegSettingsFor(quality);
    Options o;
    // The setting's quality is scaled to the component's 0..1 range: 75 becomes 0.75.
    o.jpegQuality = static_cast<float>(s.quality) / 100.0f;
    o.jpegFullChroma = !s.subsampleChroma;
    return EncodeTrueColour(picture, GUID_ContainerFormatJpeg, o, out);
}

bool EncodeTiff(const Bitmap* picture, int compression, Bytes* out)
{
    Options o;
    o.tiffCompression = compression;
    return EncodeTrueColour(picture, GUID_ContainerFormatTiff, o, out);
}

bool EncodePng(const Bitmap* picture, Bytes* out) { return EncodeTrueColour(picture, GUID_ContainerFormatPng, {}, out); }

// The component writes GIF rows in order; an interlace request is written without interlacing.
bool EncodeGif(const IndexedPicture& picture, bool, Bytes* out)
{
    IWICImagingFactory* f = codecs::WicFactory();
    // GIF stores 16-bit sizes, a palette has 1 to 256 entries, and there must be exactly one index
    // byte per pixel.
    if (!f || !out || picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF ||
        picture.height > 0xFFFF || picture.palette.empty() || picture.palette.size() > 256 ||
        picture.indices.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
        return false;
    Com<IStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IWICPalette> palette;
    if (!BeginFrame(f, GUID_ContainerFormatGif, {}, picture.width, picture.height, &stream, &encoder, &frame) ||
        FAILED(f->CreatePalette(&palette)))
        return false;
    std::vector<WICColor> colours;
    // Each entry gets 0xFF in its top byte, the alpha of a WICColor, so every palette colour is
    // opaque.
    for (uint32_t c : picture.palette)
        colours.push_back(0xFF000000u | c);
    WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
    // The encoder must accept 8bppIndexed unchanged, since the indices are written as raw bytes.
    if (FAILED(palette->InitializeCustom(colours.data(), static_cast<UINT>(colours.size()))) ||
        FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat8bppIndexed) ||
        FAILED(frame->SetPalette(palette.get())))
        return false;
    const UINT w = static_cast<UINT>(picture.width);
    // All rows go in one call: the stride is the width and the buffer is the whole index array,
    // e.g. stride 10 and 40 bytes for a 10 × 4 picture.
    if (FAILED(frame->WritePixels(static_cast<UINT>(picture.height), w, static_cast<UINT>(picture.indices.size()),
                                  const_cast<BYTE*>(picture.indices.data()))))
        return false;
    return Finish(stream.get(), encoder.get(), frame.get(), out);
}
