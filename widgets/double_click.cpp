/*
 * Remembers the control, point and time of the last left press in file statics and compares each
 * new press against them.
 */
#include "widgets/double_click.h"

#include <cstdlib>

#include "platform/window_host.h"

namespace widgets {
namespace {

const void* lastControl = nullptr;
platform::Point lastPoint;
uint32_t lastTime = 0;

}  // namespace

bool DoubleClick(const void* control, platform::Point p)
{
    const uint32_t now = platform::Host() ? platform::Host()->Milliseconds() : 0;
    // Unsigned subtraction keeps the interval correct across a wraparound of the millisecond
    // counter.
    const bool dbl = lastControl == control && now - lastTime <= kDoubleClickMillis &&
                     std::abs(p.x - lastPoint.x) <= kDoubleClickSlop && std::abs(p.y - lastPoint.y) <= kDoubleClickSlop;
    // Forgetting the control after a match makes a third quick press start a new pair.
    lastControl = dbl ? nullptr : control;
    lastPoint = p;
    lastTime = now;
    return dbl;
}

}  // namespace widgets
