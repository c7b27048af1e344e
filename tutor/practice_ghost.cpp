/*
 * Draws the practice overlay over a 24- or 32-bit screen bitmap: the teacher's stroke as a
 * translucent ghost with a rim, its hinted parts brightened with an orange rim, a dot at its
 * start, and a green tick once the stroke has passed. Ghost points go from document to screen
 * coordinates through the placement's scale and offset. For each pixel of the box around the path,
 * DrawGhost finds the distance to the nearest segment and the share of path length there, and
 * blends fill and rim from those two values. PracticeOverlayBounds builds the same boxes from the
 * same helpers, so it covers what drawing can touch.
 */
#include "tutor/practice_ghost.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tutor {
namespace {

// How strongly each part lies over the picture (0..1).
constexpr double kGhostFill = 0.30;
constexpr double kGhostRim = 0.55;
constexpr double kHintFill = 0.75;
constexpr double kHintRim = 0.95;
constexpr Colour kHintRimColour = 0xFF8C00;   // warm orange
constexpr Colour kSignColour = 0x2EA043;      // green
constexpr Colour kTickColour = 0xFFFFFF;
constexpr double kSignRadius = 11;            // screen pixels
constexpr double kRimWidth = 1.3;             // screen pixels

struct P {
    double x, y;
};

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Distance from (x, y) to segment ab, and the share t of the segment where the nearest point lies.
double SegmentDistance(double x, double y, const P& a, const P& b, double* t)
{
    // The nearest point is the projection onto ab, clamped to the segment. For a=(0,0), b=(10,0)
    // and point (4,3), t is 0.4 and the distance is 3. For point (-2,0), t clamps to 0 and the
    // distance is 2.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    *t = len2 > 0 ? Clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2) : 0;
    return std::hypot(x - (a.x + dx * *t), y - (a.y + dy * *t));
}

void Blend(Bitmap* b, int32_t x, int32_t y, Colour c, double alpha)
{
    // With no alpha the pixel is left untouched.
    if (alpha <= 0)
        return;
    alpha = std::min(alpha, 1.0);
    // Moves each channel alpha of the way toward the colour, taking the colour's low byte first. A
    // channel at 200 with target 100 and alpha 0.3 becomes 170.
    uint8_t* p = PicPixel(b, x, y);
    const int ch[3] = {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(std::lround(p[i] + (ch[i] - p[i]) * alpha));
}

// A rim that shows against the stroke's own colour and the paper: dark for light strokes, the colour
// itself for dark ones.
Colour RimColour(Colour c)
{
    // Weights the top, middle and low bytes 3:6:1. White gives 255 and so a grey rim; black gives
    // 0 and keeps its own colour.
    const int luma = (int((c >> 16) & 0xFF) * 3 + int((c >> 8) & 0xFF) * 6 + int(c & 0xFF)) / 10;
    return luma > 150 ? 0x505050 : c;
}

// With scale 2 and offset (5,5), the document point (10,20) maps to (25,45).
std::vector<P> ScreenPath(const PracticeShow& show, const GhostPlacement& at)
{
    std::vector<P> pts;
    for (const StrokePoint& s : show.ghost)
        pts.push_back({s.x * at.scale + at.offsetX, s.y * at.scale + at.offsetY});
    return pts;
}

// The floor keeps thin brushes visible: a width of 1 at scale 1 would give 0.5, but gives 1.5.
double HalfWidth(const PracticeShow& show, const GhostPlacement& at) { return std::max(1.5, show.width * at.scale / 2); }

P SignCentre(const PracticeShow& show, const GhostPlacement& at)
{
    // Puts the sign above and to the right of the sign point, so the disc's edge sits 4 pixels
    // clear of it.
    return {show.signX * at.scale + at.offsetX + kSignRadius + 4, show.signY * at.scale + at.offsetY - kSignRadius - 4};
}

Rect Around(double left, double top, double right, double bottom)
{
    // Right and bottom are exclusive. Left 2.3 and right 7.6 give 2 to 9, which covers pixels 2 to
    // 8, including the partly covered edge pixel.
    return Rect{int32_t(std::floor(left)), int32_t(std::floor(top)), int32_t(std::ceil(right)) + 1,
                int32_t(std::ceil(bottom)) + 1};
}

Rect GhostBounds(const std::vector<P>& pts, double reach)
{
    // An empty path yields an empty rectangle.
    if (pts.empty())
        return Rect{};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (const P& p : pts) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return Around(l - reach, t - reach, r + reach, b + reach);
}

// Both ends of a hint run count as inside it.
bool InHint(const PracticeShow& show, double share)
{
    for (const auto& [from, to] : show.hint)
        if (share >= from && share <= to)
            return true;
    return false;
}

void DrawGhost(Bitmap* screen, const Rect& clip, const PracticeShow& show, const GhostPlacement& at)
{
    const std::vector<P> pts = ScreenPath(show, at);
    const double half = HalfWidth(show, at);
    // The extra 2 pixels beyond the half width hold the antialiased edge.
    const Rect box = Intersect(GhostBounds(pts, half + 2), clip);
    if (box.Empty())
        return;
    // Share of the path's length at each point, for the hint.
    std::vector<double> along(pts.size(), 0);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // For a one-point ghost the total is 0, and every share stays 0.
    const double total = along.back();

    // Per screen pixel of the box: the distance to the path and the share of the path nearest it.
    const int32_t w = box.Width(), h = box.Height();
    // Starting at infinity lets the first segment that reaches a pixel always record its distance.
    std::vector<float> dist(size_t(w) * h, INFINITY), share(size_t(w) * h, 0);
    for (size_t i = 0; i < pts.size(); ++i) {
        const P& a = pts[i];
        // The last point is paired with itself, a segment of zero length. This gives one-point
        // ghosts a round mark and rounds off the path's end.
        const P& b = pts[i + 1 < pts.size() ? i + 1 : i];
        const Rect seg = Intersect(Around(std::min(a.x, b.x) - half - 2, std::min(a.y, b.y) - half - 2,
                                          std::max(a.x, b.x) + half + 2, std::max(a.y, b.y) + half + 2),
                                   box);
        for (int32_t y = seg.top; y < seg.bottom; ++y)
            for (int32_t x = seg.left; x < seg.right; ++x) {
                double t;
                const double d = SegmentDistance(x + 0.5, y + 0.5, a, b, &t);
                const size_t k = size_t(y - box.top) * w + (x - box.left);
                if (d < dist[k]) {
                    dist[k] = float(d);
                    // The final degenerate segment adds no length.
                    const double len = i + 1 < pts.size() ? along[i + 1] - along[i] : 0;
                    share[k] = float(total > 0 ? (along[i] + t * len) / total : 0);
                }
            }
    }

    const Colour rim = RimColour(show.colour);
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x) {
            const size_t k = size_t(y - box.top) * w + (x - box.left);
            const double d = dist[k];
            // The fill is full within half - 0.5 of the path and fades to nothing at half + 0.5.
            // With half 3, a pixel at distance 3 gets 0.5.
            const double inside = Clamp01(half + 0.5 - d);
            if (inside <= 0)
                continue;
            // The rim peaks at kRimWidth/2 inside the outline and fades over kRimWidth either
            // side. With half 3 it peaks at distance 2.35.
            const double edge = inside * Clamp01(1 - std::fabs(half - kRimWidth / 2 - d) / kRimWidth);
            const bool missed = InHint(show, share[k]);
            // Pixels in a missed run get the stronger fill and the hint's rim instead of the
            // ghost's.
            Blend(screen, x, y, show.colour, inside * (missed ? kHintFill : kGhostFill));
            Blend(screen, x, y, missed ? kHintRimColour : rim, edge * (missed ? kHintRim : kGhostRim));
        }

    // The start: a dot in the rim's colour, so the direction is plain.
    const P s = pts.front();
    // The radius is at least 2.5 screen pixels.
    const double r = std::max(2.5, half * 0.45);
    // The dot is clipped only by the clip, not by the ghost's box, which already reaches past it.
    const Rect dot = Intersect(Around(s.x - r - 1, s.y - r - 1, s.x + r + 1, s.y + r + 1), clip);
    for (int32_t y = dot.top; y < dot.bottom; ++y)
        for (int32_t x = dot.left; x < dot.right; ++x)
            Blend(screen, x, y, rim, 0.8 * Clamp01(r + 0.5 - std::hypot(x + 0.5 - s.x, y + 0.5 - s.y)));
}

void DrawSign(Bitmap* screen, const Rect& clip, const PracticeShow& show, const GhostPlacement& at)
{
    const P c = SignCentre(show, at);
    const Rect box = Intersect(Around(c.x - kSignRadius - 1, c.y - kSignRadius - 1, c.x + kSignRadius + 1,
                                      c.y + kSignRadius + 1),
                               clip);
    // The tick: two strokes, short down-right then long up-right.
    const P a{c.x - 5, c.y + 0.5}, b{c.x - 1.5, c.y + 4.5}, e{c.x + 5.5, c.y - 4.5};
    for (int32_t y = box.top; y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Antialiased disc: full coverage within radius - 0.5, none beyond radius + 0.5.
            Blend(screen, x, y, kSignColour, Clamp01(kSignRadius + 0.5 - std::hypot(px - c.x, py - c.y)));
            double t;
            const double d = std::min(SegmentDistance(px, py, a, b, &t), SegmentDistance(px, py, b, e, &t));
            // The tick is drawn about 1.6 pixels either side of its two segments, with a
            // half-pixel fade.
            Blend(screen, x, y, kTickColour, Clamp01(1.6 + 0.5 - d));
        }
}

Rect Limit(const Bitmap* screen, const Rect& clip)
{
    // Keeps every blended pixel inside the bitmap.
    return Intersect(clip, Rect{0, 0, screen->width, screen->height});
}

}  // namespace

void DrawPracticeOverlay(Bitmap* screen, const Rect& clip, const PracticeShow& show, const GhostPlacement& at)
{
    // Draws nothing without pixels or at other depths.
    if (!screen || !screen->bits || (screen->bitsPerPixel != 24 && screen->bitsPerPixel != 32))
        return;
    const Rect area = Limit(screen, clip);
    if (area.Empty())
        return;
    // The ghost and the sign are independent: a passed stroke shows its tick even when it is not
    // the learner's turn.
    if (show.turn && !show.ghost.empty())
        DrawGhost(screen, area, show, at);
    if (show.passed)
        DrawSign(screen, area, show, at);
}

Rect PracticeOverlayBounds(const PracticeShow& show, const GhostPlacement& at)
{
    Rect r;
    if (show.turn && !show.ghost.empty())
        r = GhostBounds(ScreenPath(show, at), HalfWidth(show, at) + 2);
    if (show.passed) {
        const P c = SignCentre(show, at);
        r = Union(r, Around(c.x - kSignRadius - 1, c.y - kSignRadius - 1, c.x + kSignRadius + 1, c.y + kSignRadius + 1));
    }
    return r;
}

}  // namespace tutor
