/*
 * Builds and drives a menu widget that lives on the pop-up layer. The constructor lays out the
 * entries once, recording each entry's top in tops_ and sizing the control to the widest text and
 * shortcut plus a shadow strip. ItemRect and ItemAt derive every hit test and paint rectangle from
 * those tops. Mouse moves set the highlight, and a release over an enabled entry calls Choose,
 * which closes the layer (deleting the menu) before delivering the command. OpenMenu and
 * OpenMenuBelow create a menu and hand it to OpenPopup.
 */
#include "widgets/popup_menu.h"

#include <algorithm>

#include "platform/window_host.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {
namespace {

constexpr int32_t kItemHeight = 22;
constexpr int32_t kSeparatorHeight = 7;
constexpr int32_t kPadLeft = 24;    // room for the check mark
constexpr int32_t kPadRight = 14;
constexpr int32_t kShortcutGap = 28;
constexpr int32_t kMinWidth = 140;
constexpr int32_t kShadow = 4;      // the shadow lies inside the control, right and below the body

constexpr Colour kBody = 0xF6F3EC;      // the panels' warm paper
constexpr Colour kRim = 0x5A6470;
constexpr Colour kInk = 0x1F2A3A;
constexpr Colour kInkOff = 0xA0A6AE;
constexpr Colour kShortcutInk = 0x6A7280;
constexpr Colour kHighlight = 0x2F6FB2;
constexpr Colour kSeparatorDark = 0xC9C1B0;

}  // namespace

PopupMenu::PopupMenu(Point at, std::vector<MenuItem> items, MenuReceiver receiver, int32_t minWidth)
    : Widget(Rect{}), items_(std::move(items)), receiver_(receiver), font_(platform::NewFont("Arial", 15, false))
{
    // Layout starts 3 pixels below the top edge. Separators take 7 pixels and entries 22, and each
    // top is recorded before that entry's own height is added.
    int32_t textWidth = 0, shortcutWidth = 0, height = 3;
    for (const MenuItem& item : items_) {
        tops_.push_back(height);
        if (item.text.empty()) {
            height += kSeparatorHeight;
            continue;
        }
        height += kItemHeight;
        textWidth = std::max(textWidth, platform::TextWidth(font_, item.text.c_str(), static_cast<int>(item.text.size())));
        shortcutWidth = std::max(shortcutWidth, platform::TextWidth(font_, item.shortcut.c_str(),
                                                                    static_cast<int>(item.shortcut.size())));
    }
    height += 3;
    // For example, text 80 wide with no shortcut gives 24 + 80 + 14 = 118, raised to 140; with a
    // 50-pixel shortcut it gives 24 + 80 + 28 + 50 + 14 = 196.
    const int32_t width = std::max({kMinWidth, minWidth, kPadLeft + textWidth +
                                                           (shortcutWidth ? kShortcutGap + shortcutWidth : 0) +
                                                           kPadRight});
    // The control includes the shadow strip, so it is kShadow wider and taller than the framed
    // body; MoveTo then places it.
    rect_ = {0, 0, width + kShadow, height + kShadow};
    MoveTo(at);
}

void PopupMenu::MoveTo(Point at)
{
    // Both the old and the new place are invalidated, so the screen is repainted where the menu
    // was.
    Invalidate();
    int32_t x = at.x, y = at.y;
    if (platform::WindowHost* host = platform::Host()) {
        // The whole control, shadow included, stays on screen; one larger than the screen stays at
        // 0.
        x = std::clamp(x, 0, std::max(0, host->ScreenWidth() - rect_.Width()));
        y = std::clamp(y, 0, std::max(0, host->ScreenHeight() - rect_.Height()));
    }
    rect_ = rect_.Offset(x - rect_.left, y - rect_.top);
    Invalidate();
}

PopupMenu::~PopupMenu() { platform::DeleteFont(font_); }

Rect PopupMenu::Body()
{
    const Rect a = AbsoluteRect();
    return {a.left, a.top, a.right - kShadow, a.bottom - kShadow};
}

Rect PopupMenu::ItemRect(int index)
{
    // An index out of range gives an empty rectangle.
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return {};
    const Rect a = Body();
    const int32_t h = items_[index].text.empty() ? kSeparatorHeight : kItemHeight;
    // Entries are inset 3 pixels from the body's sides, which the label and shortcut positions in
    // Draw account for.
    return {a.left + 3, a.top + tops_[index], a.right - 3, a.top + tops_[index] + h};
}

int PopupMenu::ItemAt(Point p)
{
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (!items_[i].text.empty() && ItemRect(i).Contains(p))
            return i;
    return -1;
}

int PopupMenu::MouseMove(void*, uintptr_t, intptr_t lParam)
{
    const Point p = PointFromParam(lParam);
    int now = ItemAt(p);
    // Disabled entries never highlight.
    if (now >= 0 && !items_[now].enabled)
        now = -1;
    if (now != highlighted_) {
        // The whole menu is repainted when the highlight changes.
        Invalidate();
        highlighted_ = now;
    }
    // Every move outside the body, including moves over the shadow, goes to outside_.
    if (!Body().Contains(p) && outside_)
        outside_(p);
    return 1;
}

int PopupMenu::LButtonDown(void*, uintptr_t, intptr_t lParam)
{
    // a press outside closes the menu (the pop-up layer does that when this says no)
    pressedInside_ = Body().Contains(PointFromParam(lParam));
    return pressedInside_ ? 1 : 0;
}

int PopupMenu::LButtonUp(void*, uintptr_t, intptr_t lParam)
{
    const Point p = PointFromParam(lParam);
    const int index = ItemAt(p);
    // A release over an entry chooses it, also at the end of the press that opened the menu from the
    // menu bar and was dragged down to the entry.
    if (index >= 0 && items_[index].enabled)
        Choose(index);
    // Cleared at every release, whether an entry was chosen or not.
    pressedInside_ = false;
    return 1;
}

void PopupMenu::Closed()
{
    if (closed_)
        closed_();
}

void PopupMenu::Choose(int index)
{
    // The command, parameter and receiver are copied into locals, because the menu no longer
    // exists once ClosePopup returns.
    const int command = items_[index].command;
    const intptr_t parameter = items_[index].parameter;
    const MenuReceiver receiver = receiver_;
    // the layer destroys the menu: nothing of it may be touched after this
    ClosePopup();
    if (receiver)
        receiver(command, parameter);
    else
        SendCommand(command);
}

void PopupMenu::Draw(Bitmap* screen, const Rect& clip)
{
    const Rect a = Body();
    // Nothing is drawn unless the clip touches the control, shadow included.
    if (platform::Intersect(clip, AbsoluteRect()).Empty())
        return;
    // a soft shadow to the right and below, then the framed body
    ShadeBox(screen, clip, {a.left + kShadow, a.bottom, a.right + kShadow, a.bottom + kShadow}, 0x000000, 60);
    ShadeBox(screen, clip, {a.right, a.top + kShadow, a.right + kShadow, a.bottom}, 0x000000, 60);
    FillBox(screen, clip, a, kRim);
    FillBox(screen, clip, {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, kBody);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const MenuItem& item = items_[i];
        const Rect r = ItemRect(i);
        if (item.text.empty()) {
            // A separator is two one-pixel lines, starting halfway down its 7-pixel row (top + 3).
            const int32_t y = r.top + kSeparatorHeight / 2;
            FillBox(screen, clip, {r.left + 6, y, r.right - 6, y + 1}, kSeparatorDark);
            FillBox(screen, clip, {r.left + 6, y + 1, r.right - 6, y + 2}, 0xFFFFFF);
            continue;
        }
        const bool lit = i == highlighted_;
        if (lit)
            FillBox(screen, clip, r, kHighlight);
        const Colour ink = !item.enabled ? kInkOff : lit ? 0xFFFFFF : kInk;
        // The text is centred vertically in the 22-pixel row, one pixel higher.
        const int32_t ty = r.top + (r.Height() - platform::TextHeight(font_)) / 2 - 1;
        // The check mark, label and shortcut are clipped to the entry so they cannot spill over
        // neighbouring entries.
        const Rect textClip = platform::Intersect(clip, r);
        if (item.checked) {
            // a tick drawn as two strokes
            const int32_t cx = r.left + 7, cy = r.top + 11;
            // The first stroke is three 2×2 steps down and right from (cx, cy − 1); the second is
            // six steps up and right from cx + 3, forming the long arm.
            for (int k = 0; k < 3; ++k)
                FillBox(screen, textClip, {cx + k, cy + k - 1, cx + k + 2, cy + k + 1}, ink);
            for (int k = 0; k < 6; ++k)
                FillBox(screen, textClip, {cx + 3 + k, cy + 1 - k, cx + 5 + k, cy + 3 - k}, ink);
        }
        // Since r is inset 3 from the body, r.left + kPadLeft − 3 puts the label exactly kPadLeft
        // from the body's edge, leaving room for the check mark.
        platform::PaintText(screen, textClip, r.left + kPadLeft - 3, ty, item.text.c_str(),
                           static_cast<int>(item.text.size()), font_, ink);
        if (!item.shortcut.empty()) {
            const int n = static_cast<int>(item.shortcut.size());
            const int32_t w = platform::TextWidth(font_, item.shortcut.c_str(), n);
            // Right-aligned: r.right − kPadRight + 3 − w ends the shortcut kPadRight before the
            // body's right edge.
            platform::PaintText(screen, textClip, r.right - kPadRight + 3 - w, ty, item.shortcut.c_str(), n, font_,
                               !item.enabled ? kInkOff : lit ? 0xFFFFFF : kShortcutInk);
        }
    }
}

// The returned pointer is valid only while the menu is open, because closing deletes it.
PopupMenu* OpenMenu(Point at, std::vector<MenuItem> items, MenuReceiver receiver)
{
    auto* menu = new PopupMenu(at, std::move(items), receiver);
    OpenPopup(menu);
    return menu;
}

PopupMenu* OpenMenuBelow(const Rect& anchor, std::vector<MenuItem> items, MenuReceiver receiver)
{
    // The menu is at least as wide as the anchor. If it would run off the bottom, it goes above
    // the anchor with its bottom at anchor.top, and MoveTo keeps it on the screen again.
    auto* menu = new PopupMenu({anchor.left, anchor.bottom}, std::move(items), receiver, anchor.Width());
    const int32_t height = menu->GetRect().Height();
    if (platform::Host() && anchor.bottom + height > platform::Host()->ScreenHeight())
        menu->MoveTo({anchor.left, anchor.top - height});
    OpenPopup(menu);
    return menu;
}

}  // namespace widgets
