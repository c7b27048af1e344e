// Where a picture lands on a printed page: as large as the printable area allows, its proportions
// kept on paper whatever the printer's horizontal and vertical resolutions, centred.
#pragma once
#include <cstdint>

#include "platform/geometry.h"

namespace app {

// pageWidth, pageHeight: the printable area in device pixels; dpiX, dpiY: device pixels per inch.
// An empty rectangle when any size is not positive.
platform::Rect FitPictureToPage(int32_t pictureWidth, int32_t pictureHeight, int32_t pageWidth, int32_t pageHeight,
                                int32_t dpiX, int32_t dpiY);

}  // namespace app
