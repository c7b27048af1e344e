/*
 * Rasterises a polygon by even-odd scan conversion on a sample grid. Edges are scaled into sample
 * units and sorted by their upper end. Each sample row admits edges whose top it has reached and
 * drops those whose bottom it has reached, intersects the rest with its centre line, and fills
 * between sorted crossings pair by pair. Samples add up per pixel over the scale sample rows of a
 * pixel row, then become a 0..255 share.
 */
#include "select/polygon_fill.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

struct Edge {
    double top, bottom;   // sample rows: the edge is active for top <= yc < bottom
    double x0, y0;        // its upper end
    double slope;         // dx per dy
};

// Adds the samples [s0, s1) of one sample row to the per-pixel counts.
void AddSpan(std::vector<uint16_t>& counts, int64_t s0, int64_t s1, int scale)
{
    // Splits a sample range among the pixels it touches: with scale 3, samples [2, 7) add 1 to
    // pixel 0, 3 to pixel 1 and 1 to pixel 2.
    for (int64_t c = s0 / scale; c * scale < s1; ++c) {
        const int64_t lo = std::max(s0, c * scale), hi = std::min(s1, (c + 1) * scale);
        counts[static_cast<size_t>(c)] = static_cast<uint16_t>(counts[static_cast<size_t>(c)] + (hi - lo));
    }
}

}  // namespace

bool FillPolygonCoverage(const MaskPoint* points, size_t count, int32_t originX, int32_t originY, int scale,
                         uint8_t* bytes, int32_t w, int32_t h)
{
    try {
        std::vector<Edge> edges;
        edges.reserve(count);
        for (size_t k = 0; k < count; ++k) {
            const MaskPoint& a = points[k];
            const MaskPoint& b = points[(k + 1) % count];
            if (a.y == b.y)
                continue;   // horizontal edges cross no sample row
            // Subtracting the origin and multiplying by scale puts pixel borders on multiples of
            // scale, with sample centres half a unit inside.
            const double ax = double(a.x - originX) * scale, ay = double(a.y - originY) * scale;
            const double bx = double(b.x - originX) * scale, by = double(b.y - originY) * scale;
            const bool down = ay < by;
            Edge e;
            e.top = down ? ay : by;
            e.bottom = down ? by : ay;
            e.x0 = down ? ax : bx;
            e.y0 = e.top;
            e.slope = (bx - ax) / (by - ay);
            edges.push_back(e);
        }
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });

        const int64_t sw = int64_t{w} * scale;
        const int full = scale * scale;
        std::vector<uint16_t> counts(static_cast<size_t>(w));
        std::vector<const Edge*> active;
        std::vector<double> xs;
        size_t next = 0;
        for (int32_t j = 0; j < h; ++j) {
            std::fill(counts.begin(), counts.end(), uint16_t{0});
            for (int sub = 0; sub < scale; ++sub) {
                const double yc = double(int64_t{j} * scale + sub) + 0.5;
                while (next < edges.size() && edges[next].top <= yc)
                    active.push_back(&edges[next++]);
                std::erase_if(active, [yc](const Edge* e) { return e->bottom <= yc; });
                xs.clear();
                for (const Edge* e : active)
                    if (e->top <= yc)
                        xs.push_back(e->x0 + (yc - e->y0) * e->slope);
                std::sort(xs.begin(), xs.end());
                // Sample i (centre i + 0.5) is inside [xa, xb) from ceil(xa - 0.5) to ceil(xb - 0.5) - 1.
                for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                    // A crossing at 2.5 gives ceil(2.0) = 2, so sample 2, centred exactly on the
                    // edge, counts as inside; clamping to [0, sw] drops the parts left or right of
                    // the area.
                    const int64_t s0 = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(xs[k] - 0.5)), 0, sw);
                    const int64_t s1 = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(xs[k + 1] - 0.5)), 0, sw);
                    if (s1 > s0)
                        AddSpan(counts, s0, s1, scale);
                }
            }
            uint8_t* row = bytes + static_cast<size_t>(j) * static_cast<size_t>(w);
            for (int32_t i = 0; i < w; ++i)
                row[i] = static_cast<uint8_t>((counts[static_cast<size_t>(i)] * 255 + full / 2) / full);
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
