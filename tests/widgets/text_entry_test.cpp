#include <gtest/gtest.h>

#include "platform/text_clipboard.h"
#include "probe.h"
#include "widgets/container.h"
#include "widgets/events.h"
#include "widgets/keyboard.h"
#include "widgets/layers.h"
#include "widgets/message_box.h"
#include "widgets/prompt_box.h"
#include "widgets/text_edit.h"
#include "widgets/number_entry.h"
#include "widgets/text_entry.h"

using namespace widgets;

namespace {

const std::string kE = "\xC3\xA9";   // one character of two bytes

// Each character the same width, as the headless font draws them.
int32_t Fixed(const char*, int n) { return 7 * n; }

TEST(TextEdit, TheLimitAndTheCaretStayBetweenCharacters)
{
    struct Case {
        size_t limit;
        std::string start, typed, result;
    } cases[] = {
        {5, "", "abcdefg", "abcde"},
        {5, "abc", kE + kE, "abc" + kE},               // the second one would be cut in half
        {4, "abc", kE, "abc"},                          // no room for two bytes
        {39, std::string(38, 'x'), kE, std::string(38, 'x')},
        {39, "", "line one\r\nline two", "line one"},   // a single line ends at its break
        {10, "", "a\tb\x01" "c\x7F", "a bc"},           // tabs become blanks, controls go
    };
    for (const Case& c : cases) {
        TextEdit e(c.limit);
        e.SetText(c.start.c_str());
        e.Insert(c.typed);
        EXPECT_EQ(e.Text(), c.result) << c.typed;
        EXPECT_EQ(e.Caret(), c.result.size());
    }

    TextEdit e(39);
    e.SetText(("a" + kE + "b").c_str());
    e.Left(false);
    e.Left(false);
    EXPECT_EQ(e.Caret(), 1u) << "one step crosses the whole character";
    e.Right(true);
    EXPECT_EQ(e.SelectedText(), kE);
    e.Right(false);   // a collapsing step stops at the selection's edge
    EXPECT_EQ(e.Caret(), 3u);
    e.Backspace();
    EXPECT_EQ(e.Text(), "ab");
    e.MoveTo(2, false);
    e.Delete();
    EXPECT_EQ(e.Text(), "ab") << "nothing after the caret";
    EXPECT_EQ(e.Snap(1), 1u);
}

TEST(TextEdit, SelectionTypingWordsAndLines)
{
    TextEdit e(100, true);
    e.SetText("sky blue\r\nhills");
    EXPECT_EQ(e.Text(), "sky blue\nhills");
    e.SelectWordAt(5);
    EXPECT_EQ(e.SelectedText(), "blue");
    e.Insert("grey");
    EXPECT_EQ(e.Text(), "sky grey\nhills");
    e.Home(true);
    EXPECT_EQ(e.SelectedText(), "sky grey");
    e.MoveTo(2, false);   // "sk|y grey": 14 px in
    e.Down(false, Fixed);
    EXPECT_EQ(e.Caret(), 9u + 2u);
    e.Down(false, Fixed);   // the last line: nowhere further
    EXPECT_EQ(e.Caret(), 11u);
    e.End(false);
    e.Up(false, Fixed);     // "hills" is shorter than "sky grey": the same x on the line above
    EXPECT_EQ(e.Caret(), 5u);
    e.SelectAll();
    e.Backspace();
    EXPECT_EQ(e.Text(), "");
    EXPECT_FALSE(e.Backspace());
}

// A panel that keeps what its field tells it.
struct Panel : Container {
    explicit Panel(const Rect& r) : Widget(r), Container(r) {}
    int Notify(int id, int event, int value) override
    {
        events.push_back(event);
        return event == kEventEntered ? takeEnter : Container::Notify(id, event, value);
    }
    std::vector<int> events;
    int takeEnter = 0;
};

void Type(const std::string& s)
{
    for (char c : s)
        RouteKeyboard(kMsgChar, static_cast<unsigned char>(c), 0);
}

struct EntryTest : ::testing::Test {
    EntryTest()
    {
        field = new TextEntry({10, 10, 210, 36}, "Background", 39, "The layer's name");
        panel.AddChild(field);
    }
    ~EntryTest() override { SetKeyboardFocus(nullptr); }
    HostScope scope;
    Panel panel{{0, 0, 300, 100}};
    TextEntry* field;
};

TEST_F(EntryTest, ClicksTypingAndTheCaretTimer)
{
    EXPECT_EQ(RouteKeyboard(kMsgChar, 'x', 0), 0) << "nobody holds the keyboard yet";
    // a press places the caret before the nearest character and takes the keyboard
    const int32_t x = field->XOf(4) + 2;
    panel.LButtonDown(nullptr, 0, At(x, 20));
    panel.LButtonUp(nullptr, 0, At(x, 20));
    EXPECT_TRUE(field->Focused());
    EXPECT_EQ(field->Edit().Caret(), 4u);
    EXPECT_EQ(scope.host.timers[kCaretTimer], kCaretMillis);
    Type("-");
    EXPECT_EQ(field->Text(), "Back-ground");
    EXPECT_EQ(panel.events.back(), kEventChanged);
    // Shift with an arrow selects; typing replaces the selection
    scope.host.modifiers = platform::kModShift;
    RouteKeyboard(kMsgKeyDown, kVkEnd, 0);
    scope.host.modifiers = 0;
    Type("s");
    EXPECT_EQ(field->Text(), "Back-s");
    // every key press and release is the field's while it holds the keyboard
    EXPECT_EQ(RouteKeyboard(kMsgKeyUp, 'B', 0), 1);
    EXPECT_EQ(RouteKeyboard(kMsgKeyDown, kVkSpace, 0), 1);

    // a drag selects; a double click selects a word
    panel.LButtonDown(nullptr, 0, At(field->XOf(0), 20));
    panel.MouseMove(nullptr, 0, At(field->XOf(4), 20));
    panel.LButtonUp(nullptr, 0, At(field->XOf(4), 20));
    EXPECT_EQ(field->Edit().SelectedText(), "Back");
    scope.host.clock += 2000;
    panel.LButtonDown(nullptr, 0, At(field->XOf(6) - 1, 20));
    panel.LButtonUp(nullptr, 0, At(field->XOf(6) - 1, 20));
    scope.host.clock += 100;
    panel.LButtonDown(nullptr, 0, At(field->XOf(6) - 1, 20));
    panel.LButtonUp(nullptr, 0, At(field->XOf(6) - 1, 20));
    EXPECT_EQ(field->Edit().SelectedText(), "s");

    // Enter goes to the container first; untaken, it is left for the dialog layer
    EXPECT_EQ(RouteKeyboard(kMsgChar, kKeyEnter, 0), 0);
    panel.takeEnter = 1;
    EXPECT_EQ(RouteKeyboard(kMsgChar, kKeyEnter, 0), 1);
    EXPECT_EQ(RouteKeyboard(kMsgChar, kKeyEscape, 0), 0);

    // a press elsewhere lets go of the keyboard and stops the caret
    RouteKeyboard(kMsgLButtonDown, 0, At(250, 80));
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(scope.host.timers.count(kCaretTimer), 0u);
}

TEST_F(EntryTest, ClipboardWithinTheLimit)
{
    field->Focus();
    EXPECT_EQ(field->Edit().SelectedText(), "Background") << "a field opens with its text selected";
    RouteKeyboard(kMsgChar, kCtrlC, 0);
    std::string clip;
    ASSERT_TRUE(platform::GetClipboardText(&clip));
    EXPECT_EQ(clip, "Background");
    // a long paste with a line break: the first line only, cut between characters at 39 bytes
    platform::SetClipboardText(std::string(38, 'p') + kE + "\r\nsecond");
    RouteKeyboard(kMsgChar, kCtrlV, 0);
    EXPECT_EQ(field->Text(), std::string(38, 'p'));
    Type("q");
    EXPECT_EQ(field->Text().size(), 39u);
    Type("r");
    EXPECT_EQ(field->Text(), std::string(38, 'p') + "q") << "a full field refuses more";
    // cut takes the selection out and onto the clipboard
    RouteKeyboard(kMsgChar, kCtrlA, 0);
    RouteKeyboard(kMsgChar, kCtrlX, 0);
    EXPECT_EQ(field->Text(), "");
    ASSERT_TRUE(platform::GetClipboardText(&clip));
    EXPECT_EQ(clip.size(), 39u);
}

TEST_F(EntryTest, TabGoesRoundTheFieldsThatCanTakeTheKeyboard)
{
    auto* second = new TextEntry({10, 40, 210, 66}, "two", 39);
    auto* off = new TextEntry({10, 70, 210, 96}, "off", 39);
    off->SetEnabled(false);
    auto* inner = new Panel({220, 0, 300, 100});
    auto* third = new TextEntry({230, 10, 290, 36}, "three", 39);
    panel.AddChild(second);
    panel.AddChild(off);
    panel.AddChild(inner);
    inner->AddChild(third);
    field->Focus();
    Type("\t");
    EXPECT_TRUE(second->Focused());
    EXPECT_EQ(second->Edit().SelectedText(), "two") << "the field reached is ready to be typed over";
    Type("\t");
    EXPECT_TRUE(third->Focused()) << "past the disabled field, into the inner panel";
    Type("\t");
    EXPECT_TRUE(field->Focused()) << "round to the first";
    scope.host.modifiers = platform::kModShift;
    Type("\t");
    scope.host.modifiers = 0;
    EXPECT_TRUE(third->Focused()) << "Shift+Tab goes back";
    EXPECT_EQ(field->Text(), "Background") << "no tab was typed";
}

// The main window of the prompt tests: the keyboard, then the dialog layer, as the program routes.
void Route(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (!RouteKeyboard(message, wParam, lParam))
        RouteDialog(nullptr, message, wParam, lParam);
}

TEST(Prompt, EnterConfirmsEscapeCancelsAnEmptyAnswerIsRefused)
{
    HostScope scope;
    scope.host.procedure = Route;
    auto post = [&](const std::string& typed) {
        for (char c : typed)
            scope.host.Post(kMsgChar, static_cast<unsigned char>(c));
    };
    char name[40] = "Background";
    post("Sky");
    post("\r");
    EXPECT_EQ(PromptText("Rename the Layer", name, sizeof name), kAnswerYes);
    EXPECT_STREQ(name, "Sky") << "the field opened with its text selected, so typing replaced it";
    EXPECT_FALSE(PromptActive());
    EXPECT_EQ(CurrentDialog(), nullptr);

    post("Trees\x1B");
    EXPECT_EQ(PromptText("Rename the Layer", name, sizeof name), kAnswerCancel);
    EXPECT_STREQ(name, "Sky");

    // emptied, Enter does nothing; the prompt stays until Escape
    post("\b\r");
    scope.host.Post(kMsgChar, kKeyEscape);
    EXPECT_EQ(PromptText("Rename the Layer", name, sizeof name), kAnswerCancel);
    EXPECT_STREQ(name, "Sky");

    // the answer never outgrows the buffer
    post(std::string(60, 'z') + "\r");
    EXPECT_EQ(PromptText("Rename the Layer", name, sizeof name), kAnswerYes);
    EXPECT_EQ(std::string(name), std::string(39, 'z'));

    // the program quitting under it (nothing more in the queue) cancels
    EXPECT_EQ(PromptText("Rename the Layer", name, sizeof name), kAnswerCancel);
}

}  // namespace

namespace {

// A panel that keeps the numbers its field takes.
struct NumberPanel : Container {
    explicit NumberPanel(const Rect& r) : Widget(r), Container(r) {}
    int Notify(int, int event, int value) override
    {
        if (event == kEventNumber)
            taken.push_back(value);
        return 0;
    }
    std::vector<int> taken;
};

TEST(NumberEntry, OnlyANumberOfTheRangeIsTaken)
{
    HostScope scope;
    NumberPanel panel({0, 0, 300, 100});
    auto* field = new NumberEntry({10, 10, 60, 32}, 0, 255, 128, "Red");
    panel.AddChild(field);
    field->Focus();
    Type("2x0-5");  // letters and signs never get in
    EXPECT_EQ(field->Text(), "205");
    RouteKeyboard(kMsgChar, kKeyEnter, 0);
    EXPECT_EQ(field->Value(), 205);

    struct {
        const char* typed;
        int value;   // what the field holds afterwards
    } cases[] = {{"300", 205}, {"", 205}, {"0", 0}, {"255", 255}, {"256", 255}};
    for (const auto& c : cases) {
        field->Focus();  // everything selected: typing replaces it
        RouteKeyboard(kMsgChar, kVkBack, 0);
        Type(c.typed);
        RouteKeyboard(kMsgChar, kKeyEnter, 0);
        EXPECT_EQ(field->Value(), c.value) << "typed " << c.typed;
        EXPECT_EQ(field->Text(), std::to_string(c.value)) << "typed " << c.typed;
    }
    EXPECT_EQ(panel.taken, (std::vector<int>{205, 0, 255}));

    // pasted text is refused when the field is left
    field->Focus();
    platform::SetClipboardText("red");
    RouteKeyboard(kMsgChar, kCtrlV, 0);
    SetKeyboardFocus(nullptr);
    EXPECT_EQ(field->Text(), "255");
    // a number from elsewhere shows at once, clamped to the range
    field->SetValue(999);
    EXPECT_EQ(field->Text(), "255");
    field->SetValue(7);
    EXPECT_EQ(field->Text(), "7");
}

}  // namespace
