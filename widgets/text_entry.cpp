/*
 * A single-line text field built on a TextEdit. Mouse and key handlers turn input into TextEdit
 * calls; then Changed scrolls the caret into view, restarts its blink, redraws, and sends the
 * container kEventChanged with the new byte length after an edit. scroll_ holds how many pixels
 * the text is shifted left, and XOf and PositionAt use it to convert between text positions and
 * screen x. Tab moves the focus among the shown, enabled fields of the same tool window.
 */
#include "widgets/text_entry.h"

#include <algorithm>
#include <vector>

#include "platform/text_clipboard.h"
#include "platform/window_host.h"
#include "widgets/double_click.h"
#include "widgets/events.h"
#include "widgets/messages.h"
#include "widgets/skin.h"
#include "widgets/tool_window.h"

namespace widgets {
namespace {

constexpr int32_t kPad = 4;   // between the rim and the text
constexpr Colour kRim = 0x8C95A3;
constexpr Colour kFocusRim = 0x2F6FB2;
constexpr Colour kField = 0xFFFFFF;
constexpr Colour kFieldOff = 0xEEF0F2;
constexpr Colour kInk = 0x1F2A3A;
// The ASCII tab, as TypeChar receives it.
constexpr int kTab = 9;

// The fields of a window in the order they lie in it (its children's order, depth first), those
// that can take the keyboard now.
void CollectFields(Widget* w, std::vector<TextEntry*>* fields)
{
    // A hidden or disabled widget also removes every field inside it from the Tab order.
    if (!w->Shown() || !w->Enabled())
        return;
    if (auto* field = dynamic_cast<TextEntry*>(w))
        fields->push_back(field);
    if (auto* c = dynamic_cast<Container*>(w))
        for (Widget* child : c->Children())
            CollectFields(child, fields);
}
constexpr Colour kInkOff = 0x8A9099;
constexpr Colour kSelection = 0x2F6FB2;
constexpr Colour kSelectionInk = 0xFFFFFF;

}  // namespace

// The TextEdit is single-line with the given byte limit; the constructor sets the hint before the
// text.
TextEntry::TextEntry(const Rect& rect, const char* text, size_t limit, const char* hint)
    : Widget(rect), edit_(limit, false), font_(platform::NewFont("Arial", 15, false))
{
    SetHint(hint);
    edit_.SetText(text);
}

TextEntry::~TextEntry() { platform::DeleteFont(font_); }

void TextEntry::SetText(const char* text)
{
    edit_.SetText(text);
    // Reset so a new, shorter text is not left scrolled past its end.
    scroll_ = 0;
    KeepCaretInView();
    Invalidate();
}

void TextEntry::Focus()
{
    // Selecting everything lets the next typed character replace the whole text.
    edit_.SelectAll();
    SetKeyboardFocus(this);
    KeepCaretInView();
    Invalidate();
}

bool TextEntry::Focused() const { return KeyboardFocus() == this; }

Rect TextEntry::Inner()
{
    const Rect a = AbsoluteRect();
    // One pixel inside the rim on every side.
    return {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1};
}

int32_t TextEntry::XOf(size_t position)
{
    position = std::min(position, edit_.Text().size());
    // The text starts kPad inside the rim, shifted left by scroll_.
    return Inner().left + kPad - scroll_ + platform::TextWidth(font_, edit_.Text().c_str(), static_cast<int>(position));
}

size_t TextEntry::PositionAt(int32_t x)
{
    // Converts screen x into x within the text, then picks the nearest boundary on the only line,
    // which starts at 0.
    return edit_.PositionAtX(0, x - (Inner().left + kPad - scroll_),
                             [this](const char* s, int n) { return platform::TextWidth(font_, s, n); });
}

void TextEntry::KeepCaretInView()
{
    const int32_t room = std::max(1, Inner().Width() - 2 * kPad);
    const int32_t caret = platform::TextWidth(font_, edit_.Text().c_str(), static_cast<int>(edit_.Caret()));
    const int32_t whole = platform::TextWidth(font_, edit_.Text().c_str(), static_cast<int>(edit_.Text().size()));
    // A caret past the right edge scrolls it to the right edge. A caret left of the view scrolls
    // it back to a third of the width in. With room 100, caret 250 and scroll 0, scroll becomes
    // 150; a whole width of 300 then clamps it to at most 200.
    if (caret - scroll_ > room)
        scroll_ = caret - room;
    if (caret < scroll_)
        scroll_ = std::max(0, caret - room / 3);
    // no empty space at the right while text is hidden at the left
    scroll_ = std::clamp(scroll_, 0, std::max(0, whole - room));
}

void TextEntry::Changed(bool changed)
{
    KeepCaretInView();
    RestartCaret();
    Invalidate();
    // View, blink and redraw follow every call, because moves change them too; only actual edits
    // notify the container.
    if (changed && parent_)
        parent_->Notify(Id(), kEventChanged, static_cast<int>(edit_.Text().size()));
}

void TextEntry::Paste()
{
    std::string clip;
    if (!platform::GetClipboardText(&clip))
        return;
    // A digits-only field keeps only 0-9 from the clipboard before inserting.
    if (digitsOnly_)
        clip.erase(std::remove_if(clip.begin(), clip.end(), [](char c) { return c < '0' || c > '9'; }), clip.end());
    // Insert returns false when nothing fits, and then the container hears nothing.
    Changed(edit_.Insert(clip));
}

void TextEntry::Copy(bool cut)
{
    if (!edit_.HasSelection())
        return;
    platform::SetClipboardText(edit_.SelectedText());
    if (cut)
        Changed(edit_.Delete());
}

int TextEntry::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    // The capture is taken before any change, so a field that cannot capture ignores the press.
    if (!Shown() || !Enabled() || !Under(lParam) || !MayAct() || !AcquireCapture())
        return 0;
    const Point p = PointFromParam(lParam);
    SetKeyboardFocus(this);
    // A double click selects a word and starts no drag.
    if (DoubleClick(this, p)) {
        edit_.SelectWordAt(PositionAt(p.x));
    } else {
        // Shift extends the selection from the existing anchor.
        const bool extend = platform::Host() && (platform::Host()->KeyModifiers() & platform::kModShift);
        edit_.MoveTo(PositionAt(p.x), extend);
        dragging_ = true;
    }
    Changed(false);
    return 1;
}

int TextEntry::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    if (dragging_ && HoldsCapture()) {
        edit_.MoveTo(PositionAt(PointFromParam(lParam).x), true);
        Changed(false);
        return 1;
    }
    return Shown() && MayAct() && Under(lParam) ? 1 : 0;
}

int TextEntry::LButtonUp(void*, uintptr_t, intptr_t)
{
    if (!HoldsCapture())
        return 0;
    dragging_ = false;
    ReleaseCapture();
    return 1;
}

int TextEntry::LButtonDblClk(void*, uintptr_t, intptr_t lParam)
{
    if (!Shown() || !Enabled() || !Under(lParam))
        return 0;
    SetKeyboardFocus(this);
    edit_.SelectWordAt(PositionAt(PointFromParam(lParam).x));
    Changed(false);
    return 1;
}

int TextEntry::TypeChar(int c)
{
    if (!Enabled())
        return 0;
    switch (c) {
    case kKeyEnter:
        // Enter is taken only when the container's Notify accepts kEventEntered; otherwise it
        // returns 0 and passes on.
        return parent_ && parent_->Notify(Id(), kEventEntered, 0) ? 1 : 0;
    case kKeyEscape:
        // Not taken, so the key goes on to the window.
        return 0;
    case kTab:
        FocusNextField(platform::Host() && (platform::Host()->KeyModifiers() & platform::kModShift));
        return 1;
    case kVkBack:
        Changed(edit_.Backspace());
        return 1;
    case kCtrlA:
        edit_.SelectAll();
        Changed(false);
        return 1;
    case kCtrlC:
        Copy(false);
        return 1;
    case kCtrlX:
        Copy(true);
        return 1;
    case kCtrlV:
        Paste();
        return 1;
    }
    // Swallowed rather than passed on, so they reach no other handler.
    if (c < 32 || c == 127 || (digitsOnly_ && (c < '0' || c > '9')))
        return 1;   // other control characters type nothing, nor letters in a number
    Changed(edit_.Insert(std::string(1, static_cast<char>(c))));
    return 1;
}

int TextEntry::PressKey(int key, unsigned modifiers)
{
    if (!Enabled())
        return 0;
    const bool shift = (modifiers & platform::kModShift) != 0, ctrl = (modifiers & platform::kModCtrl) != 0;
    switch (key) {
    case kVkLeft: edit_.Left(shift); break;
    case kVkRight: edit_.Right(shift); break;
    // On a single line, Up and Down act as Home and End.
    case kVkHome:
    case kVkUp: edit_.Home(shift); break;
    case kVkEnd:
    case kVkDown: edit_.End(shift); break;
    // Shift+Delete cuts, Shift+Insert pastes and Ctrl+Insert copies, following the usual key
    // pairs.
    case kVkDelete:
        if (shift)
            Copy(true);
        else
            Changed(edit_.Delete());
        return 1;
    case kVkInsert:
        if (shift)
            Paste();
        else if (ctrl)
            Copy(false);
        return 1;
    default:
        return 0;
    }
    // Movement keys update the view but notify nothing.
    Changed(false);
    return 1;
}

void TextEntry::BlinkCaret(bool on)
{
    // Redraws only on a real change of state.
    if (caretOn_ == on)
        return;
    caretOn_ = on;
    Invalidate();
}

void TextEntry::FocusLost()
{
    // Ending the drag here means a later move cannot extend the selection of a field that lost the
    // focus.
    caretOn_ = false;
    dragging_ = false;
    Invalidate();
}

void TextEntry::FocusNextField(bool backwards)
{
    // the window the field lies in: its dialog or tool box
    Widget* top = this;
    // Climbs to the nearest ToolWindow, or to the topmost widget when there is none.
    while (top->Parent() && !dynamic_cast<ToolWindow*>(top))
        top = top->Parent();
    std::vector<TextEntry*> fields;
    CollectFields(top, &fields);
    const auto at = std::find(fields.begin(), fields.end(), this);
    // Nothing happens with fewer than two fields, or when this field is not in the list.
    if (fields.size() < 2 || at == fields.end())
        return;
    const size_t i = static_cast<size_t>(at - fields.begin()), n = fields.size();
    // Wraps at both ends: going backwards from the first of three fields gives (0 + 2) % 3 = 2,
    // the last.
    fields[backwards ? (i + n - 1) % n : (i + 1) % n]->Focus();
}

// True only for a press outside the field's own rectangle.
bool TextEntry::LetsGoOnPress(Point p) { return !AbsoluteRect().Contains(p); }

void TextEntry::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    const Rect a = AbsoluteRect();
    if (platform::Intersect(clip, a).Empty())
        return;
    const bool focused = Focused();
    // The whole rectangle is filled with the rim colour, then the inside is overdrawn, leaving a
    // one-pixel rim that changes colour with focus.
    FillBox(screen, clip, a, focused ? kFocusRim : kRim);
    const Rect in = Inner();
    FillBox(screen, clip, in, Enabled() ? kField : kFieldOff);
    // a sunken edge: a soft shade along the top
    ShadeBox(screen, clip, {in.left, in.top, in.right, in.top + 1}, 0x000000, 40);
    if (!font_)
        return;
    // Text is clipped one more pixel in from each side, so it never touches the rim.
    const Rect textClip = platform::Intersect(clip, {in.left + 1, in.top, in.right - 1, in.bottom});
    const std::string& t = edit_.Text();
    // Centred vertically on the font's height, raised by one pixel.
    const int32_t y = in.top + (in.Height() - platform::TextHeight(font_)) / 2 - 1;
    const int32_t x0 = XOf(0);
    const Colour ink = Enabled() ? kInk : kInkOff;
    platform::PaintText(screen, textClip, x0, y, t.c_str(), static_cast<int>(t.size()), font_, ink);
    // The band is filled, then the whole text is repainted in the selection ink clipped to that
    // band, so a character split by the band's edge takes both colours.
    if (focused && edit_.HasSelection()) {
        const int32_t s0 = XOf(edit_.SelectionStart()), s1 = XOf(edit_.SelectionEnd());
        const Rect band = platform::Intersect(textClip, {s0, in.top + 2, s1, in.bottom - 2});
        FillBox(screen, band, band, kSelection);
        platform::PaintText(screen, band, x0, y, t.c_str(), static_cast<int>(t.size()), font_, kSelectionInk);
    }
    if (focused && caretOn_) {
        const int32_t x = XOf(edit_.Caret());
        // The caret is a one-pixel column, inset three pixels from the field's top and bottom.
        FillBox(screen, textClip, {x, in.top + 3, x + 1, in.bottom - 3}, kInk);
    }
}

}  // namespace widgets
