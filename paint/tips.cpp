/*
 * Builds dab masks: a table of elliptical heads indexed by size, a lazily built table of custom
 * pencil discs, and one-off legacy round and elliptical tips. A mask holds row-major width ×
 * height coverage from 0..255, with legacy tips going up to 256. Tip derives a zero-bordered copy
 * and per-row spans on demand and caches them. Heads and custom tips get noise from a seeded
 * generator, so every rebuild yields identical masks, which tutorial playback depends on.
 */
#include "paint/tips.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

// Tips wider than this are refused: nothing the panels offer comes near it, and a damaged value must
// not allocate gigabytes.
constexpr double kMaxTipSide = 4096.0;

std::vector<Tip> g_heads(kHeadCount);
std::vector<Tip> g_custom(kCustomTipHeads);
TipShape g_headShape;
bool g_headsBuilt = false;
bool g_customBuilt = false;

// The bounding box of the ellipse with semi-axes a, c turned by the angle (of its turned frame).
void RotatedBox(double a, double c, double s, double co, double* w, double* h)
{
    *w = 2.0 * std::max(std::fabs(a * co - c * s), std::fabs(a * co + c * s));
    *h = 2.0 * std::max(std::fabs(a * s + c * co), std::fabs(a * s - c * co));
}

// The small epsilon stops a rounding error just above a whole number from adding a cell, and the
// result is at least 1. For example, 5.2 gives 6 cells.
int32_t Cells(double extent) { return std::max<int32_t>(1, static_cast<int32_t>(std::ceil(extent - 1e-9))); }

// Small deterministic generator: tips (and the streaks of thick paint) must come out the same in
// every run, so that a tutorial repaints exactly what was painted.
uint32_t NextRandom(uint32_t* state)
{
    *state = *state * 1103515245u + 12345u;
    // Returns bits 16..30 of the state, a value in 0..32767.
    return (*state >> 16) & 0x7FFF;
}

void EnsureHeads()
{
    if (!g_headsBuilt)
        BuildHeadTable(g_headShape);
}

}  // namespace

const int32_t* Tip::Padded() const
{
    const size_t pw = static_cast<size_t>(width) + 2, ph = static_cast<size_t>(height) + 2;
    // The cache is rebuilt only when its size no longer matches the tip. Row y lands at offset (y
    // + 1) × pw + 1, leaving a one-cell ring of zeros around the mask.
    if (padded_.size() != pw * ph) {
        padded_.assign(pw * ph, 0);
        for (int32_t y = 0; y < height; ++y)
            std::copy(mask.begin() + static_cast<ptrdiff_t>(y) * width, mask.begin() + static_cast<ptrdiff_t>(y + 1) * width,
                      padded_.begin() + static_cast<ptrdiff_t>((y + 1) * pw + 1));
    }
    return padded_.data();
}

const Tip::Span* Tip::Spans() const
{
    if (spans_.size() != static_cast<size_t>(height)) {
        spans_.assign(static_cast<size_t>(height), Span{0, 0, 0, 0});
        for (int32_t y = 0; y < height; ++y) {
            const int32_t* row = mask.data() + static_cast<size_t>(y) * width;
            int32_t first = 0, end = width;
            // first and end trim the zero cells at both ends of the row. An all-zero row keeps the
            // span {0, 0, 0, 0}.
            while (first < width && row[first] == 0)
                ++first;
            while (end > first && row[end - 1] == 0)
                --end;
            Span span{0, 0, 0, 0};
            if (first < end) {
                span.first = first;
                span.end = end;
                // the longest run of full cells
                int32_t best = 0, bestFirst = 0;
                for (int32_t x = first; x < end;) {
                    if (row[x] < 255) {
                        ++x;
                        continue;
                    }
                    int32_t run = x;
                    while (run < end && row[run] >= 255)
                        ++run;
                    // A strict comparison keeps the earlier of two equal runs. Row
                    // [0,128,255,255,128,255,0] gives first 1, end 6, and the full run 2..4.
                    if (run - x > best) {
                        best = run - x;
                        bestFirst = x;
                    }
                    x = run;
                }
                span.fullFirst = bestFirst;
                span.fullEnd = bestFirst + best;
            }
            spans_[static_cast<size_t>(y)] = span;
        }
    }
    return spans_.data();
}

double SoftRimWidth(double radius, double blur)
{
    // Radius 10 with blur 0.3 gives a rim of 3. Blur 0 still gives 0.5.
    return std::max(0.5, std::clamp(blur, 0.0, 1.0) * radius);
}

int BuildEllipticalTip(double radius, const TipShape& shape, Tip* out)
{
    *out = Tip{};
    const double k = shape.roundness;
    // The negated comparisons also reject NaN. The tip stays empty and 0 is returned.
    if (!(radius > 0.0) || !(k > 0.0) || k > 1.0 || !(radius * k > 0.0) || radius > kMaxTipSide)
        return 0;
    const double a = radius, c = radius * k;
    double s = std::sin(shape.angle), co = std::cos(shape.angle);
    // A circle ignores the angle, so its box and mask do not depend on it.
    if (k == 1.0) {
        s = 0.0;
        co = 1.0;
    }
    double bw = 0, bh = 0;
    RotatedBox(a, c, s, co, &bw, &bh);
    const int32_t w = Cells(bw), h = Cells(bh);
    out->width = w;
    out->height = h;
    out->radius = radius;
    // Spacing is the step times the shorter semi-axis. A negative step gives spacing 0.
    out->spacing = std::max(0.0, shape.step) * std::min(a, c);
    out->mask.assign(static_cast<size_t>(w) * h, 0);
    const double blur = std::clamp(shape.blur, 0.0, 1.0);
    const double rim = SoftRimWidth(radius, blur);
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            // cell centre relative to the tip centre, turned into the ellipse's own frame
            const double px = i + 0.5 - w / 2.0, py = j + 0.5 - h / 2.0;
            const double u = px * co + py * s, v = -px * s + py * co;
            const double rho = std::sqrt((u / a) * (u / a) + (v / c) * (v / c));
            const double d = std::sqrt(px * px + py * py);
            int32_t value = 0;
            if (rho <= 1.0) {
                if (shape.profile == kProfileLinearFall) {
                    // Coverage is full out to rho = blur, then falls linearly to 0 at the edge.
                    // With blur 0.5, rho 0.75 gives 255 × 0.25 / 0.5 = 127.
                    value = rho <= blur || d == 0.0 ? 255 : static_cast<int32_t>(255.0 * (1.0 - rho) / (1.0 - blur));
                } else if (d == 0.0 || rho == 0.0) {
                    value = 255;
                } else {
                    // toEdge is the distance from the cell to the ellipse edge along the ray from
                    // the centre. On a circle of radius 10, d = 8 gives rho 0.8 and toEdge 2,
                    // which with rim 3 gives 170.
                    const double toEdge = (1.0 - rho) / rho * d;
                    value = toEdge >= rim ? 255 : static_cast<int32_t>(toEdge / rim * 255.0);
                }
            }
            out->mask[static_cast<size_t>(j) * w + i] = std::clamp(value, 0, 255);
        }
    }
    return 1;
}

void FillNoise(Tip* tip, uint32_t seed)
{
    // f is the arc cosine of a uniform number: most cells sit near the full value, a few dip deep,
    // which is what dragged thick paint looks like.
    uint32_t state = seed * 2654435761u + 1u;
    tip->noise.resize(static_cast<size_t>(tip->width) * tip->height);
    for (uint16_t& n : tip->noise) {
        const double f = std::acos(NextRandom(&state) / 32767.0);
        // acos maps the 0..1 sample to 0..π/2. The min keeps each noise value within 0..1000.
        n = static_cast<uint16_t>(1000 - std::min(1000, static_cast<int>(std::floor(954.9296585513091 * f))));
    }
}

void BuildHeadTable(const TipShape& shape)
{
    g_headShape = shape;
    for (int i = 0; i < kHeadCount; ++i) {
        // A head whose build is refused stays empty and gets no noise. The seed i + 1 ties each
        // head's noise to its index.
        BuildEllipticalTip(HeadRadius(i), shape, &g_heads[i]);
        if (!g_heads[i].Empty())
            FillNoise(&g_heads[i], static_cast<uint32_t>(i + 1));
    }
    g_headsBuilt = true;
}

const TipShape& HeadTableShape() { return g_headShape; }

const Tip& Head(int index)
{
    EnsureHeads();
    // Out-of-range indexes clamp to the first or last head.
    return g_heads[std::clamp(index, 0, kHeadCount - 1)];
}

int HeadIndexForSize(double size)
{
    if (!(size >= 0.5))
        return 0;
    // Size 3 gives floor(6) - 1 = 5. Sizes below 0.5, and NaN, give 0, and large sizes cap at the
    // last head.
    const double i = std::floor(2.0 * size) - 1.0;
    return i >= kHeadCount - 1 ? kHeadCount - 1 : static_cast<int>(i);
}

const Tip& CustomTip(int index)
{
    if (!g_customBuilt) {
        // Exact coverage of the disc by 8 × 8 samples per cell, so a 1-pixel pencil lays a full
        // pixel and not a faint smudge.
        for (int i = 0; i < kCustomTipHeads; ++i) {
            Tip& t = g_custom[i];
            const double r = HeadRadius(i);
            const int32_t side = Cells(2.0 * r);
            t = Tip{};
            t.width = t.height = side;
            t.radius = r;
            // Spacing is 0.3 of the radius, but never below 0.35 pixel.
            t.spacing = std::max(0.35, 0.3 * r);
            t.mask.assign(static_cast<size_t>(side) * side, 0);
            for (int32_t y = 0; y < side; ++y)
                for (int32_t x = 0; x < side; ++x) {
                    int inside = 0;
                    for (int sy = 0; sy < 8; ++sy)
                        for (int sx = 0; sx < 8; ++sx) {
                            const double px = x + (sx + 0.5) / 8.0 - side / 2.0;
                            const double py = y + (sy + 0.5) / 8.0 - side / 2.0;
                            inside += px * px + py * py <= r * r;
                        }
                    // 64 samples map to 255. A cell half inside the disc gets 32 × 255 / 64 = 127.
                    t.mask[static_cast<size_t>(y) * side + x] = inside * 255 / 64;
                }
            FillNoise(&t, static_cast<uint32_t>(100 + i));
        }
        g_customBuilt = true;
    }
    return g_custom[std::clamp(index, 0, kCustomTipHeads - 1)];
}

int BuildLegacyRoundTip(double rx, double ry, Tip* out)
{
    *out = Tip{};
    if (!(rx > 0.0) || !(ry > 0.0) || rx > kMaxTipSide || ry > kMaxTipSide)
        return 0;
    out->width = Cells(2.0 * rx);
    out->height = Cells(2.0 * ry);
    out->radius = std::max(rx, ry);
    // Spacing is 0.15 of the larger radius but at least 1 pixel: rx = 10 gives 1.5.
    out->spacing = std::max(1.0, std::max(rx, ry) * 0.15);
    // Every cell of the width × height box gets 256. No disc test is made.
    out->mask.assign(static_cast<size_t>(out->width) * out->height, 256);
    return 1;
}

int BuildLegacyEllipticalTip(double rx, double ry, double angle, double hardness, bool waterFall, Tip* out)
{
    *out = Tip{};
    if (!(rx > 0.0) || !(ry > 0.0) || rx > kMaxTipSide || ry > kMaxTipSide)
        return 0;
    // The cap keeps 1 - h above zero, so neither the rim nor the water-fall division reaches zero.
    const double h = std::clamp(hardness, 0.0, 0.999);
    const double s = std::sin(angle), co = std::cos(angle);
    double bw = 0, bh = 0;
    RotatedBox(rx, ry, s, co, &bw, &bh);
    const int32_t w = Cells(bw), ht = Cells(bh);
    out->width = w;
    out->height = ht;
    out->radius = std::max(rx, ry);
    out->spacing = 0.19 * std::min(rx, ry);
    out->mask.assign(static_cast<size_t>(w) * ht, 0);
    // The soft rim is (1 - h) × 10 pixels wide: hardness 0.5 gives 5.
    const double rim = (1.0 - h) * 10.0;
    for (int32_t j = 0; j < ht; ++j)
        for (int32_t i = 0; i < w; ++i) {
            const double px = i + 0.5 - w / 2.0, py = j + 0.5 - ht / 2.0;
            const double u = px * co + py * s, v = -px * s + py * co;
            const double rho = std::sqrt((u / rx) * (u / rx) + (v / ry) * (v / ry));
            const double d = std::sqrt(px * px + py * py);
            int32_t value = 0;
            if (rho <= 1.0) {
                if (waterFall) {
                    value = rho <= h ? 256 : static_cast<int32_t>((1.0 - rho) * 256.0 / (1.0 - h));
                } else {
                    // The centre cell has rho 0. It takes toEdge = rim, which falls through to the
                    // full value.
                    const double toEdge = rho > 0.0 ? (1.0 - rho) / rho * d : rim;
                    if (toEdge < rim)
                        value = static_cast<int32_t>(toEdge / rim * 256.0);
                    else
                        value = rho > h ? 255 : 256;
                }
            }
            out->mask[static_cast<size_t>(j) * w + i] = std::clamp(value, 0, 256);
        }
    return 1;
}

}  // namespace paint
