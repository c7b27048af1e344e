// The per-pixel routines of every tool: one dab each, called by the stroke engine (stroke.h) with
// the dab centre in layer coordinates.  select tool (tool_state.h) picks the routine of a tool here.
#pragma once
#include <cstdint>

#include "paint/stroke.h"

namespace paint {

// Brush family.
void GeneralMediaRoutine(Document* doc, Layer* layer, double x, double y);   // 201, 205, 221, 223

// The routine of a tool identifier, live or legacy; null for tools that lay no dabs.
PixelRoutine RoutineForTool(int32_t tool);

// How a tool turns a segment of the pointer's path into dabs: the media segment routine, the legacy
// one, or the bristle routines of the oil and big brushes.  1 when it painted.
using SegmentRoutine = int (*)(Document* doc, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
SegmentRoutine SegmentRoutineForTool(int32_t tool);

}  // namespace paint
