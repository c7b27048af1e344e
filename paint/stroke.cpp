/*
 * Drives strokes around the shared dab state g_dab. BeginStroke copies the layer into doc->backup
 * as the undo record's before image. The segment functions space dabs along the pointer's path and
 * call g_dab.routine at each one. FinishSegment refreshes the touched box and grows strokeRect,
 * and EndStroke turns strokeRect into one undo record. The stylus setters keep dabSize, pressure
 * and the tip in step with the size, opacity and colour switches.
 */
#include "paint/stroke.h"

#include <algorithm>
#include <cmath>

#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_growth.h"
#include "document/thumbnail.h"
#include "document/undo.h"
#include "paint/canvas_hooks.h"
#include "paint/tool_state.h"
#include "raster/block_ops.h"
#include "raster/pic_copy.h"

namespace paint {

DabState g_dab;

namespace {

Rect CanvasRect(const Document* doc) { return Rect{0, 0, doc->width, doc->height}; }

// Half extents of the dab box: the tip's, or the scaled stamp's for the magic wand.
void HalfExtents(int32_t* hw, int32_t* hh)
{
    // The magic wand's dab is square and sized by the scaled stamp, not by the tip.
    if (g_input.tool == kToolStamp) {
        *hw = *hh = g_dab.stampWidth / 2;
        return;
    }
    *hw = g_dab.tipWidth / 2;
    *hh = g_dab.tipHeight / 2;
}

// Bounding box of a segment widened by the dab's half extents, limited to the picture.
// Where the dabs of a straight segment go: the carry of the last segment plus the segment's length
// is walked in steps of the spacing from a start point carry behind (x0, y0).
struct SegmentWalk {
    double total = 0, n = 0;   // the distance walked and the dabs it holds
    double ux = 0, uy = 0;     // unit direction
    double sx = 0, sy = 0;     // the start point
};

// False when the segment lays no dab: too short for the spacing (the carry grows), or zero spacing,
// which lays none rather than looping for ever.
bool StartSegmentWalk(int32_t x0, int32_t y0, int32_t x1, int32_t y1, SegmentWalk* w)
{
    // Example: spacing 4, carry 1 and a segment 10 long give total 11 and n 2. The start lies 1
    // behind (x0, y0), so dabs fall 3 and 7 along the segment. A segment too short only adds to
    // the carry, which therefore stays below the spacing, so a zero-length segment returns here
    // before length is divided by.
    const double dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
    const double length = std::sqrt(dx * dx + dy * dy);
    w->total = g_dab.carry + length;
    if (!(g_dab.spacing > 0.0) || w->total < g_dab.spacing) {
        if (g_dab.spacing > 0.0)
            g_dab.carry = w->total;
        return false;
    }
    w->n = std::floor(w->total / g_dab.spacing);
    w->ux = dx / length;
    w->uy = dy / length;
    w->sx = x0 - g_dab.carry * w->ux;
    w->sy = y0 - g_dab.carry * w->uy;
    return true;
}

Rect SegmentBox(const Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t hw, int32_t hh)
{
    // 64-bit sums clamped to ±2^30 keep far-off points from overflowing. Right and bottom get one
    // more pixel than left and top because they are exclusive.
    const int64_t l = int64_t{std::min(x0, x1)} - hw - 1, t = int64_t{std::min(y0, y1)} - hh - 1;
    const int64_t r = int64_t{std::max(x0, x1)} + hw + 2, b = int64_t{std::max(y0, y1)} + hh + 2;
    const auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 30), 1 << 30)); };
    return Intersect(Rect{clamp(l), clamp(t), clamp(r), clamp(b)}, CanvasRect(doc));
}

void Dab(Document* doc, double x, double y)
{
    Layer* layer = doc->current;
    if (g_dab.routine && layer)
        g_dab.routine(doc, layer, x - layer->props.x, y - layer->props.y);
}

// Parameter range [lo, hi] of the line p + t u (|u| = 1) inside the rectangle box (right and bottom
// exclusive, widened by margin); false when the line misses it.
bool ClipLine(double px, double py, double ux, double uy, const Rect& box, double margin, double* lo, double* hi)
{
    // Slab clipping: each axis narrows [t0, t1] to where the line lies between that axis's bounds.
    // A line parallel to an axis is rejected or kept whole by its coordinate on that axis.
    double t0 = -1e300, t1 = 1e300;
    const double mins[2] = {box.left - margin, box.top - margin};
    const double maxs[2] = {box.right + margin, box.bottom + margin};
    const double p[2] = {px, py}, u[2] = {ux, uy};
    for (int k = 0; k < 2; ++k) {
        if (u[k] == 0.0) {
            if (p[k] < mins[k] || p[k] > maxs[k])
                return false;
            continue;
        }
        double a = (mins[k] - p[k]) / u[k], b = (maxs[k] - p[k]) / u[k];
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    *lo = t0;
    *hi = t1;
    return t0 <= t1;
}

bool InterpolatesPressure()
{
    // Blur, watercolour and the stamp keep the current size and pressure along the whole segment.
    return g_dab.stylusInUse && g_input.tool != kToolBlur && g_input.tool != kToolWatercolour &&
           g_input.tool != kToolStamp;
}

}  // namespace

void ResetDabState() { g_dab = DabState{}; }

void AddToStroke(const Rect& rect) { g_dab.strokeRect = Union(g_dab.strokeRect, rect); }

void BeginStroke(Document* doc)
{
    g_dab.strokeRect = Rect{};
    g_dab.strokeNumber = g_tutorialHooks.strokeNumber();
    Layer* layer = doc ? doc->current : nullptr;
    if (!layer || !layer->pixels)
        return;
    // The backup holds the layer as it was before the stroke: the undo record's "before".
    if (doc->backup && doc->backup->width == layer->pixels->width && doc->backup->height == layer->pixels->height) {
        BlockBlockCopy(doc->backup, 0, 0, layer->pixels->width, layer->pixels->height, layer->pixels, 0, 0);
    } else if (Bitmap* copy = BackupDIB(layer->pixels)) {
        DeletePic(doc->backup);
        doc->backup = copy;
    }
}

void EndStroke(Document* doc)
{
    Layer* layer = doc ? doc->current : nullptr;
    // strokeRect is in picture coordinates, and only its part inside the layer is recorded. A
    // stroke that touched nothing leaves no undo step.
    const Rect touched = Intersect(g_dab.strokeRect, LayerBounds(layer));
    g_dab.strokeRect = Rect{};
    if (!layer || touched.Empty())
        return;
    PushPaintUndo(doc, touched);
    MarkModified(doc);
    MakeLayerThumbnail(doc, layer);
    g_documentHooks.refreshLayerBox(doc);
}

void FinishSegment(Document* doc, const Rect& box)
{
    Layer* layer = doc->current;
    const Rect clipped = Intersect(box, CanvasRect(doc));
    if (!layer || clipped.Empty())
        return;
    RefreshLayerChange(doc, layer, Offset(clipped, -layer->props.x, -layer->props.y));
    AddToStroke(clipped);
}

int PaintDabAt(Document* doc, double x, double y)
{
    if (!doc || !doc->current || !LayerVisible(doc->current))
        return 0;
    int32_t hw = 0, hh = 0;
    HalfExtents(&hw, &hh);
    const int32_t ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
    const Rect box = SegmentBox(doc, ix, iy, ix, iy, hw, hh);
    if (box.Empty())
        return 0;
    MarkModified(doc);
    Dab(doc, x, y);
    FinishSegment(doc, box);
    return 1;
}

int PaintSegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!doc || !doc->current || !LayerVisible(doc->current))
        return 0;
    // The document is marked before the box check, so a segment lying wholly off the picture still
    // marks it.
    MarkModified(doc);
    int32_t hw = 0, hh = 0;
    HalfExtents(&hw, &hh);
    const Rect box = SegmentBox(doc, x0, y0, x1, y1, hw, hh);
    if (box.Empty())
        return 0;
    // A still click, once the dab is ready, lays one dab. With a stylus it uses the previous size
    // and pressure rather than the current sample's.
    if (x0 == x1 && y0 == y1 && g_dab.dabReady) {
        if (g_dab.stylusInUse) {
            if (g_dab.sizeFlag)
                SetDabSize(g_dab.previousSize);
            if (g_dab.opacityFlag || g_dab.colourFlag)
                g_dab.pressure = g_dab.previousPressure;
        }
        Dab(doc, x0, y0);
        g_dab.carry = 0.0;
        FinishSegment(doc, box);
        return 1;
    }
    SegmentWalk w;
    if (!StartSegmentWalk(x0, y0, x1, y1, &w))
        return 0;
    const double total = w.total, n = w.n, ux = w.ux, uy = w.uy, sx = w.sx, sy = w.sy;

    // The slopes are per unit of distance. Previous size 10, current 20 and total 50 give 0.2, so
    // t 25 maps to size 15. Size and pressure restart from their previous values.
    double sizeSlope = 0.0, pressureSlope = 0.0;
    if (InterpolatesPressure()) {
        const double sizeNow = g_dab.dabSize;
        const int pressureNow = g_dab.pressure;
        if (g_dab.sizeFlag) {
            sizeSlope = n == 0 ? 0.0 : (sizeNow - g_dab.previousSize) / total;
            SetDabSize(g_dab.previousSize);
        }
        if (g_dab.opacityFlag || g_dab.colourFlag) {
            pressureSlope = n == 0 ? 0.0 : (pressureNow - g_dab.previousPressure) / total;
            g_dab.pressure = g_dab.previousPressure;
        }
    }

    // Only dabs whose box can reach the picture are laid: far-away points cost nothing and cannot
    // grow the layer without bound.
    double lo = 0, hi = 0;
    const double margin = std::max(hw, hh) + 2.0;
    const bool hits = ClipLine(sx, sy, ux, uy, box, margin, &lo, &hi);
    double t = g_dab.spacing;
    // When the line reaches the margin-widened box only after lo, t jumps ahead. It goes to the
    // first multiple of the spacing at or past lo, which keeps the dab grid, or straight to lo
    // when the size varies. Size and pressure are set for that t.
    if (hits && lo > t) {
        if (sizeSlope == 0.0)
            t = std::ceil(lo / g_dab.spacing) * g_dab.spacing;
        else
            t = lo;
        if (sizeSlope != 0.0)
            SetDabSize(g_dab.previousSize + t * sizeSlope);
        if (pressureSlope != 0.0)
            g_dab.pressure = std::clamp(static_cast<int>(std::floor(g_dab.previousPressure + t * pressureSlope)), 0, 255);
    }
    // Dabs stop at the segment's end or where the line leaves the box. After each dab, size and
    // pressure are set for its t, so the next dab is laid with them.
    while (hits && t < total && t <= hi) {
        Dab(doc, sx + t * ux, sy + t * uy);
        if (sizeSlope != 0.0)
            SetDabSize(g_dab.previousSize + t * sizeSlope);
        if (pressureSlope != 0.0)
            g_dab.pressure = std::clamp(static_cast<int>(std::floor(g_dab.previousPressure + t * pressureSlope)), 0, 255);
        if (!(g_dab.spacing > 0.0))
            break;
        t += g_dab.spacing;
    }
    // Any distance left past the last dab is dropped, so the next segment measures its spacing
    // afresh.
    g_dab.carry = 0.0;
    FinishSegment(doc, box);
    return 1;
}

int PaintLegacySegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!doc || !doc->current || !LayerVisible(doc->current))
        return 0;
    MarkModified(doc);
    int32_t hw = g_dab.tipWidth / 2, hh = g_dab.tipHeight / 2;
    if (g_input.tool == 30 || g_input.tool == 31)
        hw = hh = static_cast<int32_t>(g_dab.legacySize / 2);
    const Rect box = SegmentBox(doc, x0, y0, x1, y1, hw, hh);
    if (box.Empty())
        return 0;
    // Earlier versions brought only the picture up to date here, not the layer's effects.
    const auto finish = [&] {
        // Every legacy exit makes the current size the starting point of the next segment's size
        // ramp.
        g_dab.carry = 0.0;
        g_dab.previousLegacySize = g_dab.legacySize;
        RefreshDocumentRect(doc, &box);
        AddToStroke(box);
    };
    if (x0 == x1 && y0 == y1) {
        Dab(doc, x0, y0);
        finish();
        return 1;
    }
    SegmentWalk w;
    if (!StartSegmentWalk(x0, y0, x1, y1, &w))
        return 0;
    const double total = w.total, n = w.n, ux = w.ux, uy = w.uy, sx = w.sx, sy = w.sy;
    // The size moves once per dab from where the last segment left it; the water tools keep theirs.
    const int32_t tool = g_input.tool;
    const bool keepsSize = tool == 3 || tool == 28 || tool == 34 || tool == 120 || tool == 121 || tool == 122;
    const double target = g_dab.legacySize;
    // The legacy size steps once per dab, not per distance. Previous 10, target 14 and n 4 give
    // slope 1, so the dabs get 10, 11, 12 and 13 and the size ends at 14.
    const double slope = keepsSize || n == 0 ? 0.0 : (target - g_dab.previousLegacySize) / n;
    if (slope != 0.0)
        SetLegacySize(g_dab.previousLegacySize);
    double lo = 0, hi = 0;
    const bool hits = ClipLine(sx, sy, ux, uy, box, std::max(hw, hh) + 2.0, &lo, &hi);
    double t = g_dab.spacing;
    if (hits && slope == 0.0 && lo > t)
        t = std::ceil(lo / g_dab.spacing) * g_dab.spacing;
    while (hits && t < total && t <= hi) {
        // With a ramp, t is not skipped ahead. Dabs before lo are stepped through unpainted so the
        // size still advances once per dab.
        if (t >= lo)
            Dab(doc, sx + t * ux, sy + t * uy);
        if (slope != 0.0)
            SetLegacySize(g_dab.legacySize + slope);
        if (!(g_dab.spacing > 0.0))
            break;
        t += g_dab.spacing;
    }
    if (slope != 0.0)
        SetLegacySize(target);
    finish();
    return 1;
}

void UseTip(const Tip* tip)
{
    // An empty tip counts as none, with zero extents. The spacing is taken only from a real tip;
    // otherwise the old spacing stays.
    g_dab.tip = tip && !tip->Empty() ? tip : nullptr;
    g_dab.tipWidth = g_dab.tip ? tip->width : 0;
    g_dab.tipHeight = g_dab.tip ? tip->height : 0;
    g_dab.tipScale = 1.0;
    if (g_dab.tip)
        g_dab.spacing = tip->spacing;
}

void SetSliderSize(double size)
{
    g_dab.sliderSize = size;
    g_dab.dabSize = size;
    g_dab.previousSize = size;
    g_dab.dabReady = 1;
    RefreshTip();
}

void SetDabSize(double size)
{
    const double old = g_dab.dabSize;
    g_dab.dabSize = size;
    if (g_dab.sliderSize > 0.0)
        g_dab.pressure = std::clamp(static_cast<int>(size / g_dab.sliderSize * 256.0), 0, 255);
    if (g_dab.sizeFlag && old != size)
        RefreshTip();
}

void SetPressure(int pressure)
{
    g_dab.pressure = std::clamp(pressure, 0, 255);
    // Zero pressure stores 0 and keeps the size. Otherwise the airbrush, or any tool with the size
    // switch off, stays at the slider size, and the others scale it: pressure 128 on slider 20
    // gives 10.
    if (g_dab.pressure == 0)
        return;
    const double old = g_dab.dabSize;
    if (g_input.tool != kToolAirbrush && g_dab.sizeFlag)
        g_dab.dabSize = g_dab.pressure * g_dab.sliderSize / 256.0;
    else
        g_dab.dabSize = g_dab.sliderSize;
    if (old != g_dab.dabSize)
        RefreshTip();
}

namespace {
void RecordSwitches()
{
    g_tutorialHooks.stylusSwitches(g_dab.sizeFlag, g_dab.opacityFlag, g_dab.colourFlag);
}
}  // namespace

void SetSizeSwitch(int on)
{
    g_dab.sizeFlag = on != 0;
    if (!g_dab.sizeFlag && g_dab.dabSize != g_dab.sliderSize) {
        g_dab.dabSize = g_dab.sliderSize;
        RefreshTip();
    }
    RecordSwitches();
}

void SetOpacitySwitch(int on)
{
    g_dab.opacityFlag = on != 0;
    RecordSwitches();
}

void SetColourSwitch(int on)
{
    g_dab.colourFlag = on != 0;
    RecordSwitches();
}

uint32_t PressureColour(uint32_t paint, uint32_t background)
{
    if (!g_dab.stylusInUse || !g_dab.colourFlag)
        return paint;
    // Each of the low three bytes mixes paint and background by p/256. Because p tops out at 255,
    // paint 255 over background 0 gives 254. The top byte of the result is always 0.
    const uint32_t p = static_cast<uint32_t>(g_dab.pressure);
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t c = (paint >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        out |= (((c * p + b * (256 - p)) >> 8) & 0xFF) << shift;
    }
    return out;
}

int PressureCoverage(int coverage)
{
    if (!g_dab.stylusInUse || !g_dab.opacityFlag)
        return coverage;
    // 255 × 100 >> 8 gives 99, so full pressure slightly trims the coverage.
    return g_dab.pressure * coverage >> 8;
}

}  // namespace paint
