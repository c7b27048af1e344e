/*
 * Per-bristle state behind the oil brush and the big brushes: LoadBristles gives each bristle or
 * track its own jittered colour and start point at the stroke's first point, and each segment call
 * then lays rows of dabs through g_dab.routine while BristlePaint hands that routine the current
 * bristle's colour. Distance left over after a row of dabs is kept as a carry, both in g_dab.carry
 * and per bristle, so dabs stay evenly spaced across segments. Segments need LoadBristles first in
 * each stroke, and each painted segment ends with FinishSegment on the union of all dab boxes.
 */
#include "paint/bristles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "paint/colour_hls.h"
#include "paint/stroke.h"
#include "paint/tool_buffers.h"
#include "paint/tool_ids.h"
#include "paint/tool_state.h"

namespace paint {
namespace {

// One oil bristle or one big-brush track; x, y and carry let it continue exactly where its
// previous segment stopped.
struct Bristle {
    Colour colour = 0;
    double x = 0, y = 0;     // last position
    double carry = 0;
    std::vector<uint8_t> wet;   // a big wet brush track's own paint
};

Bristle g_bristles[kOilBristles];
Colour g_paint = 0;
bool g_painting = false;     // a bristle segment sets the paint colour
uint32_t g_random = 1;

// The runtime's classic generator (0..32767): the jitter of every press comes from it, seeded
// afresh per stroke so a replayed tutorial repaints the same bristles.
int Random()
{
    g_random = g_random * 214013u + 2531011u;
    return static_cast<int>((g_random >> 16) & 0x7FFF);
}

Rect DabBox(double x, double y)
{
    // Half the tip plus a margin of 2; a 9-wide tip gives hw 6 and a box from ix-6 to ix+7, the
    // right and bottom edges exclusive.
    const int32_t hw = g_dab.tipWidth / 2 + 2, hh = g_dab.tipHeight / 2 + 2;
    const int32_t ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
    return Rect{ix - hw, iy - hh, ix + hw + 1, iy + hh + 1};
}

void Dab(Document* doc, double x, double y, Rect* box)
{
    Layer* layer = doc->current;
    if (!layer || !g_dab.routine)
        return;
    // The routine works in layer coordinates, while the box stays in document coordinates for
    // FinishSegment.
    g_dab.routine(doc, layer, x - layer->props.x, y - layer->props.y);
    *box = Union(*box, DabBox(x, y));
}

// Dabs from (x0, y0) towards (x1, y1) at the spacing, continuing a carry; the carry left over.
double Walk(Document* doc, double x0, double y0, double x1, double y1, double carry, Rect* box)
{
    const double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    const double s = g_dab.spacing;
    if (!(s > 0.0) || len == 0.0)
        return carry;
    // With carry 2, length 5 and spacing 3: total 7, n 2, dabs at t 1 and 4, and 1 is carried on.
    const double total = carry + len;
    if (total < s)
        return total;
    const double ux = dx / len, uy = dy / len;
    // far walks (a damaged tutorial) are not followed dab by dab
    const int n = static_cast<int>(std::min(total / s, 100000.0));
    for (int k = 1; k <= n; ++k) {
        const double t = k * s - carry;
        Dab(doc, x0 + t * ux, y0 + t * uy, box);
    }
    return total - n * s;
}

}  // namespace

// Only between a segment's g_painting = true and = false does a routine get the bristle being
// drawn; at any other time it gets the foreground.
Colour BristlePaint() { return g_painting ? g_paint : ForegroundColour(); }

Colour BristleColour(int i) { return g_bristles[std::clamp(i, 0, kOilBristles - 1)].colour; }

// Head 20 gives 251 and head 100 gives 200, which is the floor.
int TubePaintAmount(int head) { return head < 16 ? 255 : std::max(200, 255 - (head - 16)); }

void LoadBristles(Document*, int32_t x, int32_t y)
{
    // Stroke 0 seeds 1; a given stroke number always yields the same jitter sequence.
    g_random = static_cast<uint32_t>(g_dab.strokeNumber) * 7919u + 1u;
    const Hls base = ColourToHls(ForegroundColour());
    const int32_t tool = CurrentTool();
    const int count = tool == kToolOilBrush ? kOilBristles : kBigTracks;
    for (int i = 0; i < count; ++i) {
        Bristle& b = g_bristles[i];
        Hls hls = base;
        if (tool == kToolOilBrush) {
            // lightness jitter of up to a fifth either way
            const int r = Random() * 400 / 32767 - 200;
            // Random() scaled gives r from -200 to 200, i.e. ±20 %; lightness 500 with r 100
            // becomes 550.
            hls.lightness = std::clamp(base.lightness + r * base.lightness / 1000, 0, 1000);
        } else {
            // The big brushes jitter hue instead: r from -25 to 25 moves hue 180 by r/360 of
            // itself, so r 20 gives 190, wrapped into 0..360.
            const int r = Random() * 50 / 32767 - 25;
            int hue = base.hue + r * base.hue / 360;
            if (hue > 360)
                hue -= 360;
            if (hue < 0)
                hue += 360;
            hls.hue = hue;
        }
        b.colour = HlsToColour(hls);
        b.x = x;
        b.y = y;
        b.carry = 0.0;
        b.wet.clear();
    }
    g_dab.carry = 0.0;
}

int OilSegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!doc || !doc->current || !LayerVisible(doc->current))
        return 0;
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A zero-length move resets every carry, so the next real move starts a fresh spacing.
    if (len == 0.0) {
        for (Bristle& b : g_bristles)
            b.carry = 0.0;
        g_dab.carry = 0.0;
        return 0;
    }
    const double s = g_dab.spacing;
    const double total = g_dab.carry + len;
    // Too short for a step, or no usable spacing: the length only accumulates, for every bristle
    // too.
    if (!(s > 0.0) || total < s) {
        g_dab.carry += len;
        for (Bristle& b : g_bristles)
            b.carry += len;
        return 0;
    }
    MarkModified(doc);
    const int n = static_cast<int>(std::min(std::floor(total / s), 100000.0));
    const double ux = dx / len, uy = dy / len;
    const double nx = -uy, ny = ux;   // left-hand side of the direction
    Rect box;
    g_painting = true;
    for (int i = 0; i < kOilBristles; ++i) {
        Bristle& b = g_bristles[i];
        g_paint = b.colour;
        // Bristles fan out evenly to both sides of the stroke's centre, offsets cut to whole
        // pixels.
        const double off = (i - kOilBristles / 2) * g_dab.bristleSpread * 0.5;
        const double ox = std::trunc(off * nx), oy = std::trunc(off * ny);
        // Backing the row's start up by the carry makes the first dab fall s − carry into the
        // segment.
        const double sx = x0 + ox - g_dab.carry * ux, sy = y0 + oy - g_dab.carry * uy;
        // across to where this segment's row of dabs starts (the bristle turns with the stroke)
        b.carry = Walk(doc, b.x, b.y, sx, sy, b.carry, &box);
        // Every bristle lays the same n dabs, so the shared g_dab.carry applies to all of them.
        for (int k = 1; k <= n; ++k)
            Dab(doc, sx + k * s * ux, sy + k * s * uy, &box);
        b.x = sx + n * s * ux;
        b.y = sy + n * s * uy;
    }
    g_painting = false;
    g_dab.carry = total - n * s;
    FinishSegment(doc, box);
    return 1;
}

int BigBrushSegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!doc || !doc->current || !LayerVisible(doc->current))
        return 0;
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0) {
        g_dab.carry = 0.0;
        for (int i = 0; i < kBigTracks; ++i)
            g_bristles[i].carry = 0.0;
        return 0;
    }
    const double s = g_dab.spacing;
    const double total = g_dab.carry + len;
    if (!(s > 0.0) || total < s) {
        g_dab.carry += len;
        for (int i = 0; i < kBigTracks; ++i)
            g_bristles[i].carry += len;
        return 0;
    }
    MarkModified(doc);
    const int n = static_cast<int>(std::min(std::floor(total / s), 100000.0));
    const double ux = dx / len, uy = dy / len;
    const double sx = x0 - g_dab.carry * ux, sy = y0 - g_dab.carry * uy;
    const double reach = BigBrushTrackOffset(g_dab.dabSize);
    const double offsets[kBigTracks] = {-reach, 0.0, reach};
    // The flag the segment began with is raised again before each track, so every track starts
    // alike, and cleared once all tracks are done.
    const int ready = g_dab.dabReady;
    const bool wet = CurrentTool() == kToolBigWet;
    Rect box;
    g_painting = true;
    for (int i = 0; i < kBigTracks; ++i) {
        Bristle& b = g_bristles[i];
        g_paint = b.colour;
        if (wet) {
            // each track carries its own wet paint
            b.wet.resize(static_cast<size_t>(g_dab.tipWidth) * g_dab.tipHeight * 4);
            SetWetBuffer(&b.wet);
        }
        if (ready)
            g_dab.dabReady = 1;
        const double ox = -uy * offsets[i], oy = ux * offsets[i];
        for (int k = 1; k <= n; ++k)
            Dab(doc, sx + ox + k * s * ux, sy + oy + k * s * uy, &box);
        // Tracks restart from the segment's end with no carry of their own; only g_dab.carry is
        // kept.
        b.x = x1;
        b.y = y1;
        b.carry = 0.0;
    }
    if (ready)
        g_dab.dabReady = 0;
    g_painting = false;
    // No wet buffer stays registered outside a segment.
    SetWetBuffer(nullptr);
    // the part beyond the last dab is dropped, unless this segment alone was shorter than a step
    g_dab.carry = len < s ? len : 0.0;
    FinishSegment(doc, box);
    return 1;
}

}  // namespace paint
