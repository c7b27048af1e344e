// The colour picker of the colour box: a ring of hues around a square of lightness (top to bottom,
// white to black) and saturation (left to right, grey to full colour) for the ring's hue.  Dragging
// on the ring turns the hue, dragging in the square picks lightness and saturation; the container
// hears of every step as kEventChanged and of the end of the drag as kEventDone.
#pragma once
#include "paint/colour_hls.h"
#include "widgets/widget.h"

namespace app {

class ColourRing : public virtual widgets::Widget {
public:
    explicit ColourRing(const widgets::Rect& rect);

    const paint::Hls& Value() const { return value_; }
    // Shows a colour; a grey keeps the ring's hue, so the square does not jump to red.
    void Show(const paint::Hls& hls);
    // Turns the ring to a hue (typed as a number), whatever the colour.
    void SetHue(int hue);

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    void Draw(Bitmap* screen, const widgets::Rect& clip) override;

    // Main-window geometry: the ring's centre and radii, the square.
    widgets::Point Centre();
    int32_t OuterRadius();
    int32_t InnerRadius();
    widgets::Rect Square();
    // Where a hue sits on the ring and a lightness and saturation in the square (main window).
    widgets::Point HuePoint(int hue);
    widgets::Point SquarePoint(int lightness, int saturation);

private:
    void Pick(widgets::Point p);

    paint::Hls value_;
    enum class Drag { None, Ring, Square } drag_ = Drag::None;
};

}  // namespace app
