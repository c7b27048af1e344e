#include "app/print_layout.h"

namespace app {

platform::Rect FitPictureToPage(int32_t pw, int32_t ph, int32_t pageW, int32_t pageH, int32_t dpiX, int32_t dpiY)
{
    if (pw <= 0 || ph <= 0 || pageW <= 0 || pageH <= 0 || dpiX <= 0 || dpiY <= 0)
        return {};
    // In inches the page is pageW / dpiX wide; the picture's pixels are square on paper.
    const double pageInW = double(pageW) / dpiX, pageInH = double(pageH) / dpiY;
    double inW = pageInW, inH = pageInW * ph / pw;
    if (inH > pageInH) {
        inH = pageInH;
        inW = pageInH * pw / ph;
    }
    const int32_t w = static_cast<int32_t>(inW * dpiX + 0.5), h = static_cast<int32_t>(inH * dpiY + 0.5);
    const int32_t left = (pageW - w) / 2, top = (pageH - h) / 2;
    return {left, top, left + w, top + h};
}

}  // namespace app
