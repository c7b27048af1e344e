#include "paint/routines.h"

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
    default:
        break;
    }
    switch (LegacyKindOf(tool)) {
    case kLegacyPencil:
    case kLegacyBrush:
    case kLegacyMarker:
    case kLegacyAirbrush:
        return GeneralMediaRoutine;
    default:
        return nullptr;
    }
}

}  // namespace paint
