// The pictures that copy, cut and paste exchange with the clipboard, as bytes.
//
// A copy goes out twice: under the program's private format as a packed 32-bit picture that keeps
// every pixel's alpha (so a soft-edged selection pastes back exactly), and under the standard
// bitmap format as a 24-bit packed DIB of the picture laid over a plain colour, for every other
// program.  Both are packed DIBs (a 40-byte info header followed by the rows, bottom row first).
// Reading trusts nothing: every size is checked against the bytes that are really there before
// anything is allocated.  The clipboard itself (opening, formats, global memory) is the platform's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/document.h"

// Name under which the private format is registered.
constexpr const char* kPrivateClipboardFormat = "VESKCLIPBOARDFORMAT";
// The system colour the standard bitmap is laid over (the 3D highlight, normally white).
constexpr int kClipboardBackdropSysColour = 20;

// The selected pixels of the current layer: the selection bounds met with the layer's bitmap, as a
// new RGBA picture (the caller owns it); where the selection does not reach the pixel is 0, elsewhere
// the colour is the layer's and alpha the smaller of the layer's alpha and the coverage.  *area
// receives the copied rectangle (canvas coordinates).  Null when there is no document or layer, the
// area is empty or memory runs out.
Bitmap* CopySelectedPixels(const Document* doc, Rect* area);

// The private format's bytes for an RGBA picture; false when memory runs out.
bool PackPrivatePicture(const Bitmap* rgba, std::vector<uint8_t>* out);
// The standard bitmap's bytes: the picture laid by its alpha over backdrop (0x00RRGGBB).
bool PackOpaqueDib(const Bitmap* rgba, Colour backdrop, std::vector<uint8_t>* out);
// The picture of private-format bytes as a new RGBA picture; null when the bytes are short, damaged,
// of an absurd size, or memory runs out.
Bitmap* UnpackPrivatePicture(const void* data, size_t size);
// A standard bitmap of another program (any packed DIB the raster library reads) as a new RGBA
// picture at full opacity; null when it cannot be read.
Bitmap* UnpackForeignDib(const void* data, size_t size);

// What a copy hands the clipboard: the selected pixels of the current layer under both formats, the
// standard bitmap laid over backdrop.  *area receives where they came from.  False (both blocks
// empty) when no selected pixel lies on the layer or memory runs out.
bool PackSelectedPixels(const Document* doc, Colour backdrop, std::vector<uint8_t>* own, std::vector<uint8_t>* dib,
                        Rect* area);
// The picture a paste takes from a clipboard block: the private format's exactly, another program's
// bitmap at full opacity.  Null when the block cannot be read.
Bitmap* UnpackClipboardPicture(const std::vector<uint8_t>& block, bool isPrivate);
