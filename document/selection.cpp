/*
 * Answers coverage and bounds queries from the document's Selection record: a null selection, a
 * null mask or a zero width or height counts as no selection, where every point on the canvas is
 * fully covered.
 */
#include "document/selection.h"

#include "document/document.h"

bool HasSelection(const Document* doc)
{
    return doc && doc->selection && doc->selection->mask && doc->selection->w > 0 && doc->selection->h > 0;
}

int SelectionCoverage(const Document* doc, int32_t x, int32_t y)
{
    if (!doc || x < 0 || y < 0 || x >= doc->width || y >= doc->height)
        return 0;
    if (!HasSelection(doc))
        return 255;
    const Selection& s = *doc->selection;
    // Offsets are computed in 64 bits, so subtracting a far-off origin cannot overflow.
    const int64_t i = static_cast<int64_t>(x) - s.x;
    const int64_t j = static_cast<int64_t>(y) - s.y;
    if (i < 0 || j < 0 || i >= s.w || j >= s.h)
        return 0;
    // The mask is row-major with stride w.
    return s.mask[j * s.w + i];
}

bool PointSelected(const Document* doc, int32_t x, int32_t y) { return SelectionCoverage(doc, x, y) != 0; }

Rect SelectionBounds(const Document* doc)
{
    if (!doc)
        return Rect{};
    if (!HasSelection(doc))
        return Rect{0, 0, doc->width, doc->height};
    const Selection& s = *doc->selection;
    return MakeRect(s.x, s.y, s.w, s.h);
}
