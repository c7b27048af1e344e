/*
 * Builds the colour tool box: an HLS colour ring, the foreground and background swatches, swap and
 * default buttons, six number fields for R, G, B, H, S and L, and a row of recently used colours.
 * shown_ holds the colour being edited, and editBackground_ says whether that is the background or
 * the foreground. Ring moves and typed numbers arrive in Notify and go through ShowColour, which
 * updates the display. A finished ring move or any typed number then goes through Choose, which
 * sets the engine's colours and calls Sync. Sync compares the engine's pair with the last one it
 * saw, adds each new colour to the recent list and shows the edited one, so changes made elsewhere
 * reach the box whenever Sync runs.
 */
#include "app/colour_box.h"

#include <algorithm>
#include <cmath>

#include "app/box_commands.h"
#include "app/colour_ring.h"
#include "paint/tool_state.h"
#include "widgets/events.h"
#include "widgets/messages.h"
#include "widgets/number_entry.h"
#include "widgets/skin.h"
#include "widgets/text_label.h"

namespace app {
namespace {

constexpr int32_t kWidth = 272, kHeight = 200;
constexpr int32_t kTop = widgets::kTitleBarHeight;
constexpr int32_t kRingSide = 142;
constexpr int32_t kSwatch = 34, kSlot = 18, kSlotPitch = 20;
constexpr Colour kInk = 0x1F2A3A, kLit = 0x2F6FB2;
// Ids of the box's own controls.
enum { kIdRing = 1, kIdFirstField = 10 };

// The background swatch sits 20 pixels right of and below the foreground one, so the two overlap.
const widgets::Rect kForeground{158, kTop + 8, 158 + kSwatch, kTop + 8 + kSwatch};
const widgets::Rect kBackground{178, kTop + 28, 178 + kSwatch, kTop + 28 + kSwatch};

// Colour holds red in bits 16–23, green in bits 8–15 and blue in bits 0–7. Worked: FromRgb(255,
// 128, 0) gives 0xFF8000.
Colour FromRgb(int r, int g, int b) { return static_cast<Colour>(b | g << 8 | r << 16); }
int Red(Colour c) { return (c >> 16) & 255; }
int Green(Colour c) { return (c >> 8) & 255; }
int Blue(Colour c) { return c & 255; }

// A swatch: the colour inside an ink rim, framed in blue when it is the one being edited.
void Swatch(Bitmap* screen, const widgets::Rect& clip, const widgets::Rect& r, Colour c, bool edited)
{
    widgets::FillBox(screen, clip, r, edited ? kLit : kInk);
    widgets::Rect in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // The edited swatch gets a blue rim, a white ring and a blue ring, so its colour area shrinks
    // by three pixels on each side instead of one.
    if (edited) {
        widgets::FillBox(screen, clip, in, 0xFFFFFF);
        in = {in.left + 1, in.top + 1, in.right - 1, in.bottom - 1};
        widgets::FillBox(screen, clip, in, kLit);
        in = {in.left + 1, in.top + 1, in.right - 1, in.bottom - 1};
    }
    widgets::FillBox(screen, clip, in, c);
}

}  // namespace

// The foreground swatch over the background one; a press on either makes it the one edited.
class ColourSwatches : public virtual widgets::Widget {
public:
    ColourSwatches(const widgets::Rect& r, ColourBox* box) : Widget(r), box_(box) {}
    int LButtonDown(void*, uintptr_t, intptr_t lParam) override
    {
        if (!Shown() || !Under(lParam) || !MayAct())
            return 0;
        const widgets::Point p = widgets::PointFromParam(lParam);
        if (box_->ForegroundSwatch().Contains(p))
            box_->EditBackground(false);
        else if (box_->BackgroundSwatch().Contains(p))
            box_->EditBackground(true);
        return 1;
    }
    int LButtonUp(void*, uintptr_t, intptr_t lParam) override { return Shown() && Under(lParam) ? 1 : 0; }
    void Draw(Bitmap* screen, const widgets::Rect& clip) override
    {
        const bool bg = box_->EditingBackground();
        // The edited swatch shows the box's shown_ colour, which can differ from the engine's
        // while the ring is dragged, because ShowColour runs without Choose until the drag is
        // done.
        const Colour fore = bg ? paint::ForegroundColour() : box_->Shown();
        const Colour back = bg ? box_->Shown() : paint::BackgroundColour();
        // The background is painted first so the foreground swatch covers the overlap.
        Swatch(screen, clip, box_->BackgroundSwatch(), back, bg);
        Swatch(screen, clip, box_->ForegroundSwatch(), fore, !bg);
    }

private:
    ColourBox* box_;
};

// The colours used last, newest first: a press takes one for the edited swatch, a right press for
// the background.
class RecentColours : public virtual widgets::Widget {
public:
    RecentColours(const widgets::Rect& r, ColourBox* box) : Widget(r), box_(box) {}
    int SlotAt(widgets::Point p)
    {
        // A press on an empty slot gives −1; Take still swallows the press but changes nothing.
        for (int i = 0; i < kRecentColourCount; ++i)
            if (box_->RecentSlot(i).Contains(p))
                return i < static_cast<int>(box_->Recent().size()) ? i : -1;
        return -1;
    }
    int Take(intptr_t lParam, bool background)
    {
        if (!Shown() || !Under(lParam) || !MayAct())
            return 0;
        const int slot = SlotAt(widgets::PointFromParam(lParam));
        if (slot >= 0)
            box_->Choose(box_->Recent()[slot], background);
        return 1;
    }
    // A left press fills the swatch being edited, while a right press always fills the background.
    int LButtonDown(void*, uintptr_t, intptr_t lParam) override { return Take(lParam, box_->EditingBackground()); }
    int RButtonDown(void*, uintptr_t, intptr_t lParam) override { return Take(lParam, true); }
    int LButtonUp(void*, uintptr_t, intptr_t lParam) override { return Shown() && Under(lParam) ? 1 : 0; }
    void Draw(Bitmap* screen, const widgets::Rect& clip) override
    {
        for (int i = 0; i < kRecentColourCount; ++i) {
            const widgets::Rect r = box_->RecentSlot(i);
            const bool used = i < static_cast<int>(box_->Recent().size());
            // Unused slots are drawn in two pale greys instead of a colour.
            widgets::FillBox(screen, clip, r, used ? 0x5A6470 : 0xC9D0D8);
            widgets::FillBox(screen, clip, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1},
                             used ? box_->Recent()[i] : 0xDDE2E8);
        }
    }

private:
    ColourBox* box_;
};

ColourBox::ColourBox(const BoxState& state)
    : Widget(Frame(state, kWidth, kHeight)), ToolBox(kColourBoxPlace, state, kWidth, kHeight, "Colours")
{
    ring_ = new ColourRing({8, kTop + 6, 8 + kRingSide, kTop + 6 + kRingSide});
    ring_->SetId(kIdRing);
    AddChild(ring_);
    swatches_ = new ColourSwatches({kForeground.left, kForeground.top, kBackground.right, kBackground.bottom}, this);
    swatches_->SetHint("Foreground and background colours: click one to choose it");
    AddChild(swatches_);
    AddButton(kBackground.right + 10, kTop + 6, 20, "swap", kCmdSwapColours, "Swap the colours (X)");
    AddButton(kForeground.left - 2, kBackground.bottom + 4 - 20, 20, "defcol", kCmdDefaultColours,
              "Black on white (D)");
    struct {
        const char* label;
        int maximum;
        const char* hint;
    } fields[6] = {{"R", 255, "Red, 0 to 255"},        {"G", 255, "Green, 0 to 255"},
                   {"B", 255, "Blue, 0 to 255"},       {"H", 359, "Hue, 0 to 359"},
                   {"S", 100, "Saturation, 0 to 100"}, {"L", 100, "Lightness, 0 to 100"}};
    for (int i = 0; i < 6; ++i) {
        // Two columns of three fields 58 pixels apart: R, G and B on the left, H, S and L on the
        // right.
        const int32_t x = 158 + (i / 3) * 58, y = kTop + 74 + (i % 3) * 24;
        AddChild(new widgets::TextLabel({x, y + 1, x + 12, y + 19}, fields[i].label, 0x202428, 15));
        fields_[i] = new widgets::NumberEntry({x + 13, y, x + 50, y + 20}, 0, fields[i].maximum, 0, fields[i].hint);
        fields_[i]->SetId(kIdFirstField + i);
        AddChild(fields_[i]);
    }
    // The row of recent slots sits 8 pixels above the bottom of the box, with one slot every 20
    // pixels.
    recentRow_ = new RecentColours({8, kHeight - 8 - kSlot, 8 + kRecentColourCount * kSlotPitch, kHeight - 8}, this);
    recentRow_->SetHint("Colours used last: click to use one again, right-click for the background");
    AddChild(recentRow_);
    Sync();
}

widgets::Rect ColourBox::ForegroundSwatch()
{
    const widgets::Rect a = AbsoluteRect();
    // The box-relative swatch rectangle is moved into the absolute coordinates that press points
    // are compared in.
    return kForeground.Offset(a.left, a.top);
}

widgets::Rect ColourBox::BackgroundSwatch()
{
    const widgets::Rect a = AbsoluteRect();
    return kBackground.Offset(a.left, a.top);
}

widgets::Rect ColourBox::RecentSlot(int index)
{
    const widgets::Rect row = recentRow_->AbsoluteRect();
    const int32_t x = row.left + index * kSlotPitch;
    return {x, row.top, x + kSlot, row.top + kSlot};
}

void ColourBox::ShowColour(Colour colour, int skipField)
{
    shown_ = colour;
    const paint::Hls hls = paint::ColourToHls(colour);
    ring_->Show(hls);
    const paint::Hls ring = ring_->Value();  // a grey keeps the ring's hue; so does its number
    // Saturation and lightness are divided by ten for the 0..100 fields and multiplied back in
    // Notify. Worked: 655 shows as 66, since lround rounds 65.5 away from zero.
    const int values[6] = {Red(colour), Green(colour), Blue(colour), ring.hue,
                           static_cast<int>(std::lround(hls.saturation / 10.0)),
                           static_cast<int>(std::lround(hls.lightness / 10.0))};
    // skipField leaves the field being typed in untouched.
    for (int i = 0; i < 6; ++i)
        if (i != skipField)
            fields_[i]->SetValue(values[i]);
    swatches_->Invalidate();
}

void ColourBox::Remember(Colour colour)
{
    // The colour is removed and then put in front, so a repeat moves to the front. Worked: [A, B,
    // C] remembering B gives [B, A, C].
    recent_.erase(std::remove(recent_.begin(), recent_.end(), colour), recent_.end());
    recent_.insert(recent_.begin(), colour);
    if (recent_.size() > static_cast<size_t>(kRecentColourCount))
        recent_.resize(kRecentColourCount);
    recentRow_->Invalidate();
}

void ColourBox::Sync()
{
    const Colour fg = paint::ForegroundColour(), bg = paint::BackgroundColour();
    // When neither colour changed, Sync leaves the recent list and the display as they are.
    if (fg == knownFg_ && bg == knownBg_)
        return;
    // a colour that came into use, here or elsewhere, joins the recent ones
    if (bg != knownBg_)
        Remember(bg);
    if (fg != knownFg_)
        Remember(fg);
    knownFg_ = fg;
    knownBg_ = bg;
    ShowColour(editBackground_ ? bg : fg, -1);
}

void ColourBox::EditBackground(bool background)
{
    // Choosing the swatch already edited does nothing, so the fields keep any colour the ring is
    // showing.
    if (background == editBackground_)
        return;
    editBackground_ = background;
    ShowColour(background ? paint::BackgroundColour() : paint::ForegroundColour(), -1);
}

void ColourBox::Choose(Colour colour, bool background)
{
    // Only one of the two engine colours is replaced; the other is passed back unchanged.
    if (background)
        paint::SetColours(paint::ForegroundColour(), colour);
    else
        paint::SetColours(colour, paint::BackgroundColour());
    Sync();
}

int ColourBox::Notify(int id, int event, int value)
{
    // kEventChanged only shows the ring's colour; kEventDone also sets it in the engine.
    if (id == kIdRing && (event == widgets::kEventChanged || event == widgets::kEventDone)) {
        const Colour c = paint::HlsToColour(ring_->Value());
        if (event == widgets::kEventDone)
            Choose(c, editBackground_);
        else
            ShowColour(c, -1);
        return 1;
    }
    if (id >= kIdFirstField && id < kIdFirstField + 6 && event == widgets::kEventNumber) {
        const int field = id - kIdFirstField;
        // Starts from shown_, so a typed number edits the colour on display rather than the
        // engine's.
        Colour c = shown_;
        if (field < 3) {
            int rgb[3] = {Red(c), Green(c), Blue(c)};
            rgb[field] = value;
            c = FromRgb(rgb[0], rgb[1], rgb[2]);
        } else {
            paint::Hls hls = paint::ColourToHls(c);
            // The hue comes from the ring, so editing S or L of a grey keeps the hue the ring
            // holds instead of the one ColourToHls gives.
            hls.hue = ring_->Value().hue;
            if (field == 3) {
                hls.hue = value;
                ring_->SetHue(value);
            }
            else if (field == 4)
                hls.saturation = value * 10;
            else
                hls.lightness = value * 10;
            c = paint::HlsToColour(hls);
        }
        // the number typed stays as typed; the others follow the colour
        ShowColour(c, field);
        // Each typed number is applied to the engine at once, with no separate confirm step.
        Choose(c, editBackground_);
        return 1;
    }
    // Anything else, such as the swap and default buttons, is left to ToolBox.
    return ToolBox::Notify(id, event, value);
}

// Returns 1 for the two colour commands and 0 otherwise; neither calls Sync here.
int ColourCommand(int command, intptr_t)
{
    switch (command) {
    case kCmdSwapColours:
        paint::SetColours(paint::BackgroundColour(), paint::ForegroundColour());
        return 1;
    case kCmdDefaultColours:
        // Black foreground on a white background.
        paint::SetColours(0x000000, 0xFFFFFF);
        return 1;
    }
    return 0;
}

}  // namespace app
