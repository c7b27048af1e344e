// The stroke engine: turns pairs of picture points into evenly spaced dabs, calls the current tool's
// per-pixel routine once per dab, and keeps the bookkeeping of a stroke (the layer backup, the
// rectangle it touched, the undo record, the tutorial stroke number).  It also holds what pressure
// does to a dab: the dab size, the pressure and the three pressure switches in force.
//
// One stroke runs at a time, on the thread that drives the canvas (the main window's, or the
// tutorial player's while it plays), so the dab state is plain global state.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/rect.h"
#include "paint/tips.h"

namespace paint {

// Paints one dab of the current tool centred at (x, y), in coordinates of the layer as it lies when
// the routine is called (picture point minus the layer position).  The routine grows the layer when
// the dab reaches past its edge, honours the selection and blends its paint into the pixels.
using PixelRoutine = void (*)(Document* doc, Layer* layer, double x, double y);

struct DabState {
    PixelRoutine routine = nullptr;
    double spacing = 1.0;        // picture pixels between dab centres
    double carry = 0.0;          // distance since the last dab that did not reach the spacing yet
    const Tip* tip = nullptr;    // the current dab mask
    int32_t tipWidth = 0, tipHeight = 0;
    double tipScale = 1.0;       // 1 for live tips; other values stretch the mask over more pixels
    double sliderSize = 10.0;    // the size chosen in the option panel
    double dabSize = 10.0;       // size of the next dab (pressure may make it smaller)
    double previousSize = 10.0;  // dab size at the end of the previous segment
    int pressure = 255;          // 0..255 of the latest stylus packet; 255 without a stylus
    int previousPressure = 255;
    int sizeFlag = 0, opacityFlag = 0, colourFlag = 0;   // pressure switches in force
    int dabReady = 0;            // a resting pointer may still lay its one dab
    int stylusInUse = 0;
    Rect strokeRect;             // union of what the stroke painted, picture coordinates
    uint32_t strokeNumber = 0;
    int32_t stampWidth = 0;      // width of the scaled picture stamp (tool 220)
    double legacySize = 0.0;     // size of the legacy tip, interpolated per dab
    double previousLegacySize = 0.0;
    double bristleSpread = 1.0;  // distance between the oil brush's bristles
};
extern DabState g_dab;

// ---- a stroke ----
// Resets the stroke rectangle, copies the current layer into the document's backup and takes the
// tutorial stroke number.
void BeginStroke(Document* doc);
// Hands what the stroke touched (limited to the current layer) to the undo history as one painting
// record and brings the layer's thumbnail up to date.
void EndStroke(Document* doc);
// Adds a painted rectangle to the stroke (picture coordinates).
void AddToStroke(const Rect& rect);

// Media segment routine: dabs from (x0, y0) towards (x1, y1) at the current spacing, carrying the
// remainder to the next segment; 1 when it painted.  A zero-length segment lays one dab only while the
// dab ready flag is set.  Each segment refreshes its own box.
int PaintSegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The same for legacy tool identifiers: a zero-length segment always paints, and the legacy size is
// interpolated per dab.
int PaintLegacySegment(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// One dab at picture point (x, y) through the current routine, with its box refreshed and added to
// the stroke; for outlines of shapes painted point by point.
int PaintDabAt(Document* doc, double x, double y);

// Ends a segment that painted inside box (picture coordinates, before clipping): the current
// layer's effects and the screen are brought up to date there and the box joins the stroke.
void FinishSegment(Document* doc, const Rect& box);

// ---- size and pressure ----
// The slider size of the option panel: the dab size follows and the head for it is selected.
void SetSliderSize(double size);
// Sets the dab size; the pressure becomes dab size / slider size × 256 and, with the size switch on,
// the tip is rebuilt for the new size.
void SetDabSize(double size);
// Pressure of a packet (0..255): with the size switch on (and not for the airbrush) a non-zero
// pressure makes the dab size pressure × slider size / 256.
void SetPressure(int pressure);
// The three switches in force (the current tool's); each change is recorded while recording.
void SetSizeSwitch(int on);
void SetOpacitySwitch(int on);
void SetColourSwitch(int on);
// Colour under the colour switch: paint towards the background as pressure falls (per channel
// (c × p + b × (256 - p)) >> 8); the paint colour itself without a stylus or with the switch off.
uint32_t PressureColour(uint32_t paint, uint32_t background);
// Coverage under the opacity switch: p × c >> 8 with a stylus and the switch on, else c.
int PressureCoverage(int coverage);

// Makes a tip current for the dab engine (mask, size, spacing).
void UseTip(const Tip* tip);

// Back to the state at start-up (tests).
void ResetDabState();

}  // namespace paint
