/*
 * Builds the picture box's single row of buttons from kCommands, where each entry gives a command,
 * a skin (with a "pic_" prefix), a hint, a group and whether it needs a picture. Buttons go left
 * to right, with a wider gap and a separator wherever the group changes. buttons_ holds them in
 * table order, so buttons_[i] belongs to kCommands[i]; ButtonOf and Sync rely on this. Sync greys
 * buttons by the current document and undo history. Command handles the recent button itself and
 * gives every other code to ToolBox.
 */
#include "app/picture_box.h"

#include <cstdio>

#include "app/box_commands.h"
#include "app/command_chain.h"
#include "app/document_desk.h"
#include "document/document_core.h"
#include "widgets/layers.h"
#include "widgets/popup_menu.h"
#include "widgets/separator.h"

namespace app {
namespace {

// The recent button opens its list itself; negative so that it never reaches the dispatcher.
constexpr int kCmdShowRecent = -20;

struct PictureCommand {
    int command;
    const char* skin;
    const char* hint;
    int group;
    bool needsPicture;
};

constexpr PictureCommand kCommands[] = {
    {kCmdNewDocument, "new", "New picture (Ctrl+N)", 0, false},
    {kCmdOpen, "open", "Open a picture (Ctrl+O)", 0, false},
    {kCmdSave, "save", "Save (Ctrl+S)", 0, true},
    {kCmdSaveAs, "saveas", "Save as (Ctrl+Shift+S)", 0, true},
    {kCmdCloseDocument, "close", "Close the picture (Ctrl+W)", 0, true},
    {kCmdUndo, "undo", "Undo (Ctrl+Z)", 1, true},
    {kCmdRedo, "redo", "Redo (Ctrl+Y)", 1, true},
    {kCmdZoomIn, "zoomin", "Zoom in (Ctrl++)", 2, true},
    {kCmdZoomOut, "zoomout", "Zoom out (Ctrl+-)", 2, true},
    {kCmdZoomActual, "actual", "Actual size (Ctrl+0)", 2, true},
    {kCmdShowRecent, "recent", "Recent pictures", 3, false},
    {kCmdPrint, "print", "Print (Ctrl+P)", 3, true},
    {kCommandPreferences, "prefs", "Preferences", 4, false},
    {kCommandQuit, "exit", "Exit", 4, false},
};
constexpr int kCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

// With a 28-pixel button on a 30-pixel pitch, the buttons sit 2 pixels apart, and a change of
// group widens that to 12.
constexpr int32_t kButton = 28, kPitch = 30, kMargin = 6, kGroupGap = 12;
constexpr int32_t kTop = widgets::kTitleBarHeight + 5;

int32_t ButtonLeft(int index)
{
    // Each group adds 12 - 2 = 10 pixels: for example, undo (index 5, group 1) sits at 6 + 150 +
    // 10 = 166, while close (index 4) ends at 126 + 28 = 154.
    return kMargin + index * kPitch + kCommands[index].group * (kGroupGap - (kPitch - kButton));
}

constexpr int32_t Width()
{
    // This is the last button's right edge plus the margin: 6 + 420 - 2 + 4 × 10 + 6 = 470 for the
    // 14 entries.
    return kMargin + kCount * kPitch - (kPitch - kButton) + kCommands[kCount - 1].group * (kGroupGap - (kPitch - kButton)) + kMargin;
}

}  // namespace

std::string RecentEntryText(const RecentFiles& list, int index)
{
    // An index out of range gives an empty line.
    if (index < 0 || index >= list.count)
        return "";
    std::string folder = list.folder[index];
    // a long folder keeps its start and its end
    if (folder.size() > 34)
        folder = folder.substr(0, 14) + "..." + folder.substr(folder.size() - 17);
    char text[kMaxPath * 2 + 16];
    // Entries are numbered from 1 for the reader.
    std::snprintf(text, sizeof text, "%d  %s   %s", index + 1, list.name[index], folder.c_str());
    return text;
}

PictureBox::PictureBox(const BoxState& state, const RecentFiles* recent)
    : Widget(Frame(state, Width(), kTop + kButton + 6)), ToolBox(kPictureBoxPlace, state, Width(), kTop + kButton + 6, "Picture"),
      recent_(recent)
{
    for (int i = 0; i < kCount; ++i) {
        const PictureCommand& c = kCommands[i];
        if (i > 0 && c.group != kCommands[i - 1].group) {
            // The separator is 2 pixels wide at the middle of the gap: before undo at 166, it
            // spans 159 to 161.
            int32_t x = ButtonLeft(i) - kGroupGap / 2 - 1;
            AddChild(new widgets::Separator({x, kTop + 3, x + 2, kTop + kButton - 3}));
        }
        // Buttons are pushed in table order, so an index into buttons_ matches the same index into
        // kCommands.
        buttons_.push_back(AddButton(ButtonLeft(i), kTop, kButton, std::string("pic_") + c.skin, c.command, c.hint, true));
    }
    Sync();
}

widgets::ImageButton* PictureBox::ButtonOf(int command)
{
    // The first table entry with the command wins.
    for (int i = 0; i < kCount; ++i)
        if (kCommands[i].command == command)
            return buttons_[i];
    return nullptr;
}

widgets::ImageButton* PictureBox::RecentButton() { return ButtonOf(kCmdShowRecent); }

void PictureBox::Sync()
{
    const bool picture = CurrentDocument() != nullptr;
    for (int i = 0; i < kCount; ++i) {
        bool enabled = !kCommands[i].needsPicture || picture;
        // Undo and redo also need a step in the history, not only a picture.
        if (kCommands[i].command == kCmdUndo)
            enabled = picture && UndoEnabled();
        else if (kCommands[i].command == kCmdRedo)
            enabled = picture && RedoEnabled();
        buttons_[i]->SetEnabled(enabled);
    }
}

int PictureBox::Command(int code, int param)
{
    // The recent code is negative and is never dispatched, so it is answered here and counted as
    // taken.
    if (code == kCmdShowRecent) {
        ShowRecent();
        return 1;
    }
    return ToolBox::Command(code, param);
}

void PictureBox::ShowRecent()
{
    std::vector<widgets::MenuItem> items;
    // A null list counts as empty.
    const int count = recent_ ? recent_->count : 0;
    for (int i = 0; i < count; ++i) {
        widgets::MenuItem item;
        item.text = RecentEntryText(*recent_, i);
        // Entry i sends kFirstRecentCommand + i, so the first entry sends kFirstRecentCommand
        // itself.
        item.command = kFirstRecentCommand + i;
        items.push_back(item);
    }
    // With no entries, one greyed line is shown, so the menu is never empty.
    if (items.empty()) {
        widgets::MenuItem none;
        none.text = "No recent pictures";
        none.enabled = false;
        items.push_back(none);
    }
    widgets::OpenMenuBelow(RecentButton()->AbsoluteRect(), std::move(items), nullptr);
}

}  // namespace app
