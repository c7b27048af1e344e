// GIF files through giflib (native build), read from and written to memory.
#include <algorithm>
#include <cstring>
#include <new>

#include <gif_lib.h>

#include "codecs/coder_limits.h"
#include "codecs/gif_layout.h"
#include "codecs/image_coders.h"

namespace {

// Read cursor over the caller's bytes; `at` never passes `size`, because ReadBytes clamps each
// read to what remains.
struct Source {
    const uint8_t* data;
    size_t size, at;
};

// giflib's input callback. It returns fewer bytes than asked once the data runs out, and treats a
// negative count as zero. For example, with size 20, at 15 and n 10, it copies 5 and returns 5.
int ReadBytes(GifFileType* gif, GifByteType* out, int n)
{
    auto* s = static_cast<Source*>(gif->UserData);
    const size_t take = std::min(size_t(n < 0 ? 0 : n), s->size - s->at);
    std::memcpy(out, s->data + s->at, take);
    s->at += take;
    return int(take);
}

// giflib's output callback, appending to the Bytes given to EGifOpen. On out-of-memory it returns
// 0 instead of n, so the exception never crosses the C library and giflib sees a short write.
int WriteBytes(GifFileType* gif, const GifByteType* data, int n)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    try {
        out->insert(out->end(), data, data + n);
        return n;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Reads records up to the first picture and decodes it onto the logical screen.
Bitmap* ReadFirstPicture(GifFileType* gif, size_t size)
{
    // Transparent index from the latest graphics control extension seen before the picture; -1
    // means none.
    int transparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return nullptr;
        if (record == TERMINATE_RECORD_TYPE)
            return nullptr;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR)
                return nullptr;
            // ext[0] is the block length, bit 0 of ext[1] flags transparency, and ext[4] is the
            // index. Requiring length 4 or more ensures ext[4] exists.
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
                transparent = (ext[1] & 1) ? ext[4] : -1;
            // The remaining sub-blocks must be consumed so the next record type is read at a
            // record boundary; ext becomes null after the last one.
            while (ext) {
                if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR)
                    return nullptr;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR)
            return nullptr;
        const GifImageDesc& d = gif->Image;
        // A local colour table takes precedence over the global one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!map || map->ColorCount <= 0 || d.Width <= 0 || d.Height <= 0 || d.Left < 0 || d.Top < 0)
            return nullptr;
        GifFrame frame{d.Left, d.Top, d.Width, d.Height};
        const GifScreen screen = ScreenFor(gif->SWidth, gif->SHeight, frame);
        // Both the logical screen and the frame are checked against the input size before anything
        // is allocated.
        if (!codecs::PlausibleSize(uint64_t(screen.width), uint64_t(screen.height), size) ||
            !codecs::PlausibleSize(uint64_t(d.Width), uint64_t(d.Height), size))
            return nullptr;
        std::vector<uint8_t> indices;
        // Inside try, so a failed allocation yields null rather than an exception.
        try {
            indices.resize(size_t(d.Width) * size_t(d.Height));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        // Lines are decoded in the order GifRowOrder gives for the interlace flag, each into its
        // row of the index buffer.
        for (int32_t row : GifRowOrder(d.Height, d.Interlace)) {
            if (DGifGetLine(gif, indices.data() + size_t(row) * size_t(d.Width), d.Width) == GIF_ERROR)
                return nullptr;
        }
        // 256 entries, so every index byte maps to a colour; entries past ColorCount stay 0.
        // Packing red 0x12, green 0x34, blue 0x56 gives 0x123456.
        std::vector<uint32_t> palette(256, 0);
        for (int i = 0; i < map->ColorCount && i < 256; ++i)
            palette[size_t(i)] = uint32_t(map->Colors[i].Red) << 16 | uint32_t(map->Colors[i].Green) << 8 |
                                 map->Colors[i].Blue;
        // Only a background index inside the global table is used; otherwise white.
        const uint32_t background =
            gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount
                ? palette[size_t(gif->SBackGroundColor)]
                : 0xFFFFFF;
        // Returns at the first picture; later frames are never read.
        return PaintGifFrame(screen, frame, indices.data(), palette.data(), transparent, background);
    }
}

}  // namespace

Bitmap* DecodeGif(const uint8_t* data, size_t size)
{
    // 13 bytes is the GIF header (6) plus the logical screen descriptor (7).
    if (!data || size < 13)
        return nullptr;
    Source src{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, ReadBytes, &error);
    if (!gif)
        return nullptr;
    Bitmap* out = ReadFirstPicture(gif, size);
    // Closed on success and on failure alike.
    DGifCloseFile(gif, &error);
    return out;
}

bool EncodeGif(const IndexedPicture& picture, bool interlace, Bytes* out)
{
    // GIF's size fields are 16-bit, and the indices must cover exactly width × height.
    if (!out || picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF ||
        picture.palette.empty() || picture.palette.size() > 256 ||
        picture.indices.size() != size_t(picture.width) * size_t(picture.height))
        return false;
    out->clear();
    // The colour table has a power-of-two size of at least two entries.
    int count = 2;
    while (count < int(picture.palette.size()))
        count *= 2;
    // Zero-filled, so padding entries up to count are black.
    GifColorType colours[256] = {};
    for (size_t i = 0; i < picture.palette.size(); ++i)
        colours[i] = GifColorType{uint8_t(picture.palette[i] >> 16), uint8_t(picture.palette[i] >> 8),
                                  uint8_t(picture.palette[i])};
    ColorMapObject* map = GifMakeMapObject(count, colours);
    if (!map)
        return false;
    int error = 0;
    GifFileType* gif = EGifOpen(out, WriteBytes, &error);
    bool ok = gif != nullptr;
    if (ok) {
        // false selects the older version header.
        EGifSetGifVersion(gif, false);
        // A global map only, with background index 0; the image descriptor covers the whole screen
        // and has no local map.
        ok = EGifPutScreenDesc(gif, picture.width, picture.height, GifBitSize(count), 0, map) != GIF_ERROR &&
             EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, interlace, nullptr) != GIF_ERROR;
        for (int32_t row : GifRowOrder(picture.height, interlace)) {
            if (!ok)
                break;
            // EGifPutLine takes a non-const pointer.
            auto* line = const_cast<GifPixelType*>(picture.indices.data() + size_t(row) * size_t(picture.width));
            ok = EGifPutLine(gif, line, picture.width) != GIF_ERROR;
        }
        // The close always runs so the handle is freed, and its result is combined with earlier
        // failures.
        ok = EGifCloseFile(gif, &error) != GIF_ERROR && ok;
    }
    GifFreeMapObject(map);
    // A failed encode never leaves a partial file in out.
    if (!ok)
        out->clear();
    return ok;
}
