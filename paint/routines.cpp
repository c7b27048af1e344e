/*
 * Maps a tool identifier to the two functions the stroke engine drives it with: the per-pixel
 * routine laid at each dab, and the segment routine that spaces those dabs along the pointer's
 * path. Live identifiers are matched first, and anything else falls back to its legacy kind.
 */
#include "paint/routines.h"

#include "paint/bristles.h"
#include "paint/retouch.h"
#include "paint/stamp.h"
#include "paint/tool_ids.h"
#include "paint/tool_table.h"

namespace paint {

PixelRoutine RoutineForTool(int32_t tool)
{
    switch (tool) {
    case kToolBrush:
    case kToolAirbrush:
    case kToolPencil:
    case kToolMarker:
        return GeneralMediaRoutine;
    case kToolStamp:
        return StampRoutine;
    case kToolOilBrush:
        return OilBrushRoutine;
    case kToolBigBrush:
    case kToolBigTransparent:
        return BigBrushRoutine;
    case kToolPaintTube:
    case kToolBigThick:
        return ThickPaintRoutine;
    case kToolWatercolour:
    case kToolBigWet:
        return WetRoutine;
    case kToolBlur:
        return BlurRoutine;
    case kToolSharpen:
        return SharpenRoutine;
    case kToolHighlighter:
        return HighlighterRoutine;
    case kToolDarkener:
        return DarkenerRoutine;
    case kToolClone:
        return CloneRoutine;
    case kToolEraser:
    case kToolStylusEraser:
        return EraserRoutine;
    case kToolRedEye:
        return RedEyeRoutine;
    default:
        break;
    }
    // Reached only by identifiers that no live case matches. Legacy water maps to blur, and an
    // unmatched kind yields null, so that tool lays no dabs.
    switch (LegacyKindOf(tool)) {
    case kLegacyPencil:
    case kLegacyBrush:
    case kLegacyMarker:
    case kLegacyAirbrush:
        return GeneralMediaRoutine;
    case kLegacyPaintTube:
        return ThickPaintRoutine;
    case kLegacyOilBrush:
        return OilBrushRoutine;
    case kLegacyWater:
        return BlurRoutine;
    case kLegacyWatercolour:
        return WetRoutine;
    case kLegacyEraser:
        return EraserRoutine;
    default:
        return nullptr;
    }
}

SegmentRoutine SegmentRoutineForTool(int32_t tool)
{
    if (IsLegacyTool(tool))
        return PaintLegacySegment;
    if (tool == kToolOilBrush)
        return OilSegment;
    // This is a range test, so every identifier numbered from kToolBigBrush to kToolBigThick gets
    // the bristle segment. Every other tool gets PaintSegment, even one without a routine.
    if (tool >= kToolBigBrush && tool <= kToolBigThick)
        return BigBrushSegment;
    return PaintSegment;
}

}  // namespace paint
