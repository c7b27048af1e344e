// The selection of a document: a rectangle of the canvas with one coverage byte per pixel.
//
// The document owns at most one Selection (Document::selection, null when there is none).  The
// selection tools build and combine masks; every painting tool, fill and copy asks the queries below
// and nothing else, so this record is the whole seam between the tools that make a selection and the
// tools that honour it.  A Selection with a null mask is "no selection": every canvas point counts.
#pragma once
#include <cstdint>

#include "document/rect.h"

struct Document;

struct Selection {
    int32_t x, y;        // top-left of the selected rectangle in canvas pixels
    int32_t w, h;        // its size; the mask holds w × h bytes
    uint8_t* mask;       // coverage per pixel, rows from the top, 255 = selected; null: no selection
    int32_t moveX, moveY;   // offset while the selection is being moved
    uint32_t antsPhase;     // marching-ants phase, advanced by the selection timer
};

// True when the document has a mask (a selection that restricts painting).
bool HasSelection(const Document* doc);

// Coverage of canvas point (x, y), 0..255: 0 outside the canvas; 255 everywhere on the canvas when
// there is no mask; the mask byte inside the selected rectangle, 0 outside it.
int SelectionCoverage(const Document* doc, int32_t x, int32_t y);
// True when the point may be painted (its coverage is not 0).
bool PointSelected(const Document* doc, int32_t x, int32_t y);
// The selected rectangle in canvas pixels; the whole canvas when there is no mask.
Rect SelectionBounds(const Document* doc);
