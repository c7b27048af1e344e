/*
 * Keeps the widgets that hear the shared animation timer in one file-level list. The first one to
 * join starts the host's timer and the last one to leave stops it, and each tick goes to every
 * widget still listed.
 */
#include "widgets/animation.h"

#include <algorithm>
#include <vector>

#include "platform/window_host.h"

namespace widgets {
namespace {

std::vector<Widget*> animated;

}  // namespace

void StartAnimation(Widget* w)
{
    if (!w || Animating(w))
        return;
    animated.push_back(w);
    // Only the first entry starts the timer; without a host nothing is started, and the list is
    // still kept.
    if (animated.size() == 1 && platform::Host())
        platform::Host()->StartTimer(kAnimationTimer, kAnimationMillis);
}

void StopAnimation(Widget* w)
{
    const auto it = std::find(animated.begin(), animated.end(), w);
    if (it == animated.end())
        return;
    animated.erase(it);
    if (animated.empty() && platform::Host())
        platform::Host()->StopTimer(kAnimationTimer);
}

bool Animating(const Widget* w) { return std::find(animated.begin(), animated.end(), w) != animated.end(); }

void AnimationTimer()
{
    if (animated.empty()) {
        if (platform::Host())
            platform::Host()->StopTimer(kAnimationTimer);
        return;
    }
    // a tick may start or stop animations
    const std::vector<Widget*> now = animated;
    for (Widget* w : now)
        if (Animating(w))
            w->Tick(static_cast<int>(kAnimationTimer));
}

}  // namespace widgets
