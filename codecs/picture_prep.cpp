// Pictures prepared for the coders: flattened onto white, or reduced to their exact palette.
#include <new>
#include <algorithm>
#include <iterator>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

// Composites a 24- or 32-bit picture over white into a new 24-bit picture the caller owns; 24-bit
// input counts as fully opaque and comes out unchanged.
Bitmap* codecs::FlattenOnWhite(const Bitmap* picture)
{
    if (!picture || !picture->bits || (picture->bitsPerPixel != 24 && picture->bitsPerPixel != 32))
        return nullptr;
    Bitmap* out = NewRGBPic(picture->width, picture->height);
    if (!out)
        return nullptr;
    const int in = picture->bitsPerPixel / 8;
    for (int32_t y = 0; y < picture->height; ++y) {
        const uint8_t* s = PicRow(picture, y);
        uint8_t* d = PicRow(out, y);
        for (int32_t x = 0; x < picture->width; ++x, s += in, d += 3) {
            const unsigned a = in == 4 ? s[3] : 255;
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t((s[c] * a + 255 * (255 - a) + 127) / 255);
        }
    }
    return out;
}

namespace {

// Colours seen so far and their palette index: open addressing over 1024 slots, at most 256 used.
class ColourIndex {
public:
    // The colour's index, adding it when new; -1 when a 257th colour arrives.
    int Find(uint32_t colour, std::vector<uint32_t>* palette)
    {
        // The top 10 bits of the 32-bit product pick one of the 1024 slots, and linear probing
        // walks on from there. With at most 256 slots filled, probing always meets an empty slot,
        // so the loop ends.
        uint32_t slot = (colour * 2654435761u) >> 22;
        for (;; slot = (slot + 1) & (kSlots - 1)) {
            if (index_[slot] < 0) {
                if (palette->size() == 256)
                    return -1;
                key_[slot] = colour;
                index_[slot] = int16_t(palette->size());
                palette->push_back(colour);
                return index_[slot];
            }
            if (key_[slot] == colour)
                return index_[slot];
        }
    }

private:
    static constexpr uint32_t kSlots = 1024;
    uint32_t key_[kSlots] = {};
    int16_t index_[kSlots] = {-1};

public:
    // Every empty slot is marked by -1 in index_.
    ColourIndex() { std::fill(std::begin(index_), std::end(index_), int16_t(-1)); }
};

}  // namespace

bool IndexPicture(const Bitmap* picture, IndexedPicture* out)
{
    if (!picture || !picture->bits || picture->bitsPerPixel != 24 || !out)
        return false;
    try {
        out->width = picture->width;
        out->height = picture->height;
        out->palette.clear();
        out->palette.reserve(256);
        out->indices.assign(size_t(picture->width) * size_t(picture->height), 0);
        ColourIndex index;
        for (int32_t y = 0; y < picture->height; ++y) {
            const uint8_t* s = PicRow(picture, y);
            uint8_t* d = out->indices.data() + size_t(y) * size_t(picture->width);
            for (int32_t x = 0; x < picture->width; ++x, s += 3) {
                // The key is 0x00RRGGBB built from the bitmap's blue, green, red bytes, and the
                // first colour met gets index 0.
                const int i = index.Find(uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0], &out->palette);
                // On the 257th colour, out keeps the palette and the indices filled so far.
                if (i < 0)
                    return false;
                d[x] = uint8_t(i);
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
