#include "widgets/text_fit.h"

#include <gtest/gtest.h>

#include "widgets/container.h"
#include "widgets/image_button.h"
#include "widgets/text_label.h"
#include "widgets/toggle_button.h"
#include "widgets/tool_window.h"

using namespace widgets;

// Headless text is 7 pixels a character at the controls' 15-pixel fonts (8 at 16), so the widths
// below are exact: a check box needs 14 + 6 + 7 per character.
TEST(TextFit, ControlsTooSmallForTheirTextAreFoundInsideTheWholeTree)
{
    struct Case {
        const char* what;
        Widget* control;
        bool clipped;
    } cases[] = {
        {"check box that fits", new CheckBox({0, 0, 90, 20}, "Ten chars.", false), false},
        {"check box one short", new CheckBox({0, 0, 89, 20}, "Ten chars.", false), true},
        {"radio button", new RadioButton({0, 0, 40, 20}, "Stretch", 1, false), true},
        {"caption that fits", new ImageButton({0, 0, 88, 28}, nullptr, nullptr, nullptr, "Browse...", 1), false},
        {"caption too wide", new ImageButton({0, 0, 60, 28}, nullptr, nullptr, nullptr, "Browse...", 1), true},
        {"button without caption", new ImageButton({0, 0, 14, 14}, nullptr, nullptr, nullptr, nullptr, 1), false},
        {"label wrapping into its height", new TextLabel({0, 0, 80, 40}, "two short lines", 0, 15), false},
        {"label wrapping past its height", new TextLabel({0, 0, 80, 30}, "two short lines", 0, 15), true},
        {"label with a word wider than it", new TextLabel({0, 0, 50, 60}, "Autohide", 0, 15), true},
        // 90 pixels beside the picture: "Only clone" and "source layer" on two lines, not on one
        {"check box wrapping into two lines", new CheckBox({0, 0, 110, 36}, "Only clone source layer", false), false},
        {"check box too low to wrap", new CheckBox({0, 0, 110, 20}, "Only clone source layer", false), true},
        {"check box wrapping past its height", new CheckBox({0, 0, 90, 36}, "Only clone source layer", false), true},
        {"tool window title that fits", new ToolWindow({0, 0, 200, 100}, "Options"), false},
        {"tool window title too long", new ToolWindow({0, 0, 200, 100}, "A title that runs on far too long for it"), true},
    };
    Container dialog({0, 0, 400, 300});
    auto* group = new Container({10, 10, 300, 200});
    dialog.AddChild(group);
    for (const Case& c : cases) {
        Container alone({0, 0, 400, 300});
        alone.AddChild(c.control);
        EXPECT_EQ(ClippedTexts(&alone).size(), c.clipped ? 1u : 0u) << c.what;
    }
    // the same controls deeper in a tree, each reported once with what it needs
    for (const char* label : {"Autohide the window over brush", "Sound Effect"})
        group->AddChild(new CheckBox({16, 0, 16 + 160, 20}, label, false));
    const std::vector<std::string> found = ClippedTexts(&dialog);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "\"Autohide the window over brush\" needs 230 pixels, has 160");
    EXPECT_EQ(ToggleButton::WidthFor("Autohide the window over brush"), 230);
}
