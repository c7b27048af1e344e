// The animation timer of the main window (timer 16, every 100 ms): controls that move by themselves
// for a while (a list that keeps scrolling while a dragged row is held past its end) take part in
// it and hear Tick(kAnimationTimer) on every tick.  The timer runs while anybody takes part: the
// first starts it, the last to leave stops it.
#pragma once
#include "widgets/widget.h"

namespace widgets {

constexpr unsigned kAnimationTimer = 16;
constexpr unsigned kAnimationMillis = 100;

// w hears every tick from now on (once, however often it asks).
void StartAnimation(Widget* w);
// w hears no more ticks; a control that goes away leaves by itself.
void StopAnimation(Widget* w);
bool Animating(const Widget* w);
// A tick of the timer: every control taking part hears it (one that leaves meanwhile does not).
void AnimationTimer();

}  // namespace widgets
