// What every fuzz target of our own coders checks: a picture that comes back is whole (every row can
// be read), and writing it again and reading that back gives the same picture.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

template <class Decode, class Encode>
int CheckCoder(const uint8_t* data, size_t size, Decode decode, Encode encode)
{
    Bitmap* b = decode(data, size);
    if (!b)
        return 0;
    if (b->width <= 0 || b->height <= 0 || (b->bitsPerPixel != 24 && b->bitsPerPixel != 32))
        std::abort();
    Bitmap* flat = codecs::FlattenOnWhite(b);
    Bytes again;
    if (flat && encode(flat, &again)) {
        Bitmap* back = decode(again.data(), again.size());
        if (!back || back->bitsPerPixel != 24 || back->width != flat->width || back->height != flat->height ||
            std::memcmp(back->bits, flat->bits, PicBytes(flat)) != 0)
            std::abort();
        DeletePic(back);
    }
    DeletePic(flat);
    DeletePic(b);
    return 0;
}
