/*
 * Draws and drives the hue ring and the lightness-saturation square. All geometry is worked out
 * from the widget's rect on each call: the centre, an outer radius, an inner radius 15 pixels
 * smaller, and a square set inside the inner circle. A press picks ring or square mode by its
 * distance from the centre and captures the mouse. Each press and move then calls Pick, which
 * updates value_ and sends the parent kEventChanged, and the release sends kEventDone. Show and
 * SetHue set value_ from outside without telling the parent. Draw paints the anti-aliased ring,
 * then the square for the current hue, then two markers.
 */
#include "app/colour_ring.h"

#include <algorithm>
#include <cmath>

#include "widgets/events.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace app {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kRingWidth = 15;

// Hue of a point seen from the centre: 0 at the top, growing clockwise.
int HueAt(widgets::Point centre, widgets::Point p)
{
    // The arguments are atan2(dx, -dy) with screen y growing down, so a point straight above gives
    // 0 and a point to the right gives 90.
    double a = std::atan2(double(p.x - centre.x), double(centre.y - p.y)) * 180.0 / kPi;
    if (a < 0)
        a += 360.0;
    // Rounding can reach 360 (for example 359.6), and the modulo folds that back to 0.
    return static_cast<int>(std::lround(a)) % 360;
}

// Lays colour c over one pixel of the screen with coverage a (0..1).
void Lay(Bitmap* screen, int32_t x, int32_t y, Colour c, double a)
{
    // A pixel with zero coverage or one off the screen is left as it is.
    if (a <= 0 || x < 0 || y < 0 || x >= screen->width || y >= screen->height)
        return;
    uint8_t* p = PicPixel(screen, x, y);
    // Channel i takes bits 8*i of c, so byte 0 gets the low byte. Coverage is capped at 1: p=0,
    // v=255, a=0.5 gives lround(127.5)=128.
    for (int i = 0; i < 3; ++i) {
        const int v = (c >> (8 * i)) & 255;
        p[i] = static_cast<uint8_t>(std::lround(p[i] + (v - p[i]) * std::min(a, 1.0)));
    }
}

// A small round marker: a light ring inside a dark one.
void Marker(Bitmap* screen, const widgets::Rect& clip, widgets::Point at, double radius)
{
    // The reach covers the dark ring at radius+1 plus its one-pixel fade on each side.
    const int32_t reach = static_cast<int32_t>(radius) + 3;
    for (int32_t y = at.y - reach; y <= at.y + reach; ++y)
        for (int32_t x = at.x - reach; x <= at.x + reach; ++x) {
            if (!clip.Contains({x, y}))
                continue;
            const double d = std::hypot(x - at.x, y - at.y);
            // Each ring has full coverage at one distance and fades to zero one pixel either side.
            // With radius 4.5 the dark ring peaks at 5.5 and the light one at 4.3, drawn over it.
            Lay(screen, x, y, 0x1F2A3A, 1.0 - std::fabs(d - radius - 1.0));
            Lay(screen, x, y, 0xFFFFFF, 1.0 - std::fabs(d - radius + 0.2));
        }
}

}  // namespace

ColourRing::ColourRing(const widgets::Rect& rect) : Widget(rect) {}

widgets::Point ColourRing::Centre()
{
    widgets::Rect a = AbsoluteRect();
    return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
}

// The minus 1 keeps the outer edge, drawn out to +0.5, inside the rect. A 100×120 rect gives outer
// 49 and inner 34.
int32_t ColourRing::OuterRadius() { return std::min(rect_.Width(), rect_.Height()) / 2 - 1; }
int32_t ColourRing::InnerRadius() { return OuterRadius() - kRingWidth; }

widgets::Rect ColourRing::Square()
{
    const widgets::Point c = Centre();
    // The half side is (inner-3)/√2, so the square's corners stay 3 pixels inside the inner
    // circle. Inner 34 gives 31/1.414 ≈ 21.9, cut to 21, so the square runs from c-21 to c+21.
    const int32_t half = static_cast<int32_t>((InnerRadius() - 3) / std::sqrt(2.0));
    return {c.x - half, c.y - half, c.x + half, c.y + half};
}

widgets::Point ColourRing::HuePoint(int hue)
{
    const widgets::Point c = Centre();
    // Uses the middle of the ring band. Sine goes to x and minus cosine to y, matching HueAt, so
    // hue 90 lies right of the centre.
    const double r = (OuterRadius() + InnerRadius()) / 2.0, t = hue * kPi / 180.0;
    return {c.x + static_cast<int32_t>(std::lround(r * std::sin(t))), c.y - static_cast<int32_t>(std::lround(r * std::cos(t)))};
}

widgets::Point ColourRing::SquarePoint(int lightness, int saturation)
{
    const widgets::Rect s = Square();
    // The inverse of Pick's mapping: saturation 1000 falls on the last column (s.left + Width-1)
    // and lightness 1000 on the top row.
    return {s.left + static_cast<int32_t>(std::lround(saturation / 1000.0 * (s.Width() - 1))),
            s.top + static_cast<int32_t>(std::lround((1000 - lightness) / 1000.0 * (s.Height() - 1)))};
}

void ColourRing::Show(const paint::Hls& hls)
{
    // A colour with saturation 0 takes no hue from the input; the ring keeps the one it had.
    const int hue = hls.saturation == 0 ? value_.hue : hls.hue;
    // An unchanged value causes no repaint.
    if (hue == value_.hue && hls.lightness == value_.lightness && hls.saturation == value_.saturation)
        return;
    value_ = {hue, hls.lightness, hls.saturation};
    Invalidate();
}

void ColourRing::SetHue(int hue)
{
    // Folds any integer into 0..359: -30 gives 330 and 725 gives 5.
    hue = ((hue % 360) + 360) % 360;
    if (hue == value_.hue)
        return;
    value_.hue = hue;
    Invalidate();
}

void ColourRing::Pick(widgets::Point p)
{
    // In ring mode only the hue changes; in square mode only lightness and saturation change.
    if (drag_ == Drag::Ring) {
        value_.hue = HueAt(Centre(), p);
    } else {
        const widgets::Rect s = Square();
        // A point outside the square is pinned to its nearest edge pixel, so dragging past the
        // square holds the extreme value.
        const int32_t x = std::clamp(p.x, s.left, s.right - 1), y = std::clamp(p.y, s.top, s.bottom - 1);
        // max(1, …) keeps a square of one pixel or less from dividing by zero.
        value_.saturation = static_cast<int>(std::lround(1000.0 * (x - s.left) / std::max(1, s.Width() - 1)));
        value_.lightness = static_cast<int>(std::lround(1000.0 - 1000.0 * (y - s.top) / std::max(1, s.Height() - 1)));
    }
    Invalidate();
    // The parent is told on every call, even when the value came out the same.
    if (parent_)
        parent_->Notify(Id(), widgets::kEventChanged, 0);
}

int ColourRing::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    // Returning 0 leaves the press for other widgets.
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct())
        return 0;
    const widgets::Point p = widgets::PointFromParam(lParam);
    const double d = std::hypot(p.x - Centre().x, p.y - Centre().y);
    // The ring band is widened by one pixel on each side to match its anti-aliased edge.
    if (d >= InnerRadius() - 1 && d <= OuterRadius() + 1)
        drag_ = Drag::Ring;
    else if (Square().Contains(p))
        drag_ = Drag::Square;
    else
        return 1;  // the corners and the gap between ring and square: taken, nothing to do
    // Without the capture no drag begins and the press is not taken.
    if (!AcquireCapture()) {
        drag_ = Drag::None;
        return 0;
    }
    // The press point is picked at once, so a plain click changes the colour.
    Pick(p);
    return 1;
}

int ColourRing::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    if (drag_ != Drag::None && HoldsCapture()) {
        Pick(widgets::PointFromParam(lParam));
        return 1;
    }
    // When no drag is under way, a move over the shown widget still reports 1, so it counts as
    // handled.
    return Shown() && MayAct() && Under(lParam) ? 1 : 0;
}

int ColourRing::LButtonUp(void*, uintptr_t, intptr_t)
{
    // A release that ends no drag of this widget is left for others.
    if (drag_ == Drag::None || !HoldsCapture())
        return 0;
    drag_ = Drag::None;
    ReleaseCapture();
    if (parent_)
        parent_->Notify(Id(), widgets::kEventDone, 0);
    return 1;
}

void ColourRing::Draw(Bitmap* screen, const widgets::Rect& clip)
{
    if (!Shown() || !screen || !screen->bits)
        return;
    const widgets::Rect area = platform::Intersect(clip, AbsoluteRect());
    if (area.Empty())
        return;
    const widgets::Point c = Centre();
    const double outer = OuterRadius() + 0.5, inner = InnerRadius() - 0.5;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            // Distances are measured between pixel centres.
            const double d = std::hypot(x + 0.5 - (c.x + 0.5), y + 0.5 - (c.y + 0.5));
            // Coverage is the distance to the nearer edge plus 0.5. A pixel whose centre lies on
            // an edge gets 0.5, and pixels deep inside exceed 1, which Lay caps.
            const double cover = std::min(outer - d, d - inner) + 0.5;
            if (cover > 0)
                Lay(screen, x, y, paint::HlsToColour({HueAt(c, {x, y}), 500, 1000}), cover);
        }
    const widgets::Rect s = Square();
    const widgets::Rect inSquare = platform::Intersect(area, s);
    for (int32_t y = inSquare.top; y < inSquare.bottom; ++y) {
        // Lightness depends only on the row, so it is worked out once per row.
        const int l = static_cast<int>(std::lround(1000.0 - 1000.0 * (y - s.top) / std::max(1, s.Height() - 1)));
        for (int32_t x = inSquare.left; x < inSquare.right; ++x) {
            const int sat = static_cast<int>(std::lround(1000.0 * (x - s.left) / std::max(1, s.Width() - 1)));
            Lay(screen, x, y, paint::HlsToColour({value_.hue, l, sat}), 1.0);
        }
    }
    // The markers are clipped to the same area as the rest of the drawing.
    Marker(screen, area, HuePoint(value_.hue), 4.5);
    Marker(screen, area, SquarePoint(value_.lightness, value_.saturation), 3.5);
}

}  // namespace app
