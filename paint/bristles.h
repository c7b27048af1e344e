// The oil paint brush and the four big brushes: several bristles (or tracks) that each carry their
// own colour along a stroke instead of one dab.
//
// The oil paint brush has seven bristles side by side across the stroke, each loaded at the press
// with the foreground colour made a little lighter or darker; each bristle walks its own path with
// its own carry, so the stroke comes out as seven streaks of slightly different paint.  A big brush
// has three tracks (one side, the centre, the other side), each with the foreground's hue shifted a
// little, and for the big wet brush each with its own wet paint.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "paint/tips.h"

namespace paint {

constexpr int kOilBristles = 7;
constexpr int kBigTracks = 3;

// The tip of one track of a big brush at a brush size: three tracks side by side make up the
// brush's width, so each is a soft ellipse of about a third of it.
const Tip& BigBrushTip(double size, const TipShape& shape);
// Distance of the side tracks from the centre track at a brush size.
double BigBrushTrackOffset(double size);

// A press of the oil paint brush or a big brush: every bristle (track) gets its colour and starts at
// the press point with no carry.
void LoadBristles(Document* doc, int32_t x, int32_t y);
// Colour of bristle (or track) i as loaded; for tests and the sample sheet.
Colour BristleColour(int i);

// Segment routines of the oil paint brush (224) and the big brushes (238-241).
int OilSegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int BigBrushSegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// Per-pixel routines.
void OilBrushRoutine(Document* doc, Layer* layer, double x, double y);   // 224
void BigBrushRoutine(Document* doc, Layer* layer, double x, double y);   // 238, 240
void ThickPaintRoutine(Document* doc, Layer* layer, double x, double y); // 222, 241

// The paint colour the bristle routines lay (the current bristle's while a segment runs).
Colour BristlePaint();

// Paint amount of the paint tube per head: large heads spread the paint a little thinner.
int TubePaintAmount(int head);

}  // namespace paint
