/*
 * Holds the program-wide picture loader and program directory in file-level state, and builds skin
 * paths from that directory. It also provides the pixel helpers controls use to draw on a Bitmap.
 * SetPictureLoader must be called before LoadSkin returns anything but null. Every drawing helper
 * clips to the given rectangle and to the destination bitmap before touching a pixel.
 */
#include "widgets/skin.h"

namespace widgets {
namespace {

PictureLoader loader = nullptr;
std::string programDir;

// No bounds check: callers clip first. The colour's low, middle and high bytes go to the pixel's
// first three bytes, and a 32-bit pixel also gets a fully opaque fourth byte.
void Put(Bitmap* b, int32_t x, int32_t y, Colour c)
{
    uint8_t* p = PicPixel(b, x, y);
    p[0] = c & 255;
    p[1] = (c >> 8) & 255;
    p[2] = (c >> 16) & 255;
    if (b->bitsPerPixel == 32)
        p[3] = 255;
}

platform::Rect Area(const Bitmap* b) { return {0, 0, b->width, b->height}; }

}  // namespace

void SetPictureLoader(PictureLoader l) { loader = l; }
void SetProgramDir(const std::string& dir) { programDir = dir; }
const std::string& ProgramDir() { return programDir; }

std::string SkinPath(const char* name)
{
    std::string path = programDir;
    // The backslash is added only once. An empty directory yields a path relative to the current
    // directory.
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    // A name containing any backslash already names its folder, so "res\layer\eye.img" becomes
    // dir\res\layer\eye.img rather than going under res\tools.
    if (std::string(name).find('\\') != std::string::npos)
        return path + name;
    return path + "res\\tools\\" + name;
}

Bitmap* LoadSkin(const char* name) { return loader ? loader(SkinPath(name).c_str()) : nullptr; }

Colour PixelAt(const Bitmap* b, int32_t x, int32_t y)
{
    // A null bitmap, missing bits or an out-of-range point all read as 0, the same value as a
    // black pixel.
    if (!b || !b->bits || x < 0 || y < 0 || x >= b->width || y >= b->height)
        return 0;
    const uint8_t* p = PicPixel(b, x, y);
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

void DrawPic(Bitmap* dst, const platform::Rect& clip, int32_t x, int32_t y, const Bitmap* src)
{
    if (!dst || !src || !dst->bits || !src->bits)
        return;
    // Only the part of src that lands inside both clip and dst is visited; each source pixel is
    // the destination point minus (x, y).
    platform::Rect r = platform::Intersect(platform::Intersect(clip, Area(dst)), {x, y, x + src->width, y + src->height});
    for (int32_t py = r.top; py < r.bottom; ++py)
        for (int32_t px = r.left; px < r.right; ++px) {
            Colour c = PixelAt(src, px - x, py - y);
            if (c != kSeeThrough)
                Put(dst, px, py, c);
        }
}

void BlendPic(Bitmap* dst, const platform::Rect& clip, int32_t x, int32_t y, const Bitmap* src)
{
    // Only a 32-bit source carries alpha. Anything else, null included, goes through DrawPic with
    // its see-through colour.
    if (!src || src->bitsPerPixel != 32) {
        DrawPic(dst, clip, x, y, src);
        return;
    }
    if (!dst || !dst->bits || !src->bits)
        return;
    platform::Rect r = platform::Intersect(platform::Intersect(clip, Area(dst)), {x, y, x + src->width, y + src->height});
    // The destination advances by its own pixel width, while the 32-bit source always advances by
    // four bytes.
    const int bytes = dst->bitsPerPixel / 8;
    for (int32_t py = r.top; py < r.bottom; ++py) {
        const uint8_t* s = PicPixel(src, r.left - x, py - y);
        uint8_t* d = PicPixel(dst, r.left, py);
        for (int32_t px = r.left; px < r.right; ++px, s += 4, d += bytes) {
            const int a = s[3];
            if (a == 0)
                continue;
            // Each channel moves from d toward s by a/255: with a = 128, d = 0 and s = 200, the
            // result is 200*128/255 = 100.
            for (int i = 0; i < 3; ++i)
                d[i] = static_cast<uint8_t>(d[i] + (s[i] - d[i]) * a / 255);
        }
    }
}

void TilePic(Bitmap* dst, const platform::Rect& clip, const platform::Rect& area, const Bitmap* src)
{
    if (!dst || !src || src->width <= 0 || src->height <= 0)
        return;
    platform::Rect inner = platform::Intersect(clip, area);
    if (inner.Empty())
        return;
    // Tiles are laid from the area's top-left even when clip cuts into it, so the pattern stays
    // fixed to the area. Tiles outside the clip are skipped, and edge tiles are cut by passing
    // inner as DrawPic's clip.
    for (int32_t y = area.top; y < area.bottom; y += src->height)
        for (int32_t x = area.left; x < area.right; x += src->width)
            if (!platform::Intersect(inner, {x, y, x + src->width, y + src->height}).Empty())
                DrawPic(dst, inner, x, y, src);
}

void FillBox(Bitmap* dst, const platform::Rect& clip, const platform::Rect& area, Colour colour)
{
    if (!dst || !dst->bits)
        return;
    // Writes only where clip, area and the bitmap all overlap.
    platform::Rect r = platform::Intersect(platform::Intersect(clip, area), Area(dst));
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            Put(dst, x, y, colour);
}

void ShadeBox(Bitmap* dst, const platform::Rect& clip, const platform::Rect& area, Colour colour, int opacity)
{
    if (!dst || !dst->bits)
        return;
    platform::Rect r = platform::Intersect(platform::Intersect(clip, area), Area(dst));
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            uint8_t* p = PicPixel(dst, x, y);
            for (int i = 0; i < 3; ++i) {
                int c = (colour >> (8 * i)) & 255;
                // Opacity 0 keeps the pixel and 255 replaces it. Black at opacity 40 over a 255
                // channel gives 255 - 255*40/255 = 215.
                p[i] = static_cast<uint8_t>(p[i] + (c - p[i]) * opacity / 255);
            }
        }
}

}  // namespace widgets
