// Brush tips: the integer coverage masks every dab is stamped with, the table of 64 heads they come
// from, and the spacing between dabs that goes with each.
//
// A tip is built once per change of the option panel's shape values (roundness, angle, blur, step)
// and never per dab.  Head i has radius 0.5 + 0.3 i; a brush size selects head floor(2 × size) - 1.
// Each head also carries a noise field (one value 0..1000 per cell) that the thick-paint routines
// turn into streaks.  The smallest heads of the brush, marker and pencil family use crisp custom tips
// instead, so that fine lines stay solid; tutorials of earlier versions use the legacy tips, whose
// full coverage is 256.
#pragma once
#include <cstdint>
#include <cstddef>
#include <vector>

namespace paint {

constexpr int kHeadCount = 64;
// Heads below this index of the brush, marker and pencil family use the custom tips.
constexpr int kCustomTipHeads = 6;

struct Tip {
    std::vector<int32_t> mask;     // width × height coverage values, rows from the top
    std::vector<uint16_t> noise;   // width × height values 0..1000 (empty for tips without one)
    int32_t width = 0;
    int32_t height = 0;
    double spacing = 0.0;
    double radius = 0.0;           // the radius it was built for

    bool Empty() const { return mask.empty(); }
    int32_t At(int32_t x, int32_t y) const { return mask[static_cast<size_t>(y) * width + x]; }
    // The mask with a border of one empty cell all round ((width + 2) × (height + 2)), so that
    // resampling can read a cell's left and upper neighbours without testing the edges.  Made on
    // first use.
    const int32_t* Padded() const;
    // Per row, the first cell that is not empty and one past the last (0, 0 for an empty row), and
    // likewise the run of full cells (255 or more) in the middle of the row.
    struct Span {
        int32_t first, end;
        int32_t fullFirst, fullEnd;
    };
    const Span* Spans() const;

private:
    mutable std::vector<int32_t> padded_;
    mutable std::vector<Span> spans_;
};

// How the live elliptical tip falls off towards its edge.
enum TipProfile : int {
    kProfileSoftRim = 0,     // full inside, a soft rim whose width grows with blur
    kProfileLinearFall = 1,  // blur and sharpen: full out to blur, then a straight fall to the edge
};

// The shape values of the option panel.
struct TipShape {
    double roundness = 1.0;   // 0 < k <= 1, 1 round
    double angle = 0.0;       // radians
    double blur = 0.3;        // 0..1
    double step = 0.25;       // dab spacing as a share of the smaller radius
    TipProfile profile = kProfileSoftRim;
};

// An elliptical tip of radius r.  No mask (and 0) when r, r × roundness or roundness is out of range
// (r <= 0, roundness <= 0 or above 1) or the tip would be absurdly large.
int BuildEllipticalTip(double radius, const TipShape& shape, Tip* out);
// Width of the soft rim for a radius and blur (pixels): at least half a pixel, growing to the whole
// radius at blur 1.
double SoftRimWidth(double radius, double blur);

// The head table.
void BuildHeadTable(const TipShape& shape);
const TipShape& HeadTableShape();
const Tip& Head(int index);
// Head index for a brush size: floor(2 × size) - 1 for sizes of at least 0.5, else 0, at most 63.
int HeadIndexForSize(double size);
inline double HeadRadius(int index) { return 0.5 + 0.3 * index; }

// The crisp small tip of head index i (below kCustomTipHeads): the disc of the head's radius with
// exactly measured edge coverage, spaced densely enough that a line never breaks up.
const Tip& CustomTip(int index);

// Legacy tips of earlier versions' tools (full coverage 256).
// Round: every cell of the 2rx × 2ry box full; spacing max(rx, ry) × 0.15, at least 1.
int BuildLegacyRoundTip(double rx, double ry, Tip* out);
// Elliptical with hardness h (0..1), rotated by angle: spacing 0.19 × min(rx, ry).  waterFall picks
// the straight fall of the water tools, otherwise a soft rim ten pixels wide at hardness 0.
int BuildLegacyEllipticalTip(double rx, double ry, double angle, double hardness, bool waterFall, Tip* out);

// The noise field of a tip of w × h cells: values 0..1000, reproducible for a given seed.
void FillNoise(Tip* tip, uint32_t seed);

}  // namespace paint
