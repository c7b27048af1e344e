/*
 * Implements a widget that owns a vector of children and deletes them with itself. It draws the
 * children in vector order after its background, but offers keys, mouse messages and hints in
 * reverse order, so the last child, drawn on top, is asked first. Notify and Command climb to the
 * parent, and Notify first unchecks the other radio buttons of a group. BringToFront raises a
 * child by moving it to the end of the vector.
 */
#include "widgets/container.h"

#include <algorithm>

#include "widgets/events.h"
#include "widgets/skin.h"
#include "widgets/toggle_button.h"

namespace widgets {

Container::Container(const Rect& rect, const char* background, Colour fill) : Widget(rect), fill_(fill)
{
    // A null name leaves background_ null, and Draw then fills the area with fill_ instead.
    if (background)
        background_ = LoadSkin(background);
}

Container::~Container()
{
    DestroyChildren();
    DeletePic(background_);
}

void Container::DestroyChildren()
{
    for (Widget* child : children_)
        delete child;
    children_.clear();
}

void Container::SetChildren(Widget** children, int count)
{
    // Replaces rather than appends: the old children are deleted first, and AddChild skips null
    // entries in the array.
    DestroyChildren();
    for (int i = 0; i < count; ++i)
        AddChild(children[i]);
    Invalidate();
}

void Container::AddChild(Widget* child)
{
    if (!child)
        return;
    child->SetParent(this);
    children_.push_back(child);
}

Widget* Container::ChildAt(Point p)
{
    // Reverse order, so that of two overlapping children the one drawn last, which is on top,
    // wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->Shown() && (*it)->AbsoluteRect().Contains(p))
            return *it;
    return nullptr;
}

void Container::BringToFront(Widget* child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    // When the widget is already on top or is not a child, nothing moves and nothing is repainted.
    if (it == children_.end() || it + 1 == children_.end())
        return;
    children_.erase(it);
    children_.push_back(child);
    child->Invalidate();
}

void ShowInFront(Widget* w, bool show)
{
    // Only a parent that is a Container is reordered; under any other parent the widget is just
    // shown.
    if (show)
        if (auto* parent = dynamic_cast<Container*>(w->Parent()))
            parent->BringToFront(w);
    w->SetShown(show);
}

void Container::DestroyChild(Widget* child)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    // The area is invalidated while the child is still alive and knows its place; the child is
    // deleted only after that.
    child->Invalidate();
    children_.erase(it);
    delete child;
}

int Container::Notify(int id, int event, int value)
{
    // The sender, found by its Id, stays checked, and every other RadioButton child whose Group
    // equals value is unchecked; the notification still goes on up afterwards.
    if (event == kEventRadio)
        for (Widget* child : children_)
            if (auto* radio = dynamic_cast<RadioButton*>(child); radio && radio->Group() == value && radio->Id() != id)
                radio->SetChecked(false);
    return parent_ ? parent_->Notify(id, event, value) : 0;
}

int Container::Command(int code, int param) { return parent_ ? parent_->Command(code, param) : 0; }

int Container::Key(int character)
{
    // The first shown child from the top that takes the key ends the search; hidden children never
    // see keys.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->Shown() && (*it)->Key(character))
            return 1;
    return 0;
}

// Mouse input goes to the children from the topmost down: the capture holder answers wherever the
// pointer is, the others only when it is over them and nobody else holds the mouse.  A press or
// release on the container's own body is taken, a move is not (the main window sets its cursor).
int Container::Offer(MouseSlot slot, bool takeOwnBody, void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Shown())
        return 0;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->Shown() && ((*it)->*slot)(window, wParam, lParam))
            return 1;
    // Reached only when no child took the message. A press over the container's own body counts as
    // handled, if MayAct allows it, so the press does not reach widgets beneath.
    return takeOwnBody && Under(lParam) && MayAct() ? 1 : 0;
}

int Container::LButtonDown(void* w, uintptr_t wp, intptr_t lp) { return Offer(&Widget::LButtonDown, true, w, wp, lp); }
int Container::LButtonUp(void* w, uintptr_t wp, intptr_t lp) { return Offer(&Widget::LButtonUp, true, w, wp, lp); }
int Container::LButtonDblClk(void* w, uintptr_t wp, intptr_t lp) { return Offer(&Widget::LButtonDblClk, true, w, wp, lp); }
int Container::RButtonDown(void* w, uintptr_t wp, intptr_t lp) { return Offer(&Widget::RButtonDown, true, w, wp, lp); }
int Container::RButtonUp(void* w, uintptr_t wp, intptr_t lp) { return Offer(&Widget::RButtonUp, true, w, wp, lp); }
// Moves pass false, so a move over the bare body stays unhandled.
int Container::MouseMove(void* w, uintptr_t wp, intptr_t lp) { return Offer(&Widget::MouseMove, false, w, wp, lp); }

void Container::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    Rect area = AbsoluteRect();
    // When the clip misses the container's area, nothing is drawn, the children included.
    if (platform::Intersect(clip, area).Empty())
        return;
    if (background_)
        DrawPic(screen, clip, area.left, area.top, background_);
    else
        FillBox(screen, clip, area, fill_);
    DrawChildren(screen, clip);
}

void Container::DrawChildren(Bitmap* screen, const Rect& clip)
{
    for (Widget* child : children_)
        if (child->Shown())
            child->Draw(screen, clip);
}

const char* Container::HintAt(Point p)
{
    if (!Shown())
        return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->Shown())
            if (const char* hint = (*it)->HintAt(p))
                return hint;
    // When no child gives a hint, the container's own hint from Widget is used.
    return Widget::HintAt(p);
}

}  // namespace widgets
