// The picture tool box: the commands on whole pictures in one row (new, open, save, save as, close;
// undo, redo; zoom in, out and 1:1; the recent pictures and print; Preferences and exit).  Commands
// that cannot be used now are greyed: undo and redo follow the undo history, and everything that
// needs a picture waits for one.
#pragma once
#include "app/recent_files.h"
#include "app/tool_box.h"

namespace app {

class PictureBox : public ToolBox {
public:
    PictureBox(const BoxState& state, const RecentFiles* recent);
    void Sync() override;
    int Command(int code, int param) override;
    // The button of a command, or null.
    widgets::ImageButton* ButtonOf(int command);
    widgets::ImageButton* RecentButton();

private:
    // Opens the recent pictures under their button.
    void ShowRecent();

    const RecentFiles* recent_;
    std::vector<widgets::ImageButton*> buttons_;
};

// The lines of the recent-pictures list: "1  name   folder", one per entry.
std::string RecentEntryText(const RecentFiles& list, int index);

}  // namespace app
