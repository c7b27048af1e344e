// Coverage masks: a rectangle of the canvas with one byte per pixel (255 selected, 0 not), and the
// shapes the selection tools build them from.
//
// A mask owns its bytes (malloc'd, so that a selection record can take them over and free them the
// same way) and frees them with itself.  A mask without bytes is empty: nothing selected.  Builders
// return an empty mask when a side is not positive, the shape cannot be filled or memory runs out, so
// callers never have to tell "nothing" from "failed": both leave the selection as it was.
#pragma once
#include <cstddef>
#include <cstdint>

#include "document/rect.h"

struct Selection;

class CoverageMask {
public:
    CoverageMask() = default;
    ~CoverageMask();
    CoverageMask(CoverageMask&& other) noexcept;
    CoverageMask& operator=(CoverageMask&& other) noexcept;
    CoverageMask(const CoverageMask&) = delete;
    CoverageMask& operator=(const CoverageMask&) = delete;

    // A zeroed mask of w × h at (x, y); false (and empty) when a side is not positive, too large
    // or memory runs out.
    bool Allocate(int32_t x, int32_t y, int32_t w, int32_t h);
    // A copy of the selection's mask; empty when it has none.  False only when memory ran out.
    bool CopyFrom(const Selection* selection);
    // Hands the bytes over (the caller frees them with std::free); the mask becomes empty.
    uint8_t* Release();
    void Clear();

    bool Empty() const { return bytes == nullptr; }
    Rect Bounds() const { return Empty() ? Rect{} : MakeRect(x, y, w, h); }
    uint8_t* Row(int32_t j) const { return bytes + static_cast<size_t>(j) * static_cast<size_t>(w); }
    size_t Size() const { return static_cast<size_t>(w) * static_cast<size_t>(h); }
    // Coverage of a canvas point: 0 outside the rectangle or for an empty mask.
    int At(int32_t px, int32_t py) const;
    // Shrinks the rectangle to the smallest one holding every non-zero byte; a mask without one
    // becomes empty.  False only when memory ran out (the mask is then unchanged).
    bool ShrinkToContent();

    int32_t x = 0, y = 0, w = 0, h = 0;
    uint8_t* bytes = nullptr;
};

// Largest number of bytes a mask may take (with the supersampling of antialiased shapes in mind):
// keeps a 32-bit program well inside its address space.
constexpr size_t kMaxMaskBytes = size_t{256} << 20;

// A point of a polygon or lasso, in canvas pixels.
struct MaskPoint {
    int32_t x, y;
};

// Every pixel of rect selected.
CoverageMask RectangleMask(const Rect& rect);
// The ellipse inscribed in rect: pixel (i, j) of w × h is selected when nx² + ny² ≤ 1 with
// nx = (2i + 1 − w) / (w − 1) and ny likewise, so the extreme pixel centres lie on the ellipse.
// Antialiased, the test runs on a grid three times finer and each 3 × 3 block is averaged.  Without
// antialiasing a shape one or two pixels thin has no pixel centre inside (the formula divides by
// zero at 1 and leaves at most one row at 2), so it selects its whole rectangle: a thin line.
CoverageMask EllipseMask(const Rect& rect, bool antialias);
// The polygon through the points (closed back to the first), filled by the alternate rule: a pixel is
// selected when its centre lies inside an odd number of times.  The mask covers the points' bounding
// box.  Antialiased, 3 × 3 samples per pixel are averaged.  Fewer than three points or no area
// gives an empty mask.
CoverageMask PolygonMask(const MaskPoint* points, size_t count, bool antialias);

// How a new shape meets the selection there is.
enum CombineMode : int { kCombineReplace = 0, kCombineAdd = 1, kCombineSubtract = 2 };

// The selection after combining `shape` with `old` (null or without a mask: nothing selected):
//   replace   the shape;
//   add       the union of both rectangles, each pixel the larger coverage;
//   subtract  where the rectangles meet, the old coverage less the shape's (at least 0) wherever the
//             shape covers; the rectangle then shrinks to what is left (possibly nothing).
// Returns false when the selection does not change (a subtraction that does not meet, adding an
// empty shape, a failed allocation); *result is then left empty and must not be applied.
bool CombineMasks(const Selection* old, CoverageMask&& shape, int mode, CoverageMask* result);
