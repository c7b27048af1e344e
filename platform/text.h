// Text drawn into bitmaps with the system's fonts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "raster/bitmap.h"

namespace platform {

struct Font;

// Null when the font cannot be made.
Font* NewFont(const char* face, int height, bool bold);
// The same with the text tool's styles.
Font* NewStyledFont(const char* face, int height, bool bold, bool italic, bool underline);
void DeleteFont(Font* font);
int32_t TextWidth(Font* font, const char* text, int length);
int32_t TextHeight(Font* font);
// Draws text with its cell's top-left at (x, y), clipped to clip and to the bitmap; no background.
void PaintText(Bitmap* target, const Rect& clip, int32_t x, int32_t y, const char* text, int length, Font* font,
              Colour colour);

// The faces of the installed fonts, sorted, each once (fonts for upright writing of vertical scripts
// left out).
std::vector<std::string> FontFaces();

// Bytes of the character that starts at s in the system's code page (2 for the lead byte of a
// double-byte character), at least 1.
int CharBytes(const char* s);

}  // namespace platform
