// PCX files from untrusted bytes, written back as three run-length coded planes.
#include "coder_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return CheckCoder(data, size, DecodePcx, EncodePcx);
}
