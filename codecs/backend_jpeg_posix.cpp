// JPEG files through libjpeg-turbo (native build).
//
// The library reports errors by a jump out of its calls; each jumping region is a function of its own
// whose C++ objects belong to its caller, so no destructor is ever skipped.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"
#include "codecs/jpeg_quality.h"

namespace {

// mgr is the first member, so the info.err pointer can be cast back to the whole ErrorJump in
// OnError.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// error_exit must not return; it jumps back to the setjmp in Decode or Encode.
void OnError(j_common_ptr c) { std::longjmp(reinterpret_cast<ErrorJump*>(c->err)->jump, 1); }
// Warnings and message text are discarded.
void Silent(j_common_ptr, int) {}
void SilentOutput(j_common_ptr) {}

// Runs before jpeg_create_*, which needs err set.
void InstallErrors(jpeg_error_mgr* mgr)
{
    jpeg_std_error(mgr);
    mgr->error_exit = OnError;
    mgr->emit_message = Silent;
    mgr->output_message = SilentOutput;
}

// out and cmykRow live outside Decode so that DecodeJpeg can release them after a jump.
struct DecodeState {
    jpeg_decompress_struct info;
    ErrorJump errors;
    Bitmap* out = nullptr;
    uint8_t* cmykRow = nullptr;
};

// CMYK as Adobe's programs store it (inverted) or plainly, to blue, green, red.
void CmykRow(const uint8_t* in, uint8_t* out, int32_t width, bool inverted)
{
    // Each channel is ink × black / 255, rounded, in the inverted (255 = no ink) form; plain CMYK
    // is inverted first. For example, inverted c 128 and k 255 give red (32640 + 127) / 255 = 128.
    // Red comes from c and blue from y.
    for (int32_t x = 0; x < width; ++x, in += 4, out += 3) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[2] = uint8_t((c * k + 127) / 255);
        out[1] = uint8_t((m * k + 127) / 255);
        out[0] = uint8_t((y * k + 127) / 255);
    }
}

bool Decode(DecodeState* s, const uint8_t* data, size_t size)
{
    jpeg_decompress_struct* info = &s->info;
    // Any library error after this point returns false, leaving partial state for the caller to
    // free.
    if (setjmp(s->errors.jump))
        return false;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Dimensions are checked before any allocation.
    if (!codecs::PlausibleSize(info->image_width, info->image_height, size))
        return false;
    // YCCK is also decoded to CMYK; every other space is asked for blue-green-red, the bitmap's
    // byte order.
    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(info);
    s->out = NewRGBPic(static_cast<int32_t>(info->output_width), static_cast<int32_t>(info->output_height));
    if (!s->out)
        return false;
    if (cmyk) {
        // Scratch row, 4 bytes per pixel.
        s->cmykRow = static_cast<uint8_t*>(std::malloc(size_t(info->output_width) * 4));
        if (!s->cmykRow)
            return false;
    }
    while (info->output_scanline < info->output_height) {
        uint8_t* row = PicRow(s->out, static_cast<int32_t>(info->output_scanline));
        // CMYK lines go through the scratch row and are then converted; other lines land directly
        // in the bitmap.
        JSAMPROW target = cmyk ? s->cmykRow : row;
        if (jpeg_read_scanlines(info, &target, 1) != 1)
            return false;
        if (cmyk)
            CmykRow(s->cmykRow, row, s->out->width, info->saw_Adobe_marker != 0);
    }
    jpeg_finish_decompress(info);
    return true;
}

// jpeg_mem_dest allocates and grows buffer, reporting its size in length; EncodeJpeg frees it.
struct EncodeState {
    jpeg_compress_struct info;
    ErrorJump errors;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
};

bool Encode(EncodeState* s, const Bitmap* picture, int quality, bool progressive)
{
    jpeg_compress_struct* info = &s->info;
    if (setjmp(s->errors.jump))
        return false;
    jpeg_mem_dest(info, &s->buffer, &s->length);
    info->image_width = static_cast<JDIMENSION>(picture->width);
    info->image_height = static_cast<JDIMENSION>(picture->height);
    info->input_components = 3;
    info->in_color_space = JCS_EXT_BGR;
    // Must follow in_color_space, which the defaults depend on.
    jpeg_set_defaults(info);
    const JpegSettings settings = JpegSettingsFor(quality);
    jpeg_set_quality(info, settings.quality, TRUE);
    // Setting luma to 1×1, matching chroma, turns off chroma subsampling.
    if (!settings.subsampleChroma) {
        info->comp_info[0].h_samp_factor = 1;
        info->comp_info[0].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(info);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = PicRow(picture, static_cast<int32_t>(info->next_scanline));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

Bitmap* DecodeJpeg(const uint8_t* data, size_t size)
{
    if (!data || size < 4)
        return nullptr;
    DecodeState s;
    s.info.err = &s.errors.mgr;
    InstallErrors(&s.errors.mgr);
    jpeg_create_decompress(&s.info);
    const bool ok = Decode(&s, data, size);
    // Destroyed after either outcome.
    jpeg_destroy_decompress(&s.info);
    std::free(s.cmykRow);
    if (!ok) {
        DeletePic(s.out);
        return nullptr;
    }
    return s.out;
}

bool EncodeJpeg(const Bitmap* picture, int quality, bool progressive, Bytes* out)
{
    // 65500 is libjpeg's maximum dimension.
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || !out || picture->width > 65500 ||
        picture->height > 65500)
        return false;
    EncodeState s;
    s.info.err = &s.errors.mgr;
    InstallErrors(&s.errors.mgr);
    jpeg_create_compress(&s.info);
    bool ok = Encode(&s, picture, quality, progressive);
    jpeg_destroy_compress(&s.info);
    if (ok) {
        try {
            // Copied out of the library's buffer; a failed allocation turns success into false.
            out->assign(s.buffer, s.buffer + s.length);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // Freed in every case, since the library may have allocated it before an error.
    std::free(s.buffer);
    return ok;
}
