/*
 * Finds texts that do not fit their controls by walking a widget tree depth first and comparing,
 * for each recognised control, the pixels its text needs with the pixels its rectangle gives.
 * Toggle buttons and image buttons compare width only. A text label compares width and, when that
 * fits, height. A tool window's title is checked on its own, apart from that comparison.
 * MeasureText serves layout code with a throwaway font made the way the controls make theirs.
 */
#include "widgets/text_fit.h"

#include "platform/text.h"
#include "widgets/container.h"
#include "widgets/image_button.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"

namespace widgets {
namespace {

// Appends one report line per misfit to out, then recurses into containers, so children are
// reported after their parent, in the order Children gives them.
void Collect(Widget* w, std::vector<std::string>* out)
{
    const std::string* text = nullptr;
    int32_t needed = 0, room = 0;
    if (auto* toggle = dynamic_cast<ToggleButton*>(w)) {
        text = &toggle->Label();
        needed = toggle->NeededWidth();
        room = toggle->GetRect().Width();
    } else if (auto* button = dynamic_cast<ImageButton*>(w)) {
        text = &button->Caption();
        needed = button->CaptionWidth();
        room = button->GetRect().Width();
    } else if (auto* label = dynamic_cast<TextLabel*>(w)) {
        text = &label->Text();
        const Rect r = label->GetRect();
        // a word wider than the label, or more lines than its height holds
        needed = label->WidestLine();
        room = r.Width();
        // Height is checked only when no line is too wide, so a label reports at most one of the
        // two.
        if (needed <= room) {
            needed = label->NeededHeight();
            room = r.Height();
        }
    }
    if (auto* window = dynamic_cast<ToolWindow*>(w)) {
        // a tool window's title shortens itself with "...", but a title that never shows whole is
        // still one the reader cannot read
        const int32_t titleNeeded = window->TitleWidth(), titleRoom = window->TitleRoom();
        if (titleNeeded > titleRoom)
            out->push_back("title \"" + window->Title() + "\" needs " + std::to_string(titleNeeded) + " pixels, has " +
                           std::to_string(titleRoom));
    }
    if (text && needed > room)
        out->push_back("\"" + *text + "\" needs " + std::to_string(needed) + " pixels, has " + std::to_string(room));
    if (auto* box = dynamic_cast<Container*>(w))
        for (Widget* child : box->Children())
            Collect(child, out);
}

}  // namespace

int32_t MeasureText(const char* face, int height, bool bold, const char* text)
{
    platform::Font* font = platform::NewFont(face, height, bold);
    const std::string s = text ? text : "";
    const int32_t width = platform::TextWidth(font, s.c_str(), static_cast<int>(s.size()));
    platform::DeleteFont(font);
    return width;
}

std::vector<std::string> ClippedTexts(Widget* root)
{
    std::vector<std::string> out;
    if (root)
        Collect(root, &out);
    return out;
}

}  // namespace widgets
