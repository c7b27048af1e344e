/*
 * ToolWindow is a Container that draws a skinned title bar above its children and handles the
 * bar's two buttons, dragging and folding. The constructor loads three bar bitmaps and adds close
 * and minimise ImageButtons, whose negative commands come back through Command; every other
 * command passes to Container. A left press on the bar takes the mouse capture and records the
 * grab offset, MouseMove moves the window while that capture is held, and LButtonUp ends the drag.
 * SetMinimised shrinks rect_ to the bar's height and hides every child except the two buttons,
 * keeping fullHeight_ for unfolding. Draw paints the body and frame, then the bar, then a title
 * cut to fit, then the children.
 */
#include "widgets/tool_window.h"

#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/messages.h"
#include "widgets/skin.h"

namespace widgets {
namespace {

// Commands of the title bar's own buttons; negative so that they never meet a program command.
constexpr int kCmdCloseWindow = -2;
constexpr int kCmdMinimiseWindow = -3;
// Where the title begins in its bar, and the space it keeps from the bar's buttons.
constexpr int32_t kTitleLeft = 6, kTitleGap = 2;

}  // namespace

ToolWindow::ToolWindow(const Rect& rect, const char* title)
    : Widget(rect), Container(rect), title_(title ? title : ""), font_(platform::NewFont("Arial", 14, true)),
      fullHeight_(rect.Height())
{
    const char* names[3] = {"barleft.img", "barmid.img", "barrite.img"};
    for (int i = 0; i < 3; ++i)
        bar_[i] = LoadSkin(names[i]);
    // Both buttons are 16 by 16 pixels at rows 2 to 18, counted from the right edge. For a width
    // of 200, close spans x 181 to 197 and minimise spans x 163 to 179. Resize repeats these
    // formulas, so change both places together.
    int32_t w = rect.Width();
    closeButton_ = new ImageButton({w - 19, 2, w - 3, 18}, "close.img", "closef.img", nullptr, nullptr, kCmdCloseWindow,
                                   "Close");
    minButton_ = new ImageButton({w - 37, 2, w - 21, 18}, "min.img", "minf.img", nullptr, nullptr, kCmdMinimiseWindow,
                                 "Fold to the title bar, or unfold");
    // The buttons are ordinary children, so TitleRoom finds them and SetMinimised must skip them
    // by pointer.
    AddChild(minButton_);
    AddChild(closeButton_);
}

ToolWindow::~ToolWindow()
{
    for (Bitmap* b : bar_)
        DeletePic(b);
    platform::DeleteFont(font_);
}

// The top kTitleBarHeight rows of the window, in main-window coordinates, the same space as the
// press point tested against it in LButtonDown.
Rect ToolWindow::TitleBar()
{
    Rect a = AbsoluteRect();
    return {a.left, a.top, a.right, a.top + kTitleBarHeight};
}

// Returns 1 for the bar's own two commands. Any other code is left to Container.
int ToolWindow::Command(int code, int param)
{
    if (code == kCmdCloseWindow) {
        CloseRequested();
        return 1;
    }
    if (code == kCmdMinimiseWindow) {
        SetMinimised(!minimised_);
        return 1;
    }
    return Container::Command(code, param);
}

void ToolWindow::SetMinimised(bool minimised)
{
    // Setting the state the window already has does nothing, so fullHeight_ is not overwritten by
    // a second fold.
    if (minimised == minimised_)
        return;
    // Repainting before and after the change covers both areas. Folding shrinks the window, and
    // the first call clears the body it leaves. Unfolding grows it, and the second call paints the
    // body it regains.
    Invalidate();
    // the height to come back to is the one the window has when it folds (it may have been resized)
    if (minimised)
        fullHeight_ = rect_.Height();
    minimised_ = minimised;
    // With top 50 and fullHeight_ 300, folding puts bottom at 70 and unfolding puts it at 350.
    rect_.bottom = rect_.top + (minimised ? kTitleBarHeight : fullHeight_);
    for (Widget* child : children_)
        if (child != closeButton_ && child != minButton_)
            child->SetShown(!minimised);
    Invalidate();
}

void ToolWindow::Close()
{
    // Capture is released first, so a drag in progress cannot leave the mouse owned by a hidden
    // window. Then the window hides, the Closed hook runs, and only after that is the parent told
    // with kEventClosed.
    ReleaseCapture();
    SetShown(false);
    Closed();
    if (parent_)
        parent_->Notify(Id(), kEventClosed, 0);
}

// The default closes at once. An override can ask the owner first and call Close later.
void ToolWindow::CloseRequested() { Close(); }

void ToolWindow::SetTitle(const char* title)
{
    title_ = title ? title : "";
    Invalidate();
}

int32_t ToolWindow::TitleWidth() const
{
    // Without a font the width is 0.
    return font_ ? platform::TextWidth(font_, title_.c_str(), static_cast<int>(title_.size())) : 0;
}

// Any child whose top lies above kTitleBarHeight counts as a bar button, and the leftmost such
// left edge bounds the title. With width 200, minimise starts at 163, so the room is 163 - 2 - 6 =
// 155. Child rects here are window-relative.
int32_t ToolWindow::TitleRoom() const
{
    // the bar's buttons are the children that lie in it; the body's begin below it
    int32_t right = rect_.Width();
    for (Widget* child : children_) {
        const Rect r = child->GetRect();
        if (r.top < kTitleBarHeight && r.left < right)
            right = r.left;
    }
    return right - kTitleGap - kTitleLeft;
}

void ToolWindow::MoveTo(Point p)
{
    // The old and the new place are both repainted.
    Invalidate();
    rect_ = rect_.Offset(p.x - rect_.left, p.y - rect_.top);
    Invalidate();
}

void ToolWindow::Resize(int32_t width, int32_t height)
{
    Invalidate();
    rect_.right = rect_.left + width;
    // fullHeight_ takes the new height even while folded, so unfolding uses it. A folded window
    // keeps the bar's height until then.
    fullHeight_ = height;
    if (!minimised_)
        rect_.bottom = rect_.top + height;
    closeButton_->SetRect({width - 19, 2, width - 3, 18});
    minButton_->SetRect({width - 37, 2, width - 21, 18});
    Invalidate();
}

int ToolWindow::LButtonDown(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Shown())
        return 0;
    Point p = PointFromParam(lParam);
    // the title bar's buttons come first, then the bar itself, then the body
    if (closeButton_->LButtonDown(window, wParam, lParam) || minButton_->LButtonDown(window, wParam, lParam))
        return 1;
    // MayAct refuses while another control holds the capture. grab_ is the press point's offset
    // from the window's top-left: with the window at (100,40) and a press at (130,45), grab_ is
    // (30,5).
    if (movable_ && TitleBar().Contains(p) && MayAct()) {
        if (!AcquireCapture())
            return 0;
        dragging_ = true;
        Rect a = AbsoluteRect();
        grab_ = {p.x - a.left, p.y - a.top};
        return 1;
    }
    return Container::LButtonDown(window, wParam, lParam);
}

int ToolWindow::MouseMove(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (dragging_ && HoldsCapture()) {
        Point p = PointFromParam(lParam);
        Rect a = AbsoluteRect();
        // The shift is measured in main-window coordinates and applied to the parent-relative
        // rect_. With grab_.x 30, a.left 100 and the mouse at 150, the window moves right by 20.
        MoveTo({rect_.left + (p.x - grab_.x - a.left), rect_.top + (p.y - grab_.y - a.top)});
        return 1;
    }
    return Container::MouseMove(window, wParam, lParam);
}

int ToolWindow::LButtonUp(void* window, uintptr_t wParam, intptr_t lParam)
{
    // Only the drag's own capture ends here; other releases go to the children.
    if (dragging_ && HoldsCapture()) {
        dragging_ = false;
        ReleaseCapture();
        return 1;
    }
    return Container::LButtonUp(window, wParam, lParam);
}

void ToolWindow::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    Rect a = AbsoluteRect();
    // Nothing is drawn when the clip misses the window entirely.
    if (platform::Intersect(clip, a).Empty())
        return;
    Rect body{a.left, a.top + kTitleBarHeight, a.right, a.bottom};
    if (!minimised_) {
        FillBox(screen, clip, body, fill_);
        // a window with a skin of its own shows it under its controls
        if (background_)
            DrawPic(screen, platform::Intersect(clip, body), body.left, body.top, background_);
        // a thin frame keeps light panels apart from a light wallpaper
        FillBox(screen, clip, {body.left, body.bottom - 1, body.right, body.bottom}, 0x5A6470);
        // Only the bottom, left and right edges get a line; the bar covers the top.
        FillBox(screen, clip, {body.left, body.top, body.left + 1, body.bottom}, 0x5A6470);
        FillBox(screen, clip, {body.right - 1, body.top, body.right, body.bottom}, 0x5A6470);
    }
    Rect bar = TitleBar();
    // A missing end piece counts as width 0. The middle piece is tiled between the ends, and
    // without it the whole bar is a plain fill.
    int32_t leftWidth = bar_[0] ? bar_[0]->width : 0, rightWidth = bar_[2] ? bar_[2]->width : 0;
    if (bar_[1])
        TilePic(screen, clip, {bar.left + leftWidth, bar.top, bar.right - rightWidth, bar.bottom}, bar_[1]);
    else
        FillBox(screen, clip, bar, 0x34404E);
    DrawPic(screen, clip, bar.left, bar.top, bar_[0]);
    DrawPic(screen, clip, bar.right - rightWidth, bar.top, bar_[2]);
    if (font_) {
        // the title runs up to the bar's first button; a longer one ends in "..." where it is cut
        const int32_t room = TitleRoom();
        std::string shown = title_;
        // The title is shortened one character at a time until the remaining prefix plus "..."
        // fits the room. Trailing spaces are then dropped, so "Layer one" becomes "Layer..."
        // rather than "Layer ...". If nothing fits, only "..." shows.
        if (TitleWidth() > room) {
            const int32_t dots = platform::TextWidth(font_, "...", 3);
            size_t n = title_.size();
            while (n > 0 && platform::TextWidth(font_, title_.c_str(), static_cast<int>(n)) + dots > room)
                --n;
            while (n > 0 && title_[n - 1] == ' ')
                --n;
            shown = title_.substr(0, n) + "...";
        }
        // Text is clipped at kTitleLeft + room, so it never paints under the buttons.
        platform::PaintText(screen, platform::Intersect(clip, {bar.left, bar.top, bar.left + kTitleLeft + room, bar.bottom}),
                           bar.left + kTitleLeft, bar.top + 3, shown.c_str(), static_cast<int>(shown.size()), font_,
                           0xF4F6F8);
    }
    // Children are drawn last, so the buttons and body controls lie over the bar and the fill.
    DrawChildren(screen, clip);
}

}  // namespace widgets
