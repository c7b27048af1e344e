// PNG files through libpng (native build), read from and written to memory.
//
// libpng reports errors by a jump out of its calls; the jumping regions are functions of their own
// whose C++ objects belong to their callers, so no destructor is ever skipped.
#include <cstring>
#include <new>
#include <vector>

#include <png.h>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

namespace {

// Read cursor over the caller's bytes.
struct Source {
    const uint8_t* data;
    size_t size, at;
};

// libpng needs exactly n bytes, so a short remainder raises png_error, which jumps out. For
// example, size 100, at 96 and n 8 fails.
void ReadBytes(png_structp png, png_bytep out, png_size_t n)
{
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (n > s->size - s->at)
        png_error(png, "truncated");
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
}

void Quiet(png_structp, png_const_charp) {}
// The error handler: the message is dropped and control jumps back to the setjmp in Read or Write.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Kept outside Read so the bitmap survives a jump and DecodePng can delete it.
struct ReadState {
    Bitmap* out = nullptr;
    std::vector<png_bytep> rows;
};

bool Read(png_structp png, png_infop info, size_t size, ReadState* st)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!codecs::PlausibleSize(w, h, size))
        return false;
    const int type = png_get_color_type(png, info);
    // A tRNS chunk becomes an alpha channel after expansion, so it counts as alpha.
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // These transforms expand palette and low-depth grey to 8 bits and tRNS to alpha, scale 16-bit
    // down to 8, turn grey into RGB, order bytes blue first, and let png_read_image run all
    // interlace passes.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    // After the transforms, channels and row bytes must match the bitmap's row exactly, or
    // png_read_image would write past each row.
    if (channels != (alpha ? 4 : 3) || png_get_rowbytes(png, info) != size_t(w) * size_t(channels))
        return false;
    st->out = NewPic(int32_t(w), int32_t(h), alpha ? 32 : 24);
    if (!st->out)
        return false;
    try {
        st->rows.resize(h);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (png_uint_32 y = 0; y < h; ++y)
        st->rows[y] = PicRow(st->out, int32_t(y));
    png_read_image(png, st->rows.data());
    png_read_end(png, nullptr);
    return true;
}

// Turns a failed allocation into png_error so the failure takes libpng's jump path once the catch
// has ended.
void WriteBytes(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + n);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}
void Flush(png_structp) {}

struct WriteState {
    std::vector<png_bytep> rows;
};

bool Write(png_structp png, png_infop info, const Bitmap* picture, WriteState* st)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(picture->width), png_uint_32(picture->height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A quick setting of the deflater with the filters chosen row by row: files a little larger than the
    // slowest settings give, written several times faster.
    png_set_compression_level(png, 4);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP | PNG_FILTER_PAETH);
    png_write_info(png, info);
    // The bitmap is blue-first, so libpng swaps bytes to RGB as it writes.
    png_set_bgr(png);
    png_write_image(png, st->rows.data());
    png_write_end(png, info);
    return true;
}

}  // namespace

Bitmap* DecodePng(const uint8_t* data, size_t size)
{
    // Rejects anything lacking the 8-byte PNG signature.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return nullptr;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Caps the image sides and any single chunk allocation (16u << 20 = 16 MiB) before reading.
    png_set_user_limits(png, kMaxBitmapSide, kMaxBitmapSide);
    png_set_chunk_malloc_max(png, 16u << 20);
    Source src{data, size, 0};
    png_set_read_fn(png, &src, ReadBytes);
    ReadState st;
    const bool ok = Read(png, info, size, &st);
    // Frees both structures whatever Read returned.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        DeletePic(st.out);
        return nullptr;
    }
    return st.out;
}

bool EncodePng(const Bitmap* picture, Bytes* out)
{
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || !out)
        return false;
    WriteState st;
    try {
        out->clear();
        // Reserves half the raw size up front.
        out->reserve(PicBytes(picture) / 2);
        // Rows are prepared before libpng is created, so a failed allocation here needs no library
        // cleanup.
        st.rows.resize(size_t(picture->height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int32_t y = 0; y < picture->height; ++y)
        st.rows[size_t(y)] = PicRow(picture, y);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, out, WriteBytes, Flush);
    const bool ok = Write(png, info, picture, &st);
    png_destroy_write_struct(&png, &info);
    // A failed encode never leaves a partial file in out.
    if (!ok)
        out->clear();
    return ok;
}
