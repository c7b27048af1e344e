/*
 * Builds one 32-bit picture for the pointer from two optional parts. One part is the tip's
 * outline, an ellipse centred on the pointer and turned by the angle. The other is the tool's
 * picture, placed so that its hotspot falls on that same point. The extent is worked out from both
 * parts first. Then the outline is drawn pixel by pixel as a light ring with a dark line over it,
 * and the tool picture is laid on top. Put does all the drawing by blending each colour over the
 * pixel beneath.
 */
#include "app/own_cursor.h"

#include <algorithm>
#include <cmath>


namespace app {
namespace {

// Lays a colour (blue, green, red) with opacity a (0..1) over a pixel of the cursor picture, alpha
// and all.
void Put(Bitmap* b, int32_t x, int32_t y, const uint8_t* bgr, double a)
{
    // Zero opacity leaves the pixel as it is, which also keeps out above zero on a transparent
    // pixel.
    if (a <= 0)
        return;
    uint8_t* p = PicPixel(b, x, y);
    // out is the alpha of the result: for example, a = 0.5 over old = 0.5 gives 0.75.
    const double old = p[3] / 255.0, out = a + old * (1 - a);
    // Colours are kept unpremultiplied, so the weighted sum is divided by out: for example, 255 at
    // a = 0.5 over an opaque 0 gives 127.5 / 1, rounded to 128.
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(std::lround((bgr[i] * a + p[i] * old * (1 - a)) / out));
    p[3] = static_cast<uint8_t>(std::lround(out * 255));
}

void PutGrey(Bitmap* b, int32_t x, int32_t y, uint8_t level, double a)
{
    const uint8_t bgr[3] = {level, level, level};
    Put(b, x, y, bgr, a);
}

}  // namespace

OwnCursorPicture MakeOwnCursor(const Bitmap* tool, platform::Point hot, double tipW, double tipH, double angle)
{
    OwnCursorPicture out;
    // The scale shrinks both sides alike, so the roundness stays: for example, 4096×1024 becomes
    // 2048×512, giving a = 1024 and b = 256.
    const bool outline = std::max(tipW, tipH) >= kSmallestOutline;
    const double scale = std::max(tipW, tipH) > kLargestOutline ? kLargestOutline / std::max(tipW, tipH) : 1.0;
    const double a = tipW * scale / 2, b = tipH * scale / 2;
    // The extra 3 pixels hold the light ring, which reaches 2.5 pixels past the line: for example,
    // a = 10.5 gives reach 14, a square from -14 to 14 with right = 15 exclusive.
    const int32_t reach = outline ? static_cast<int32_t>(std::ceil(std::max(a, b))) + 3 : 0;
    // the picture's extent around the pointer
    int32_t left = -reach, top = -reach, right = reach + 1, bottom = reach + 1;
    if (tool) {
        // The tool picture starts hot.x to the left of the pointer, so the box widens until both
        // parts fit.
        left = std::min(left, -hot.x);
        top = std::min(top, -hot.y);
        right = std::max(right, tool->width - hot.x);
        bottom = std::max(bottom, tool->height - hot.y);
    }
    if (!outline && !tool)
        return out;
    Bitmap* image = NewRGBAPic(right - left, bottom - top);
    if (!image)
        return out;
    out.image = image;
    out.hotSpot = {-left, -top};
    if (outline) {
        const double t = angle * 3.14159265358979323846 / 180.0, c = std::cos(t), s = std::sin(t);
        // k turns the normalised radius into pixels along the shorter half-axis, never below half
        // a pixel.
        const double k = std::max(std::min(a, b), 0.5);
        for (int32_t y = -reach; y <= reach; ++y)
            for (int32_t x = -reach; x <= reach; ++x) {
                // The pixel is turned by -angle into the tip's own axes and divided by the
                // half-axes, so that rho is 1 on the ellipse; the 0.5 floor keeps a flat tip from
                // dividing by zero.
                const double u = (x * c + y * s) / std::max(a, 0.5), v = (-x * s + y * c) / std::max(b, 0.5);
                const double rho = std::sqrt(u * u + v * v);
                const double d = (rho - 1) * k;  // distance to the outline, close enough for a line
                // The dark line is full within 0.1 pixel of the outline and gone at 1.1; the light
                // ring peaks 1.4 pixels to either side.
                const double dark = std::clamp(1.1 - std::fabs(d), 0.0, 1.0);
                const double light = std::clamp(1.1 - std::fabs(std::fabs(d) - 1.4), 0.0, 1.0);
                // The light ring goes down first, so the dark line covers it where they meet.
                PutGrey(image, x - left, y - top, 255, light * 0.75);
                PutGrey(image, x - left, y - top, 24, dark * 0.9);
            }
    }
    if (tool)
        for (int32_t y = 0; y < tool->height; ++y)
            for (int32_t x = 0; x < tool->width; ++x) {
                const uint8_t* px = PicPixel(tool, x, y);
                // Pictures that are not 32 bits count as opaque.
                const double alpha = tool->bitsPerPixel == 32 ? px[3] / 255.0 : 1.0;
                Put(image, out.hotSpot.x - hot.x + x, out.hotSpot.y - hot.y + y, px, alpha);
            }
    return out;
}

}  // namespace app
