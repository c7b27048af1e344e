/*
 * Keeps the workspace's tool boxes in a table indexed by BoxKind, each built at its restored place
 * and added to the desk, which owns them. Two lists record boxes hidden for a while, by Tab or by
 * a stroke passing over them, so each reason brings back only its own boxes without undoing the
 * other. The engine's canvas hooks are chained so the handler held before runs first; ours then
 * opens option panels, selects brushes or asks for a Sync through the callback given at install.
 */
#include "app/tool_boxes.h"

#include <algorithm>
#include <vector>

#include "app/box_commands.h"
#include "app/brush_box.h"
#include "app/colour_box.h"
#include "app/edit_tools_box.h"
#include "app/option_box.h"
#include "app/picture_box.h"
#include "app/text_tool.h"
#include "app/tool_box.h"
#include "paint/canvas_hooks.h"
#include "paint/tool_state.h"
#include "widgets/tool_window.h"

namespace app {
namespace {

widgets::Container* desk = nullptr;
// Indexed by BoxKind; an entry stays null for a box that was not made (the brush box without
// presets) and after release.
ToolBox* boxes[static_cast<int>(BoxKind::Count)] = {};
// Boxes hidden for a while, and why: by Tab, or while a stroke passed over them.
std::vector<widgets::Widget*> hiddenByTab, hiddenByBrush;

// Every tool window of the desk: ours and any other box laid on it (the layer box).
std::vector<widgets::Widget*> DeskBoxes()
{
    std::vector<widgets::Widget*> all;
    if (desk)
        for (widgets::Widget* child : desk->Children())
            if (dynamic_cast<widgets::ToolWindow*>(child))   // the menu bar stays
                all.push_back(child);
    return all;
}

bool Contains(const std::vector<widgets::Widget*>& list, widgets::Widget* w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

// Shows the boxes of the list again, except those still hidden for the other reason.
void BringBack(std::vector<widgets::Widget*>* list, const std::vector<widgets::Widget*>& other)
{
    // A box hidden for both reasons stays hidden; this list is emptied either way, since the other
    // list still holds it.
    for (widgets::Widget* w : *list)
        if (!Contains(other, w))
            w->SetShown(true);
    list->clear();
}

BoxKind KindOfCommand(int command)
{
    switch (command) {
    case kCmdPictureBox: return BoxKind::Picture;
    case kCmdBrushBox: return BoxKind::Brush;
    case kCmdEditToolsBox: return BoxKind::EditTools;
    case kCmdOptionBox: return BoxKind::OptionTools;
    case kCmdColourBox: return BoxKind::Colour;
    }
    // Count marks a command that is not one of the five box commands.
    return BoxKind::Count;
}

void Adopt(BoxKind kind, ToolBox* box)
{
    boxes[static_cast<int>(kind)] = box;
    desk->AddChild(box);
}

}  // namespace

void CreateToolBoxes(widgets::Container* d, int32_t sw, int32_t sh, const BoxSources& sources)
{
    desk = d;
    hiddenByTab.clear();
    hiddenByBrush.clear();
    // later boxes lie over earlier ones where their default places meet
    Adopt(BoxKind::Picture, new PictureBox(RestoreBoxPlace(kPictureBoxPlace, sw, sh), sources.recent));
    // Without presets there is no brush box: its slot stays null and its commands find nothing.
    if (sources.presets)
        Adopt(BoxKind::Brush, new BrushBox(RestoreBoxPlace(kBrushBoxPlace, sw, sh), sources.presets));
    Adopt(BoxKind::EditTools, new EditToolsBox(RestoreBoxPlace(kEditToolsPlace, sw, sh)));
    Adopt(BoxKind::OptionTools, new OptionBox(RestoreBoxPlace(kOptionToolsPlace, sw, sh)));
    Adopt(BoxKind::Colour, new ColourBox(RestoreBoxPlace(kColourBoxPlace, sw, sh)));
    SyncToolBoxes();
}

void ReleaseToolBoxes()
{
    // Boxes hidden by a stroke or by Tab are shown first, so CurrentState saves them as open
    // rather than closed.
    BringBack(&hiddenByBrush, {});
    BringBack(&hiddenByTab, {});
    // Each slot is only cleared, since the desk, not this table, destroys the boxes.
    for (ToolBox*& box : boxes) {
        if (box)
            SaveBoxPlace(box->Place(), box->CurrentState());
        box = nullptr;
    }
    desk = nullptr;
}

ToolBox* FindBox(BoxKind kind) { return kind == BoxKind::Count ? nullptr : boxes[static_cast<int>(kind)]; }
EditToolsBox* EditTools() { return dynamic_cast<EditToolsBox*>(FindBox(BoxKind::EditTools)); }
PictureBox* PictureTools() { return dynamic_cast<PictureBox*>(FindBox(BoxKind::Picture)); }
BrushBox* Brushes() { return dynamic_cast<BrushBox*>(FindBox(BoxKind::Brush)); }
OptionBox* Options() { return dynamic_cast<OptionBox*>(FindBox(BoxKind::OptionTools)); }
ColourBox* Colours() { return dynamic_cast<ColourBox*>(FindBox(BoxKind::Colour)); }

void SyncToolBoxes()
{
    for (ToolBox* box : boxes)
        if (box)
            box->Sync();
    if (EditToolsBox* tools = EditTools())
        tools->ShowActive(paint::g_input.activeCommand);
}

void CurrentBrushChanged()
{
    if (BrushBox* brushes = Brushes())
        brushes->Learn();
}

namespace {

// The callback InstallBoxHooks receives; while it is null, RequestSync does nothing.
void (*syncSoon)() = nullptr;

void RequestSync()
{
    if (syncSoon)
        syncSoon();
}

// The handlers the hooks held before the boxes took them.
struct EarlierHooks {
    void (*openOptionPanel)(int32_t tool, int command);
    void (*selectBrushHead)(int32_t tool, int command);
    void (*refreshColourBox)();
    void (*toolChanged)(int32_t tool);
} earlier;

void OpenOptionPanel(int32_t tool, int command)
{
    // The handler held before runs first, so its work is done before the boxes react.
    earlier.openOptionPanel(tool, command);
    if (OptionBox* options = Options())
        options->Open(tool, command);
    // the selection button only opens its options: the tool in use stays shown as it is
    if (EditToolsBox* tools = EditTools(); tools && command != paint::kCmdSelectionButton)
        tools->ShowActive(command);
    // a lesson that chooses the text tool also gets the font it types in
    if (tool == paint::kToolText)
        RecordTextFont(CurrentTextFont());
}

void SelectBrushHead(int32_t tool, int command)
{
    earlier.selectBrushHead(tool, command);
    SelectToolBrush(tool, command);
}

void RefreshColourBox()
{
    earlier.refreshColourBox();
    // The boxes are not synced here but asked for soon, since this may run on a lesson's thread.
    RequestSync();
}

void ToolChanged(int32_t tool)
{
    earlier.toolChanged(tool);
    RequestSync();
}

// Puts ours in front of the handler a hook holds, unless ours is there already.
template <typename Fn>
void Chain(Fn* hook, Fn* keep, Fn ours)
{
    // Without this check a second install would keep ours as the earlier handler, and calling it
    // would call ours again without end.
    if (*hook == ours)
        return;
    *keep = *hook;
    *hook = ours;
}

}  // namespace

void InstallBoxHooks(void (*requestSync)())
{
    syncSoon = requestSync;
    paint::CanvasHooks& h = paint::g_canvasHooks;
    Chain(&h.openOptionPanel, &earlier.openOptionPanel, &OpenOptionPanel);
    Chain(&h.selectBrushHead, &earlier.selectBrushHead, &SelectBrushHead);
    Chain(&h.refreshColourBox, &earlier.refreshColourBox, &RefreshColourBox);
    Chain(&h.toolChanged, &earlier.toolChanged, &ToolChanged);
    WatchTextFont(RequestSync);
}

int PaintingBoxCommand(int command, intptr_t parameter)
{
    if (command == kCmdSmallerBrush || command == kCmdLargerBrush) {
        // One step per key, held to 1..32: from 32 the larger key leaves 32, from 1 the smaller
        // key leaves 1, from 5 it gives 4.
        const double size = std::clamp(paint::ToolSize() + (command == kCmdLargerBrush ? 1.0 : -1.0), 1.0, 32.0);
        paint::SetToolSize(size);
        CurrentBrushChanged();
        return 1;
    }
    // Presets are tried before colours; the first that takes the command ends the search.
    return BrushPresetCommand(command, parameter) || ColourCommand(command, parameter);
}

void ToggleAllBoxes()
{
    std::vector<widgets::Widget*> shown;
    for (widgets::Widget* w : DeskBoxes())
        if (w->Shown())
            shown.push_back(w);
    // Any box shown, or hidden only by the stroke, makes this press hide.
    if (!shown.empty() || !hiddenByBrush.empty()) {
        for (widgets::Widget* w : shown) {
            w->SetShown(false);
            hiddenByTab.push_back(w);
        }
        // boxes the brush hid count as shown: Tab keeps them hidden after the stroke
        hiddenByTab.insert(hiddenByTab.end(), hiddenByBrush.begin(), hiddenByBrush.end());
        hiddenByBrush.clear();
        return;
    }
    // Nothing shown and nothing remembered: every desk box is taken as hidden by Tab and shown.
    if (hiddenByTab.empty())
        hiddenByTab = DeskBoxes();
    BringBack(&hiddenByTab, {});
}

void AutoHideBoxes(platform::Point p, bool strokeRunning)
{
    if (!strokeRunning) {
        // The stroke ended: its boxes come back unless Tab hid them too.
        BringBack(&hiddenByBrush, hiddenByTab);
        return;
    }
    if (!desk)
        return;
    // Only a tool window under the point hides; other desk children, such as the menu bar, stay.
    if (widgets::Widget* box = desk->ChildAt(p); box && dynamic_cast<widgets::ToolWindow*>(box)) {
        box->SetShown(false);
        hiddenByBrush.push_back(box);
    }
}

int BoxCommand(int command, intptr_t parameter)
{
    if (command == kCmdToggleAllBoxes) {
        ToggleAllBoxes();
        return 1;
    }
    BoxKind kind = KindOfCommand(command);
    if (kind == BoxKind::Count)
        return 0;
    ToolBox* box = FindBox(kind);
    // A kind whose box was not made still counts as taken.
    if (!box)
        return 1;
    // 1 shows, 0 hides, any other value toggles.
    bool show = parameter == 1 ? true : parameter == 0 ? false : !box->Shown();
    // The box leaves both lists, so a later Tab or stroke end does not reverse this choice.
    auto forget = [box](std::vector<widgets::Widget*>& list) { list.erase(std::remove(list.begin(), list.end(), box), list.end()); };
    forget(hiddenByTab);
    forget(hiddenByBrush);
    if (show) {
        box->SetShown(true);
        // A shown box comes to the front so that it is not left under another.
        desk->BringToFront(box);
    } else {
        box->Close();
    }
    return 1;
}

}  // namespace app
