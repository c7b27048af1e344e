// Shapes of the brush-family tools: the outline a drag from the anchor to the pointer makes in each
// shape mode, the rubber band that shows it while dragging, and painting it at the release.
#pragma once
#include <cstdint>
#include <vector>

#include "document/document.h"
#include "document/rect.h"

namespace paint {

struct ShapePoint {
    int32_t x, y;
};

// An outline in picture coordinates: a line (2 points, open), a closed polygon (rectangle 4 points,
// star 10, triangle 3), or an ellipse given by its bounding box.
struct Outline {
    std::vector<ShapePoint> points;
    bool closed = false;
    bool ellipse = false;
    Rect box;   // the ellipse's box (also set for polygons: their bounds)
};

// The outline of a shape mode (kShapeLine .. kShapeTriangle) from the anchor to the pointer.  The
// rectangle and the ellipse fill the box between the two points; the star (outer points 72° apart,
// inner points between them) and the triangle (corners 120° apart) are centred on the anchor with
// their first point at the pointer.
Outline BuildOutline(int32_t mode, int32_t ax, int32_t ay, int32_t px, int32_t py);

// The rubber band: the outline shown over the canvas while a shape or a gradient line is dragged.
// The shell draws it (inverted) over the document's canvas whenever it draws the window.
struct RubberBand {
    Document* doc = nullptr;
    Outline outline;
    bool shown = false;
};
const RubberBand& CurrentRubberBand();
// Shows an outline (refreshing where the old one was and where the new one is) / takes it away.
void ShowRubberBand(Document* doc, const Outline& outline);
void EraseRubberBand();

// Paints an outline with the current tool: every edge as a segment, the ellipse dab by dab along its
// edge.  1 when anything was painted.
int PaintOutline(Document* doc, const Outline& outline);

}  // namespace paint
