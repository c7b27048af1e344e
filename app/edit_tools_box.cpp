/*
 * Lays out the editing tool box from one fixed table. Each entry's group picks its band, and its
 * order within the group picks its row and column, so every button position and the box height are
 * computed from the table. The constructor adds one button per entry and a separator at each group
 * change. ShowActive latches the button that EditToolOfCommand finds, and the box's Command does
 * the same for tool commands as they pass through.
 */
#include "app/edit_tools_box.h"

#include <string>

namespace app {
namespace {

// Groups must be numbered 0, 1, 2 in table order, because RowTop counts the earlier groups by the
// group number itself.
constexpr EditTool kTools[] = {
    // media
    {50022, "pencil", "Pencil (P)", 'P', 0},
    {224, "charcoal", "Charcoal", 0, 0},
    {223, "chalk", "Chalk", 0, 0},
    {222, "marker", "Marker (K)", 'K', 0},
    {50023, "brush", "Brush (B)", 'B', 0},
    {202, "airbrush", "Airbrush (A)", 'A', 0},
    {50031, "oilbrush", "Oil paint brush (O)", 'O', 0},
    {220, "tube", "Paint tube (U)", 'U', 0},
    {50032, "watercolour", "Watercolour brush (W)", 'W', 0},
    {50027, "eraser", "Eraser (E)", 'E', 0},
    {50121, "bigpaint", "Big paint brush", 0, 0},
    {50122, "bigwet", "Big wet oil brush", 0, 0},
    {50123, "bigclear", "Big glazing brush", 0, 0},
    {50124, "bigthick", "Big thick oil brush", 0, 0},
    // retouching
    {204, "blur", "Blur (R)", 'R', 1},
    {205, "sharpen", "Sharpen", 0, 1},
    {206, "lighten", "Highlighter", 0, 1},
    {207, "darken", "Darkener", 0, 1},
    {208, "clone", "Clone pen (S)", 'S', 1},
    {213, "redeye", "Red-eye removal", 0, 1},
    {211, "stamp", "Magic wand: stamps pictures", 0, 1},
    {215, "text", "Text (T)", 'T', 1},
    // picking, selecting, moving
    {50024, "bucket", "Paint bucket (G)", 'G', 2},
    {209, "dropper", "Eyedropper (I)", 'I', 2},
    {200, "select", "Selection (M)", 'M', 2},
    {225, "movelayer", "Move layer (V)", 'V', 2},
    {50145, "hand", "Hand (H)", 'H', 2},
    {141, "zoom", "Zoom (Z)", 'Z', 2},
};
constexpr int kCount = static_cast<int>(sizeof kTools / sizeof kTools[0]);
// buttons_ holds 32 pointers, so the table may not grow past that.
static_assert(kCount <= 32);

// Layout: two columns of 32-pixel buttons, a gap between the groups.
constexpr int32_t kButton = 32, kPitch = 34, kMargin = 11, kGroupGap = 10, kTop = widgets::kTitleBarHeight + 6;
constexpr int32_t kWidth = 2 * kMargin + kButton + kPitch;

int IndexOf(int command)
{
    for (int i = 0; i < kCount; ++i)
        if (kTools[i].command == command)
            return i;
    return -1;
}

// Example: blur, index 14, is the first of group 1; group 0's 14 tools fill 7 rows, so its top is
// kTop + 7 × 34 + 10.
int32_t RowTop(int index)
{
    int row = 0, groupsBefore = kTools[index].group;
    for (int i = 0; i < index; ++i)
        if (kTools[i].group == kTools[index].group)
            ++row;
    // rows of the earlier groups
    int rowsBefore = 0;
    for (int g = 0; g < groupsBefore; ++g) {
        int n = 0;
        for (const EditTool& t : kTools)
            n += t.group == g;
        rowsBefore += (n + 1) / 2;
    }
    return kTop + (rowsBefore + row / 2) * kPitch + groupsBefore * kGroupGap;
}

// The last entry lies in the bottom row, so its top plus one button and an 8-pixel margin gives
// the height.
int32_t BoxHeight() { return RowTop(kCount - 1) + kButton + 8; }

}  // namespace

int EditToolCount() { return kCount; }
const EditTool& EditToolAt(int index) { return kTools[index]; }

int EditToolOfCommand(int command)
{
    switch (command) {
    case 50017: case 50018: case 50019: case 50020:   // the fill kinds
        return IndexOf(50024);
    case 40025: case 40027: case 40028: case 40029:   // the selection kinds
        return IndexOf(200);
    case 50010:
        return IndexOf(209);
    }
    return IndexOf(command);
}

int EditToolCommandOfKey(int key)
{
    // The t.key test keeps key 0 from matching the first tool that has no letter.
    for (const EditTool& t : kTools)
        if (t.key && t.key == key)
            return t.command;
    return 0;
}

EditToolsBox::EditToolsBox(const BoxState& state)
    : Widget(Frame(state, kWidth, BoxHeight())), ToolBox(kEditToolsPlace, state, kWidth, BoxHeight(), "Tools")
{
    int previousGroup = 0;
    for (int i = 0; i < kCount; ++i) {
        const EditTool& t = kTools[i];
        if (t.group != previousGroup) {
            AddSeparator(kMargin, kWidth - kMargin, RowTop(i) - kGroupGap / 2 - 1);
            previousGroup = t.group;
        }
        int32_t row = 0;
        // Even positions within the group take the left column and odd ones the right, at x = 11
        // or 45.
        for (int j = 0; j < i; ++j)
            row += kTools[j].group == t.group;
        buttons_[i] = AddButton(kMargin + (row % 2) * kPitch, RowTop(i), kButton, std::string("tool_") + t.skin,
                                t.command, t.name);
    }
}

void EditToolsBox::ShowActive(int command)
{
    // A command without a button gives -1, which unlatches every button.
    active_ = EditToolOfCommand(command);
    for (int i = 0; i < kCount; ++i)
        buttons_[i]->SetLatched(i == active_);
}

int EditToolsBox::Command(int code, int param)
{
    // A tool button shows itself in use at once; the tool's own report of the change follows.
    if (EditToolOfCommand(code) >= 0 && code != 200)
        ShowActive(code);
    return ToolBox::Command(code, param);
}

}  // namespace app
