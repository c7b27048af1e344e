// Retouch tools: per-pixel routines that change the paint already on the layer instead of laying new
// paint — highlighter and darkener, blur and sharpen, the clone pen, the eraser (and the stylus
// eraser), red-eye removal, and the watercolour brush's wet mixing.
//
// They share one skeleton: the dab's tip cells lie on the layer pixels from the truncated corner
// (no sub-pixel resampling), a pixel the selection excludes is skipped, the coverage is a share of
// the tip value scaled by the strength and the stylus, and the new colour is mixed into the pixel by
// that coverage.  The eraser and red-eye removal resample their tip like the brushes.
#pragma once
#include <cstdint>

#include "document/document.h"

namespace paint {

void HighlighterRoutine(Document* doc, Layer* layer, double x, double y);   // 214
void DarkenerRoutine(Document* doc, Layer* layer, double x, double y);      // 216
void BlurRoutine(Document* doc, Layer* layer, double x, double y);          // 203
void SharpenRoutine(Document* doc, Layer* layer, double x, double y);       // 204
void CloneRoutine(Document* doc, Layer* layer, double x, double y);         // 217
void EraserRoutine(Document* doc, Layer* layer, double x, double y);        // 243, 218
void RedEyeRoutine(Document* doc, Layer* layer, double x, double y);        // 219
void WetRoutine(Document* doc, Layer* layer, double x, double y);           // 202, 239

// Red-eye removal's options: how far (in degrees) a pixel's hue may lie from the foreground's to
// count as red, and the saturation (0..1000) below which a pixel is left alone as a grey.
struct RedEyeOptions {
    int hueTolerance = 30;
    int tolerance = 150;
};
extern RedEyeOptions g_redEye;

}  // namespace paint
