#include <algorithm>

#include "paint/bristles.h"

namespace paint {
namespace {

Tip g_bigTip;
double g_bigSize = -1.0;
TipShape g_bigShape;

bool SameShape(const TipShape& a, const TipShape& b)
{
    return a.roundness == b.roundness && a.angle == b.angle && a.blur == b.blur && a.step == b.step;
}

}  // namespace

// Each track covers a bit more than a third of the brush so the three overlap into one wide band;
// the soft rim is kept generous because the tracks' edges must melt into each other.
const Tip& BigBrushTip(double size, const TipShape& shape)
{
    if (size != g_bigSize || !SameShape(shape, g_bigShape)) {
        TipShape s = shape;
        s.profile = kProfileSoftRim;
        s.blur = std::max(shape.blur, 0.35);
        BuildEllipticalTip(std::max(1.0, size * 0.225), s, &g_bigTip);
        if (!g_bigTip.Empty())
            FillNoise(&g_bigTip, 777);
        g_bigSize = size;
        g_bigShape = shape;
    }
    return g_bigTip;
}

double BigBrushTrackOffset(double size) { return std::max(1.0, size * 0.3); }

}  // namespace paint
