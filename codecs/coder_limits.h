// Checks shared by the decoders before they allocate a picture.
#pragma once
#include <cstddef>
#include <cstdint>

#include "raster/bitmap.h"

namespace codecs {

// Compressed data cannot describe pictures arbitrarily larger than itself.  Up to this many pixels any
// claim is believed (a small picture costs little); beyond it a picture needs one byte of data for every
// kMaxPixelsPerByte pixels, which every real coder stays far inside.
constexpr uint64_t kFreePixels = uint64_t{1} << 22;
constexpr uint64_t kMaxPixelsPerByte = 1024;

// True when width × height is a picture we may allocate for `dataBytes` of compressed data.
inline bool PlausibleSize(uint64_t width, uint64_t height, size_t dataBytes,
                          uint64_t pixelsPerByte = kMaxPixelsPerByte)
{
    if (width == 0 || height == 0 || width > uint64_t(kMaxBitmapSide) || height > uint64_t(kMaxBitmapSide))
        return false;
    const uint64_t pixels = width * height;
    return pixels <= kFreePixels || pixels / pixelsPerByte <= dataBytes;
}

// Little-endian fields.
inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
inline void PutLe16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// A 32-bit picture laid over white into a new 24-bit one (a 24-bit picture is copied); null when
// memory runs out.  Formats without transparency and the BMP files the coders exchange show
// transparent parts as white paper.
Bitmap* FlattenOnWhite(const Bitmap* picture);

}  // namespace codecs
