// Double clicks, told apart by the controls themselves: the main window does not ask the system for
// double-click messages, because the canvas must see every press of a quick series as a press.
#pragma once
#include "platform/geometry.h"

namespace widgets {

constexpr unsigned kDoubleClickMillis = 500;
constexpr int32_t kDoubleClickSlop = 4;   // pixels the second press may lie from the first

// Called on every left press a control takes; true when it completes a double click on the same
// control (the next press then starts counting afresh).
bool DoubleClick(const void* control, platform::Point p);

}  // namespace widgets
