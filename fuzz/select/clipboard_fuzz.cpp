// Arbitrary bytes as clipboard data: the first byte says which format they arrived under (even: the
// program's private picture, odd: another program's bitmap), the rest is the data.  Reading must
// refuse or accept without reading past the data or allocating more than it justifies; an accepted
// picture must pack again into exactly the bytes its size calls for.  Seeds: a private 2 × 2 picture
// bottom-up and top-down, one cut short, and a 24-bit bitmap of 3 × 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "select/clipboard_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Bitmap* b = data[0] % 2 == 0 ? UnpackPrivatePicture(data + 1, size - 1) : UnpackForeignDib(data + 1, size - 1);
    if (b) {
        std::vector<uint8_t> again;
        if (!PackPrivatePicture(b, &again) || again.size() != 40 + PicBytes(b))
            std::abort();
        DeletePic(b);
    }
    return 0;
}
