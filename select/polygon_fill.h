// Filling a polygon into coverage bytes with the alternate (even-odd) rule.
//
// The fill samples the centres of a grid `scale` times finer than the pixels (1: one sample per
// pixel; 3: nine, for antialiased edges) and writes each pixel's share of inside samples as 0..255.
// A sample is inside when a ray from it crosses the outline an odd number of times; edges are closed
// at the top and open at the bottom, so neighbouring polygons that share an edge never both take a
// sample and a horizontal edge takes none.  It runs on the edges crossing each sample row (an active
// edge list), so a lasso of thousands of points costs little more than a rectangle.
#pragma once
#include <cstddef>
#include <cstdint>

#include "select/coverage_mask.h"

// Fills w × h coverage bytes (rows from the top) for the polygon through points, whose pixel
// (0, 0) lies at canvas point (originX, originY).  False when memory runs out (the bytes are then
// partly written; the caller drops them).
bool FillPolygonCoverage(const MaskPoint* points, size_t count, int32_t originX, int32_t originY, int scale,
                         uint8_t* bytes, int32_t w, int32_t h);
