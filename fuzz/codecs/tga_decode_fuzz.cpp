// TGA files from untrusted bytes, written back run-length coded.
#include "coder_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return CheckCoder(data, size, DecodeTga, [](const Bitmap* b, Bytes* out) { return EncodeTga(b, true, out); });
}
