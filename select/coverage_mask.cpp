/*
 * Builds coverage masks, which are rectangles of the canvas holding one byte per pixel, and
 * combines them with the selection's mask. A CoverageMask owns a calloc'd buffer, moves but never
 * copies, and holds at most kMaxMaskBytes. The rectangle, ellipse and polygon builders each return
 * an empty mask on any failure. The ellipse can average 3 × 3 samples per pixel; the polygon is
 * filled by FillPolygonCoverage and then trimmed to its content. CombineMasks merges a new shape
 * into the old mask by replace, add or subtract, and trims the result with ShrinkToContent.
 */
#include "select/coverage_mask.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "document/selection.h"
#include "raster/bitmap.h"
#include "select/polygon_fill.h"

CoverageMask::~CoverageMask() { Clear(); }

CoverageMask::CoverageMask(CoverageMask&& other) noexcept
    : x(other.x), y(other.y), w(other.w), h(other.h), bytes(other.bytes)
{
    // The moved-from mask is left without bytes, so its destructor frees nothing and Empty()
    // reports it as empty.
    other.bytes = nullptr;
    other.w = other.h = 0;
}

CoverageMask& CoverageMask::operator=(CoverageMask&& other) noexcept
{
    // Without this check, a self-move would free the bytes in Clear and then keep the dangling
    // pointer.
    if (this != &other) {
        Clear();
        x = other.x;
        y = other.y;
        w = other.w;
        h = other.h;
        bytes = other.bytes;
        other.bytes = nullptr;
        other.w = other.h = 0;
    }
    return *this;
}

bool CoverageMask::Allocate(int32_t px, int32_t py, int32_t pw, int32_t ph)
{
    Clear();
    // The product is taken in size_t after both sides are known to be positive, so it cannot
    // overflow int. For example, 20000 × 20000 is 400,000,000 bytes, which is above the
    // 268,435,456 limit, so the call returns false.
    if (pw <= 0 || ph <= 0 || static_cast<size_t>(pw) * static_cast<size_t>(ph) > kMaxMaskBytes)
        return false;
    // calloc makes a new mask select nothing. The buffer stays in the malloc family because
    // Release hands it on to be freed with std::free.
    bytes = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(pw) * static_cast<size_t>(ph), 1));
    if (!bytes)
        return false;
    x = px;
    y = py;
    w = pw;
    h = ph;
    return true;
}

bool CoverageMask::CopyFrom(const Selection* s)
{
    Clear();
    // Having no mask means nothing is selected, which is not a failure, so the call returns true
    // with an empty mask.
    if (!s || !s->mask || s->w <= 0 || s->h <= 0)
        return true;
    if (!Allocate(s->x, s->y, s->w, s->h))
        return false;
    std::memcpy(bytes, s->mask, Size());
    return true;
}

uint8_t* CoverageMask::Release()
{
    uint8_t* b = bytes;
    bytes = nullptr;
    x = y = w = h = 0;
    return b;
}

void CoverageMask::Clear()
{
    std::free(bytes);
    bytes = nullptr;
    x = y = w = h = 0;
}

int CoverageMask::At(int32_t px, int32_t py) const
{
    // The offsets are taken in 64 bits so that a point far from the mask's origin cannot overflow
    // the subtraction.
    const int64_t i = int64_t{px} - x, j = int64_t{py} - y;
    if (Empty() || i < 0 || j < 0 || i >= w || j >= h)
        return 0;
    return bytes[j * w + i];
}

bool CoverageMask::ShrinkToContent()
{
    if (Empty())
        return true;
    // The bounds start beyond the opposite ends. The first non-zero row sets all four, and right
    // stays at -1 when every byte is zero.
    int32_t left = w, right = -1, top = h, bottom = -1;
    for (int32_t j = 0; j < h; ++j) {
        const uint8_t* row = Row(j);
        int32_t i = 0;
        while (i < w && !row[i])
            ++i;
        if (i == w)
            continue;
        int32_t k = w - 1;
        // This loop needs no lower bound: row[i] is non-zero, so k stops at i or above.
        while (!row[k])
            --k;
        left = std::min(left, i);
        right = std::max(right, k);
        top = std::min(top, j);
        bottom = std::max(bottom, j);
    }
    if (right < 0) {
        Clear();
        return true;
    }
    // When the mask is already tight, nothing is copied.
    if (left == 0 && top == 0 && right == w - 1 && bottom == h - 1)
        return true;
    CoverageMask shrunk;
    // The trimmed copy is built separately and moved in only when it is complete. If the
    // allocation fails, this mask is left as it was.
    if (!shrunk.Allocate(x + left, y + top, right - left + 1, bottom - top + 1))
        return false;
    for (int32_t j = 0; j < shrunk.h; ++j)
        std::memcpy(shrunk.Row(j), Row(top + j) + left, static_cast<size_t>(shrunk.w));
    *this = std::move(shrunk);
    return true;
}

CoverageMask RectangleMask(const Rect& rect)
{
    CoverageMask m;
    if (m.Allocate(rect.left, rect.top, rect.Width(), rect.Height()))
        std::memset(m.bytes, 255, m.Size());
    return m;
}

namespace {

// Inside test of the ellipse formula on a grid of w × h samples; both sides at least 2.
inline bool InEllipse(int32_t i, int32_t j, int32_t w, int32_t h)
{
    // For w = 5: i = 0 gives (1 − 5) / 4 = −1, i = 2 gives 0, and i = 4 gives 1. The callers keep
    // w and h at 2 or above, so the division is never by zero.
    const double nx = static_cast<double>(2 * i + 1 - w) / (w - 1);
    const double ny = static_cast<double>(2 * j + 1 - h) / (h - 1);
    return nx * nx + ny * ny <= 1.0;
}

}  // namespace

CoverageMask EllipseMask(const Rect& rect, bool antialias)
{
    const int32_t w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return {};
    // Without antialiasing, a shape one or two pixels thin would select almost nothing, so it
    // selects its whole rectangle instead.
    if (!antialias && (w <= 2 || h <= 2))
        return RectangleMask(rect);
    CoverageMask m;
    if (!m.Allocate(rect.left, rect.top, w, h))
        return m;
    if (!antialias) {
        for (int32_t j = 0; j < h; ++j) {
            uint8_t* row = m.Row(j);
            for (int32_t i = 0; i < w; ++i)
                row[i] = InEllipse(i, j, w, h) ? 255 : 0;
        }
        return m;
    }
    // Sample (3i + a, 3j + b) on the grid three times finer lies inside pixel (i, j).
    const int32_t sw = 3 * w, sh = 3 * h;
    for (int32_t j = 0; j < h; ++j) {
        uint8_t* row = m.Row(j);
        for (int32_t i = 0; i < w; ++i) {
            int inside = 0;
            for (int32_t b = 0; b < 3; ++b)
                for (int32_t a = 0; a < 3; ++a)
                    inside += InEllipse(3 * i + a, 3 * j + b, sw, sh);
            // The count of inside samples, from 0 to 9, is scaled to 0..255 with rounding: 9 gives
            // 255, 5 gives (1275 + 4) / 9 = 142, and 1 gives 28.
            row[i] = static_cast<uint8_t>((inside * 255 + 4) / 9);
        }
    }
    return m;
}

CoverageMask PolygonMask(const MaskPoint* points, size_t count, bool antialias)
{
    if (!points || count < 3)
        return {};
    int32_t left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (size_t k = 1; k < count; ++k) {
        left = std::min(left, points[k].x);
        right = std::max(right, points[k].x);
        top = std::min(top, points[k].y);
        bottom = std::max(bottom, points[k].y);
    }
    // Pixels whose centres lie on the right or bottom edge are outside, so the box ends at the largest
    // coordinate: a polygon with no width or height has no pixel inside.
    const int64_t w = int64_t{right} - left, h = int64_t{bottom} - top;
    // The sides are computed in 64 bits, so extreme coordinates cannot overflow. Either side over
    // kMaxBitmapSide gives an empty mask.
    if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide)
        return {};
    CoverageMask m;
    if (!m.Allocate(left, top, static_cast<int32_t>(w), static_cast<int32_t>(h)))
        return m;
    // The fill takes 3 samples per axis when antialiased and 1 otherwise. A failed fill or a
    // failed trim leaves the mask empty rather than partly built.
    if (!FillPolygonCoverage(points, count, left, top, antialias ? 3 : 1, m.bytes, m.w, m.h))
        m.Clear();
    else if (!m.ShrinkToContent())
        m.Clear();
    return m;
}

bool CombineMasks(const Selection* old, CoverageMask&& shape, int mode, CoverageMask* result)
{
    // *result is cleared first, so every false return leaves it empty.
    result->Clear();
    const bool hadMask = old && old->mask && old->w > 0 && old->h > 0;
    if (mode == kCombineReplace || (mode == kCombineAdd && !hadMask)) {
        // Replacing with an empty shape while a mask exists returns true with an empty result,
        // which clears the selection.
        if (shape.Empty() && !hadMask)
            return false;
        *result = std::move(shape);
        return true;
    }
    // From here on the mode is add or subtract. An empty shape changes nothing, and so does
    // subtracting from an empty selection.
    if (shape.Empty() || !hadMask)
        return false;
    const Rect oldRect = MakeRect(old->x, old->y, old->w, old->h);
    if (mode == kCombineAdd) {
        const Rect u = Union(oldRect, shape.Bounds());
        CoverageMask sum;
        // The union buffer starts at zero. The old mask is copied to its offset, and the shape is
        // then merged by taking the larger value, so pixels in neither rectangle stay 0.
        if (!sum.Allocate(u.left, u.top, u.Width(), u.Height()))
            return false;
        for (int32_t j = 0; j < old->h; ++j)
            std::memcpy(sum.Row(old->y - u.top + j) + (old->x - u.left), old->mask + static_cast<size_t>(j) * old->w,
                        static_cast<size_t>(old->w));
        for (int32_t j = 0; j < shape.h; ++j) {
            uint8_t* dst = sum.Row(shape.y - u.top + j) + (shape.x - u.left);
            const uint8_t* src = shape.Row(j);
            for (int32_t i = 0; i < shape.w; ++i)
                dst[i] = std::max(dst[i], src[i]);
        }
        *result = std::move(sum);
        return true;
    }
    // Any other mode value changes nothing.
    if (mode != kCombineSubtract)
        return false;
    const Rect meet = Intersect(oldRect, shape.Bounds());
    if (meet.Empty())
        return false;
    CoverageMask rest;
    // The copy keeps the old rectangle, and only the overlap is altered below.
    if (!rest.CopyFrom(old))
        return false;
    bool changed = false;
    for (int32_t y = meet.top; y < meet.bottom; ++y) {
        uint8_t* dst = rest.Row(y - rest.y) + (meet.left - rest.x);
        const uint8_t* src = shape.Row(y - shape.y) + (meet.left - shape.x);
        for (int32_t i = 0; i < meet.Width(); ++i)
            if (src[i] && dst[i]) {
                // The subtraction saturates at zero: old 200 less shape 80 leaves 120, and old 200
                // less 255 leaves 0.
                dst[i] = static_cast<uint8_t>(dst[i] > src[i] ? dst[i] - src[i] : 0);
                changed = true;
            }
    }
    // The call returns false when no overlapping pixel had coverage in both masks, or when
    // trimming ran out of memory. If everything was subtracted, the trim leaves rest empty and the
    // call returns true with an empty result.
    if (!changed || !rest.ShrinkToContent())
        return false;
    *result = std::move(rest);
    return true;
}
