// Coders of picture files held in memory: bytes in, a bitmap out, and back.
//
// TGA and PCX are coded here in portable code.  JPEG, TIFF, GIF and PNG go through a backend: the
// Windows Imaging Component in the Windows build, Debian's libjpeg-turbo, libtiff, giflib and libpng
// in the native one, behind these same functions, so that the program and the headless tool read and
// write the same files.
//
// Every decoder faces untrusted bytes: it checks each size against the data present before it
// allocates, refuses a picture whose claimed size its data could not describe, and returns null for
// anything damaged, truncated or of a kind it does not read.  Decoded pictures are 24 bits, or 32 when
// the file carries transparency; the caller owns them (DeletePic).  Encoders take 24-bit pictures
// (rows bottom-up as every bitmap), return false on failure and never throw.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/bitmap.h"

using Bytes = std::vector<uint8_t>;

// Truevision TGA: types 1, 2, 3 and their run-length coded forms 9, 10, 11; 8, 15, 16, 24 and 32 bits;
// colour maps of 15, 16, 24 and 32 bits; any origin corner.
Bitmap* DecodeTga(const uint8_t* data, size_t size);
// 24-bit true colour, bottom-up, run-length coded (type 10) when rle, else type 2; with the TGA 2.0
// footer.
bool EncodeTga(const Bitmap* picture, bool rle, Bytes* out);

// ZSoft PCX: 1, 2, 4 and 8 bits with one plane, 1 bit with 2 to 4 planes (EGA), 8 bits with 3 or 4
// planes (true colour, with alpha); run-length coded or raw.
Bitmap* DecodePcx(const uint8_t* data, size_t size);
// Version 5, three 8-bit planes, run-length coded.
bool EncodePcx(const Bitmap* picture, Bytes* out);

// The backend's formats.
Bitmap* DecodeJpeg(const uint8_t* data, size_t size);
// quality: 0 (smallest) to 12 (best); progressive: a progressive rather than a baseline file.
bool EncodeJpeg(const Bitmap* picture, int quality, bool progressive, Bytes* out);

Bitmap* DecodeTiff(const uint8_t* data, size_t size);
// compression: 0 none, 1 LZW.
bool EncodeTiff(const Bitmap* picture, int compression, Bytes* out);

Bitmap* DecodePng(const uint8_t* data, size_t size);
bool EncodePng(const Bitmap* picture, Bytes* out);

// The first picture of a GIF, on its logical screen.
Bitmap* DecodeGif(const uint8_t* data, size_t size);
// A picture of at most 256 colours: indices one byte a pixel, rows top-down, and its palette
// (0x00RRGGBB).
struct IndexedPicture {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
};
bool EncodeGif(const IndexedPicture& picture, bool interlace, Bytes* out);
// The exact palette of a 24-bit picture in order of first appearance (top row first); false when it
// has more than 256 colours.
bool IndexPicture(const Bitmap* picture, IndexedPicture* out);
