// TGA files from untrusted bytes: a picture that comes back is whole (every row can be read), and
// writing it again and reading that back gives the same picture.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "codecs/coder_limits.h"
#include "codecs/image_coders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bitmap* b = DecodeTga(data, size);
    if (!b)
        return 0;
    if (b->width <= 0 || b->height <= 0 || (b->bitsPerPixel != 24 && b->bitsPerPixel != 32))
        std::abort();
    Bitmap* flat = codecs::FlattenOnWhite(b);
    Bytes again;
    if (flat && EncodeTga(flat, true, &again)) {
        Bitmap* back = DecodeTga(again.data(), again.size());
        if (!back || back->bitsPerPixel != 24 || back->width != flat->width || back->height != flat->height ||
            std::memcmp(back->bits, flat->bits, PicBytes(flat)) != 0)
            std::abort();
        DeletePic(back);
    }
    DeletePic(flat);
    DeletePic(b);
    return 0;
}
