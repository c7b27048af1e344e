// The oil paint brush and the four big brushes: several bristles (or tracks) that each carry their
// own colour along a stroke instead of one dab.
#pragma once
#include <cstdint>

#include "paint/tips.h"

namespace paint {

// The tip of one track of a big brush at a brush size: three tracks side by side make up the
// brush's width, so each is a soft ellipse of about a third of it.
const Tip& BigBrushTip(double size, const TipShape& shape);
// Distance of the side tracks from the centre track at a brush size.
double BigBrushTrackOffset(double size);

}  // namespace paint
