/*
 * Builds and runs the Layers tool window for the current document: a blend-mode drop button, an
 * opacity slider, a scrolling list of layer rows, and buttons for new, duplicate, merge, effects
 * and delete. There is at most one box, held in theBox, with its last place kept in lastState.
 * Sync rereads the current document into every control; it runs at creation, when the box is shown
 * and from RefreshLayerBox. The list changes layers directly through the layer commands (select,
 * show or hide, move) and posts the rest, such as rename and the row menu, through the box's
 * poster; those posted commands are handled by LayerBoxCommand. The opacity slider reports each
 * press as a start, then live values, then a commit.
 */
#include "app/layer_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/document_desk.h"
#include "app/effect_dialogs.h"
#include "app/layer_properties.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/thumbnail.h"
#include "platform/text.h"
#include "platform/window_host.h"
#include "widgets/animation.h"
#include "widgets/double_click.h"
#include "widgets/drop_button.h"
#include "widgets/events.h"
#include "widgets/image_button.h"
#include "widgets/layers.h"
#include "widgets/messages.h"
#include "widgets/popup_menu.h"
#include "widgets/scroll_bar.h"
#include "widgets/skin.h"

namespace app {
namespace {

using widgets::Point;
using widgets::Rect;

// The box's own commands between its controls and itself; negative, never reaching the dispatcher.
constexpr int kCmdOpenModes = -20;
constexpr int kCmdOpenEffects = -21;

// Id of the list's scroll bar, matched in LayerList::Notify.
constexpr int kScrollId = 1;
// Pixels the mouse must move on either axis from the press before a row press becomes a drag.
constexpr int32_t kDragSlop = 4;

constexpr Colour kInk = 0x1F2A3A;
constexpr Colour kInkHidden = 0x8A9099;
constexpr Colour kWell = 0xFBFAF6;
constexpr Colour kRowLine = 0xE2DCCF;
constexpr Colour kCurrentRow = 0xD6E4F3;
constexpr Colour kDropLine = 0xE8A33D;
constexpr Colour kSlotFrame = 0x5A6470;

// The one box; CreateLayerBox hands it back instead of making a second one.
LayerBox* theBox = nullptr;
BoxState lastState;   // the place to write when the box has gone with the desk

platform::Font* NameFont()
{
    // Made on first use and kept for the rest of the run.
    static platform::Font* font = platform::NewFont("Arial", 15, false);
    return font;
}

Point CursorAt()
{
    // Without a host the menu falls back to the point (0, 0).
    return platform::Host() ? platform::Host()->CursorPosition() : Point{};
}

intptr_t PackPoint(Point p) { return widgets::ParamFromPoint(p.x, p.y); }

std::vector<widgets::MenuItem> BlendModeItems(int current)
{
    std::vector<widgets::MenuItem> items;
    // One item per blend mode, carrying the mode as its parameter, with the layer's own mode
    // checked.
    for (int mode = 0; mode < kBlendModeCount; ++mode)
        items.push_back({kBlendModeNames[mode], kCmdBlendModeList, mode, true, mode == current});
    return items;
}

std::vector<widgets::MenuItem> EffectItems(const Layer* layer)
{
    // With no layer, all four items are disabled and unchecked; otherwise each is checked when the
    // layer's flag for that effect is set.
    const uint8_t flags = layer ? layer->props.effectFlags : 0;
    return {
        {"Drop Shadow...", kCmdDropShadowDialog, 0, layer != nullptr, (flags & kEffectDropShadow) != 0},
        {"Inner Shadow...", kCmdInnerShadowDialog, 0, layer != nullptr, (flags & kEffectInnerShadow) != 0},
        {"Outer Glow...", kCmdOuterGlowDialog, 0, layer != nullptr, (flags & kEffectOuterGlow) != 0},
        {"Inner Glow...", kCmdInnerGlowDialog, 0, layer != nullptr, (flags & kEffectInnerGlow) != 0},
    };
}

// The row's menu at the cursor: the current layer's properties, the layer commands, its eye and
// its effects.
void OpenLayerMenu(Document* doc, Point at, CommandPoster post)
{
    Layer* layer = doc->current;
    const bool visible = (layer->props.stateFlags & kLayerVisible) != 0;
    // Merge Down needs a layer below and Delete needs more than one layer (top and bottom differ);
    // Rename carries the current index, which LayerBoxCommand checks.
    std::vector<widgets::MenuItem> items = {
        {"Layer Properties...", kCmdLayerProperties},
        {"Rename...", kCmdRenameLayer, doc->currentIndex},
        {},
        {"New Layer", kCmdNewLayer},
        {"Duplicate Layer", kCmdDuplicateLayer},
        {"Merge Down", kCmdMergeDown, 0, layer->below != nullptr},
        {"Delete Layer", kCmdDeleteLayer, 0, doc->top != doc->bottom},
        {},
        {visible ? "Hide Layer" : "Show Layer", kCmdShowHideLayer},
        {},
    };
    for (widgets::MenuItem& item : EffectItems(layer))
        items.push_back(item);
    widgets::OpenMenu(at, std::move(items), post);
}

}  // namespace

// --- the opacity slider ------------------------------------------------------------------------

OpacitySlider::OpacitySlider(const Rect& rect, CommandPoster post)
    : Widget(rect), Slider(rect, false, "Opacity", 0, 255, 255), post_(post)
{
    SetHint("Opacity of the layer");
}

void OpacitySlider::Show(int value)
{
    // While the slider is pressed, the document's value is not pushed back into it, so a refresh
    // during the drag does not make the thumb jump.
    if (!pressing_)
        SetValue(value);
}

void OpacitySlider::Send(int subCode)
{
    if (post_)
        post_(kCmdOpacitySlider, (static_cast<intptr_t>(subCode) << 16) | (Value() & 0xFFFF));
}

int OpacitySlider::LButtonDown(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Slider::LButtonDown(window, wParam, lParam))
        return 0;
    // The slider takes the capture only for a press on its working parts; without the capture, the
    // press was on the label.
    if (!HoldsCapture())
        return 1;   // the label: nothing to change
    // The layer's opacity now is the start; a value the press itself reached (an arrow, a place on
    // the groove) goes out with the release.
    pressing_ = true;
    dragged_ = false;
    // The start goes out before any value changes, so the receiver can note the opacity the press
    // began from.
    Send(kOpacityRememberStart);
    return 1;
}

int OpacitySlider::MouseMove(void* window, uintptr_t wParam, intptr_t lParam)
{
    const int before = Value();
    const int taken = Slider::MouseMove(window, wParam, lParam);
    // Live values go out only while pressed, and only when the value really changed.
    if (pressing_ && Value() != before) {
        dragged_ = true;
        Send(kOpacityLive);
    }
    return taken;
}

int OpacitySlider::LButtonUp(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Slider::LButtonUp(window, wParam, lParam))
        return 0;
    if (pressing_) {
        pressing_ = false;
        // A release after movement commits the drag; one without movement commits a single click,
        // such as an arrow step or a jump on the groove, whose value never went out live.
        Send(dragged_ ? kOpacityCommitDrag : kOpacityCommitClick);
    }
    return 1;
}

// --- the list of rows --------------------------------------------------------------------------

LayerList::LayerList(const Rect& rect, LayerBox* box) : Widget(rect), Container(rect), box_(box)
{
    // The scroll bar sits at the right, inside the list's 1-pixel border and kScrollBarWidth wide;
    // its real range is set later by ScrollTo.
    auto* scroll = new widgets::ScrollBar({rect.Width() - kScrollBarWidth - 1, 1, rect.Width() - 1, rect.Height() - 1},
                                          0, 1, 0);
    scroll->SetId(kScrollId);
    scroll->SetHint("Scroll the layers");
    scroll_ = scroll;
    AddChild(scroll);
    eye_ = widgets::LoadSkin("res\\layer\\eye.img");
    badge_ = widgets::LoadSkin("res\\layer\\effect.img");
    current_ = widgets::LoadSkin("res\\layer\\inlayer.img");
}

LayerList::~LayerList()
{
    DeletePic(eye_);
    DeletePic(badge_);
    DeletePic(current_);
}

Rect LayerList::Rows()
{
    const Rect a = AbsoluteRect();
    const bool scrolled = scroll_->Shown();
    // Rows lie inside the border and give up the scroll bar's width only while the bar is shown.
    return {a.left + 1, a.top + 1, a.right - 1 - (scrolled ? kScrollBarWidth : 0), a.bottom - 1};
}

LayerListView LayerList::View()
{
    LayerListView v;
    Document* doc = CurrentDocument();
    if (doc) {
        v.count = doc->layerCount;
        v.rowHeight = LayerRowHeight(doc->slotHeight);
    }
    v.height = GetRect().Height() - 2;
    // The height leaves out the top and bottom border pixels; the count and row height stay at the
    // view's defaults when there is no document.
    return ScrolledTo(v, first_);
}

void LayerList::ScrollTo(int first)
{
    const LayerListView v = ScrolledTo(View(), first);
    const bool needed = MaxFirstRow(v) > 0;
    // A redraw is needed when the first row changes, or when the scroll bar appears or goes, since
    // that changes the rows' width.
    if (v.first != first_ || needed != scroll_->Shown())
        Invalidate();
    first_ = v.first;
    // scroll_ is held as a plain widget, so the cast recovers the scroll bar made in the
    // constructor.
    auto* scroll = dynamic_cast<widgets::ScrollBar*>(scroll_);
    scroll->SetShown(needed);
    scroll->SetRange(MaxFirstRow(v), FullRows(v));
    scroll->SetValue(first_);   // it tells us back the same value
}

void LayerList::ShowCurrent()
{
    Document* doc = CurrentDocument();
    if (doc != shownDoc_) {
        // Switching documents restarts the list from the top before scrolling to the current row.
        shownDoc_ = doc;
        first_ = 0;
    }
    ScrollTo(doc ? Showing(View(), doc->currentIndex).first : 0);
}

Rect LayerList::RowRect(int index)
{
    const LayerListView v = View();
    const Rect rows = Rows();
    const int32_t top = rows.top + RowTop(v, index);
    // A row scrolled partly out of the area is cut to it, so its rectangle can be shorter than the
    // row height, or empty.
    return platform::Intersect(rows, {rows.left, top, rows.right, top + v.rowHeight});
}

int LayerList::RowUnder(Point p)
{
    const Rect rows = Rows();
    if (!rows.Contains(p))
        return -1;
    // Rows are found by y relative to the top of the rows area; -1 means the point is outside that
    // area.
    return RowAt(View(), p.y - rows.top);
}

Rect LayerList::EyeRect(int index)
{
    const Rect r = RowRect(index);
    return {r.left, r.top, r.left + kEyeColumnWidth, r.bottom};
}

int LayerList::Notify(int id, int event, int value)
{
    if (id == kScrollId && event == widgets::kEventChanged) {
        // The scroll bar's changes set the first row directly; ScrollTo's SetValue comes back
        // through here with the same value.
        first_ = value;
        Invalidate();
        return 1;
    }
    return Container::Notify(id, event, value);
}

int LayerList::LButtonDown(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (!Shown())
        return 0;
    if (scroll_->Shown() && scroll_->LButtonDown(window, wParam, lParam))
        return 1;
    const Point p = widgets::PointFromParam(lParam);
    Document* doc = CurrentDocument();
    const int row = RowUnder(p);
    if (!doc || row < 0)
        return Under(lParam) && MayAct() ? 1 : 0;
    // The capture is taken before the press is sorted out; the eye and double-click cases give it
    // back at once because they need no drag.
    if (!MayAct() || !AcquireCapture())
        return 0;
    if (EyeRect(row).Contains(p)) {
        ReleaseCapture();
        ToggleVisibilityCommand(doc, row);
        return 1;
    }
    if (widgets::DoubleClick(this, p)) {
        ReleaseCapture();
        if (box_->Poster())
            box_->Poster()(kCmdRenameLayer, row);
        return 1;
    }
    // A press selects its row at once; a drag that follows moves that row.
    if (row != doc->currentIndex)
        SelectLayerCommand(doc, row);
    pressed_ = row;
    pressPoint_ = p;
    dragging_ = false;
    gap_ = -1;
    return 1;
}

int LayerList::MouseMove(void* window, uintptr_t wParam, intptr_t lParam)
{
    if (pressed_ >= 0 && HoldsCapture()) {
        const Point p = widgets::PointFromParam(lParam);
        if (!dragging_ && (std::abs(p.x - pressPoint_.x) > kDragSlop || std::abs(p.y - pressPoint_.y) > kDragSlop))
            dragging_ = true;
        if (dragging_)
            DragTo(p.y);
        return 1;
    }
    if (scroll_->Shown() && scroll_->MouseMove(window, wParam, lParam))
        return 1;
    return Shown() && MayAct() && Under(lParam) ? 1 : 0;
}

void LayerList::DragTo(int32_t y)
{
    // dragY_ keeps the last mouse y so that Tick can repeat the scroll while the mouse stands
    // still past an end.
    dragY_ = y;
    const Rect rows = Rows();
    // past the ends of the list, the list scrolls a row at a time, and goes on while held there
    const bool past = y < rows.top || y >= rows.bottom;
    if (y < rows.top)
        ScrollTo(first_ - 1);
    else if (y >= rows.bottom)
        ScrollTo(first_ + 1);
    if (past)
        widgets::StartAnimation(this);
    else
        widgets::StopAnimation(this);
    // The drop gap is worked out after scrolling, since the same y may now fall on other rows, and
    // is redrawn only when it changes.
    const int gap = DropGap(View(), y - rows.top);
    if (gap != gap_) {
        gap_ = gap;
        Invalidate();
    }
}

void LayerList::Tick(int id)
{
    if (id != static_cast<int>(widgets::kAnimationTimer))
        return;
    // Each animation tick repeats the last drag position; once the drag has ended, the animation
    // stops itself.
    if (dragging_ && pressed_ >= 0 && HoldsCapture())
        DragTo(dragY_);
    else
        widgets::StopAnimation(this);
}

int LayerList::LButtonUp(void* window, uintptr_t wParam, intptr_t lParam)
{
    widgets::StopAnimation(this);
    if (pressed_ >= 0 && HoldsCapture()) {
        ReleaseCapture();
        // The press state is copied and reset before the move runs, so the list leaves its drag
        // state whatever the move command then does.
        const int from = pressed_;
        const bool dropped = dragging_;
        const int gap = gap_;
        pressed_ = -1;
        dragging_ = false;
        gap_ = -1;
        Invalidate();
        Document* doc = CurrentDocument();
        LayerMove move;
        // Only a real drag moves a layer; MoveForGap turns the gap into a from, to and side, and
        // no move is made when it returns false.
        if (dropped && doc && MoveForGap(from, gap, doc->layerCount, &move))
            MoveLayerCommand(doc, move.from, move.to, move.after);
        return 1;
    }
    return Container::LButtonUp(window, wParam, lParam);
}

int LayerList::RButtonDown(void*, uintptr_t, intptr_t lParam)
{
    const Point p = widgets::PointFromParam(lParam);
    Document* doc = CurrentDocument();
    const int row = RowUnder(p);
    if (!doc || row < 0 || !MayAct())
        return Shown() && Under(lParam) ? 1 : 0;
    // A right press selects its row first, so the posted menu works on that layer; the packed
    // point tells the menu where to open.
    if (row != doc->currentIndex)
        SelectLayerCommand(doc, row);
    if (box_->Poster())
        box_->Poster()(kCmdLayerContextMenu, PackPoint(p));
    return 1;
}

const char* LayerList::HintAt(Point p)
{
    if (!Shown() || !AbsoluteRect().Contains(p))
        return nullptr;
    // The scroll bar's own hint wins when it has one.
    if (const char* hint = scroll_->HintAt(p))
        return hint;
    const int row = RowUnder(p);
    if (row < 0)
        return nullptr;
    return EyeRect(row).Contains(p) ? "Show or hide the layer"
                                     : "Double-click to rename, drag to move";
}

void LayerList::DrawRow(Bitmap* screen, const Rect& clip, Document* doc, int index)
{
    Layer* layer = LayerAt(doc, index);
    const Rect r = RowRect(index);
    if (!layer || r.Empty())
        return;
    const Rect c = platform::Intersect(clip, r);
    const bool current = index == doc->currentIndex;
    if (current) {
        // The current row's skin is tiled from the row's top over at least one skin height and
        // clipped to the row.
        if (current_)
            widgets::TilePic(screen, c, {r.left, r.top, r.right, r.top + std::max(r.Height(), current_->height)},
                             current_);
        else
            widgets::FillBox(screen, c, r, kCurrentRow);
    }
    // A 1-pixel line marks the bottom of each row.
    widgets::FillBox(screen, c, {r.left, r.bottom - 1, r.right, r.bottom}, kRowLine);
    const bool visible = (layer->props.stateFlags & kLayerVisible) != 0;
    const Rect eye = EyeRect(index);
    if (visible && eye_) {
        widgets::DrawPic(screen, c, eye.left + (eye.Width() - eye_->width) / 2,
                         eye.top + (eye.Height() - eye_->height) / 2, eye_);
    } else if (!visible) {
        // an empty socket where the eye would be
        const int32_t cx = (eye.left + eye.right) / 2, cy = (eye.top + eye.bottom) / 2;
        // A hidden layer gets a faint 14 by 10 shade centred in the eye column.
        widgets::ShadeBox(screen, c, {cx - 7, cy - 5, cx + 7, cy + 5}, 0x000000, 18);
    }
    // the thumbnail, framed, in a slot of the document's slot size
    const int32_t slotW = std::max<int32_t>(doc->slotWidth, 1), slotH = std::max<int32_t>(doc->slotHeight, 1);
    const int32_t sx = r.left + kEyeColumnWidth + 2;
    const int32_t sy = RowRect(index).top + (LayerRowHeight(doc->slotHeight) - slotH) / 2;
    const Rect slot{sx, sy, sx + slotW, sy + slotH};
    widgets::FillBox(screen, c, {slot.left - 1, slot.top - 1, slot.right + 1, slot.bottom + 1}, kSlotFrame);
    widgets::FillBox(screen, c, slot, 0xFFFFFF);
    // The thumbnail is centred in the slot and clipped to it, so one larger than the slot shows
    // its middle.
    if (layer->thumbnail)
        widgets::DrawPic(screen, platform::Intersect(c, slot), slot.left + (slotW - layer->thumbnail->width) / 2,
                         slot.top + (slotH - layer->thumbnail->height) / 2, layer->thumbnail);
    // the name, and the effects mark at the right
    int32_t nameRight = r.right - 4;
    // The badge shows when any of the four effect flags is set, and it narrows the space left for
    // the name.
    if ((layer->props.effectFlags & (kEffectDropShadow | kEffectInnerShadow | kEffectOuterGlow | kEffectInnerGlow)) &&
        badge_) {
        nameRight = r.right - badge_->width - 6;
        widgets::DrawPic(screen, c, nameRight + 2, r.top + (r.Height() - badge_->height) / 2, badge_);
    }
    if (platform::Font* font = NameFont()) {
        const int32_t nx = slot.right + 8;
        const int n = static_cast<int>(std::strlen(layer->props.name));
        // The name is clipped between the slot and the badge or right margin, and drawn grey when
        // the layer is hidden.
        platform::PaintText(screen, platform::Intersect(c, {nx, r.top, nameRight, r.bottom}), nx,
                           r.top + (r.Height() - platform::TextHeight(font)) / 2 - 1, layer->props.name, n, font,
                           visible ? kInk : kInkHidden);
    }
    // The row being dragged is tinted so the layer being moved stays marked.
    if (dragging_ && index == pressed_)
        widgets::ShadeBox(screen, c, r, 0x2F6FB2, 50);
}

void LayerList::Draw(Bitmap* screen, const Rect& clip)
{
    if (!Shown())
        return;
    const Rect a = AbsoluteRect();
    const Rect c = platform::Intersect(clip, a);
    if (c.Empty())
        return;
    widgets::FillBox(screen, c, a, 0x8C95A3);
    const Rect rows = Rows();
    widgets::FillBox(screen, c, {a.left + 1, a.top + 1, a.right - 1, a.bottom - 1}, kWell);
    widgets::ShadeBox(screen, c, {a.left + 1, a.top + 1, a.right - 1, a.top + 3}, 0x000000, 28);
    if (Document* doc = CurrentDocument()) {
        const LayerListView v = View();
        // Rows are drawn from the first shown one until a row's top passes the list's height or
        // the layers run out.
        for (int i = v.first; i < v.count && RowTop(v, i) < v.height; ++i)
            DrawRow(screen, platform::Intersect(c, rows), doc, i);
        if (dragging_ && gap_ >= 0) {
            // The drop line is 3 pixels tall, centred on the top of the row at the gap.
            const int32_t y = rows.top + RowTop(v, gap_);
            widgets::FillBox(screen, platform::Intersect(c, rows), {rows.left + 2, y - 1, rows.right - 2, y + 2},
                             kDropLine);
        }
    }
    // The children (the scroll bar) are drawn last, over the rows.
    DrawChildren(screen, clip);
}

// --- the box -----------------------------------------------------------------------------------

LayerBox::LayerBox(const BoxState& state, CommandPoster post)
    : Widget({state.origin.x, state.origin.y, state.origin.x + kLayerBoxWidth, state.origin.y + kLayerBoxHeight}),
      ToolWindow({state.origin.x, state.origin.y, state.origin.x + kLayerBoxWidth, state.origin.y + kLayerBoxHeight},
                 "Layers"),
      post_(post)
{
    // the box's body is its skin, drawn under the controls
    background_ = widgets::LoadSkin("laybox.img");
    // The drop button and the effects button send only the box's own negative commands, which
    // Command turns into menus.
    mode_ = new widgets::DropButton(kModeButtonRect, "Normal", kCmdOpenModes, "Blend mode of the layer");
    AddChild(mode_);
    opacity_ = new OpacitySlider(kOpacityRect, post);
    AddChild(opacity_);
    list_ = new LayerList(kLayerListRect, this);
    AddChild(list_);
    AddChild(new widgets::ImageButton(kNewLayerButton, "res\\layer\\add.img", "res\\layer\\addd.img", nullptr, nullptr,
                                      kCmdNewLayer, "New layer"));
    AddChild(new widgets::ImageButton(kDuplicateButton, "res\\layer\\dup.img", "res\\layer\\dupd.img", nullptr,
                                      nullptr, kCmdDuplicateLayer, "Duplicate the layer"));
    merge_ = new widgets::ImageButton(kMergeButton, "res\\layer\\merge.img", "res\\layer\\merged.img",
                                      "res\\layer\\mergex.img", nullptr, kCmdMergeDown,
                                      "Merge the layer into the one below");
    AddChild(merge_);
    effects_ = new widgets::ImageButton(kEffectsButton, "res\\layer\\eftbtn.img", "res\\layer\\eftbtnd.img",
                                        "res\\layer\\eftbtnx.img", nullptr, kCmdOpenEffects, "Layer effects: shadows and glows");
    AddChild(effects_);
    delete_ = new widgets::ImageButton(kDeleteButton, "res\\layer\\trash.img", "res\\layer\\trashd.img",
                                       "res\\layer\\trashx.img", nullptr, kCmdDeleteLayer, "Delete the layer");
    AddChild(delete_);
    // The box is made even when closed; the saved state decides only whether it shows.
    SetShown(state.open != 0);
    Sync();
}

LayerBox::~LayerBox() = default;

BoxState LayerBox::CurrentState()
{
    BoxState s;
    s.origin = {rect_.left, rect_.top};
    s.open = Shown() ? 1 : 0;
    return s;
}

void LayerBox::Closed()
{
    // Closing writes the place at once, so it is kept even if the box is never released.
    lastState = CurrentState();
    SaveBoxPlace(kLayerBoxPlace, lastState);
}

void LayerBox::Sync()
{
    Document* doc = CurrentDocument();
    Layer* layer = doc ? doc->current : nullptr;
    // MakeLayerThumbnail runs for every layer of the document on each Sync.
    if (doc)
        for (Layer* l = doc->top; l; l = l->below)
            MakeLayerThumbnail(doc, l);
    // Without a layer the slider shows full opacity and the layer controls are disabled.
    opacity_->Show(layer ? layer->props.opacity : 255);
    opacity_->SetEnabled(layer != nullptr);
    auto* mode = dynamic_cast<widgets::DropButton*>(mode_);
    // A blend mode beyond the table shows the first name instead of reading past the table.
    const int blend = layer && layer->props.blendMode < kBlendModeCount ? layer->props.blendMode : 0;
    mode->SetText(kBlendModeNames[blend]);
    mode->SetEnabled(layer != nullptr);
    merge_->SetEnabled(layer && layer->below);
    // Delete stays enabled only while the document has more than one layer.
    delete_->SetEnabled(doc && doc->top != doc->bottom);
    effects_->SetEnabled(layer != nullptr);
    // The list then scrolls so the current layer's row is in view.
    list_->ShowCurrent();
    Invalidate();
}

int LayerBox::Command(int code, int param)
{
    Document* doc = CurrentDocument();
    switch (code) {
    case kCmdOpenModes:
        if (doc)
            widgets::OpenMenuBelow(mode_->AbsoluteRect(), BlendModeItems(doc->current->props.blendMode), post_);
        return 1;
    case kCmdOpenEffects:
        if (doc) {
            const Rect b = effects_->AbsoluteRect();
            widgets::OpenMenuBelow(b, EffectItems(doc->current), post_);
        }
        return 1;
    }
    return ToolWindow::Command(code, param);
}

// --- the box in the workspace ------------------------------------------------------------------

LayerBox* CreateLayerBox(widgets::Container* desk, int32_t screenWidth, int32_t screenHeight, CommandPoster post)
{
    // Only one box is made; a second call, or a call without a desk, returns whatever exists,
    // which may be null.
    if (theBox || !desk)
        return theBox;
    // The layer box's own default would put it on the picture tool box, which shares it: the first
    // start opens it at the right edge of the screen instead, below the picture tool box.
    BoxPlace place = kLayerBoxPlace;
    // The first-start default is 10 pixels in from the right edge and 112 from the top; the max
    // keeps it at 0 on a screen narrower than the box.
    place.origin = {std::max(0, screenWidth - kLayerBoxWidth - 10), 112};
    lastState = RestoreBoxPlace(place, screenWidth, screenHeight);
    theBox = new LayerBox(lastState, post);
    desk->AddChild(theBox);
    return theBox;
}

LayerBox* TheLayerBox() { return theBox; }

void ReleaseLayerBox()
{
    if (!theBox)
        return;
    // The place is saved and the pointer dropped; the box itself is not deleted here, since it
    // goes with the desk.
    lastState = theBox->CurrentState();
    SaveBoxPlace(kLayerBoxPlace, lastState);
    theBox = nullptr;
}

void ToggleLayerBox()
{
    if (!theBox)
        return;
    const bool show = !theBox->Shown();
    // Showing the box also brings it to the front and syncs it with the current document.
    widgets::ShowInFront(theBox, show);
    if (show)
        theBox->Sync();
}

void RefreshLayerBox(Document*)
{
    if (theBox)
        theBox->Sync();
}

int LayerBoxCommand(int command, intptr_t parameter)
{
    Document* doc = CurrentDocument();
    switch (command) {
    case kCmdRenameLayer:
        if (doc)
            RenameLayerCommand(doc, parameter >= 0 && parameter < doc->layerCount ? static_cast<int32_t>(parameter)
                                                                                 : doc->currentIndex);
        return 1;
    case kCmdLayerProperties:
        if (doc)
            OpenLayerProperties(doc);
        return 1;
    case kCmdShowHideLayer:
        if (doc)
            ToggleVisibilityCommand(doc, doc->currentIndex);
        return 1;
    case kCmdLayerContextMenu:
        if (doc && theBox) {
            // A zero parameter means no point was packed, so the menu opens at the cursor.
            const Point at = parameter ? widgets::PointFromParam(parameter) : CursorAt();
            OpenLayerMenu(doc, at, theBox->Poster());
        }
        return 1;
    case kCmdDropShadowDialog:
    case kCmdInnerShadowDialog:
    case kCmdOuterGlowDialog:
    case kCmdInnerGlowDialog:
        // The four dialog commands share one opener, which picks the effect from the command.
        if (doc)
            OpenEffectDialog(doc, command);
        return 1;
    }
    // Anything else goes on to the general layer commands.
    return LayerCommand(command, parameter);
}

}  // namespace app
