// The text tool on the headless host (whose font draws every character as a block): typed text
// shows as the overlay and goes into the layer as one undo record, the recorder hears the keys and
// the font, and the refusals (outside the picture, Escape, nothing typed, a font that is gone).
#include "app/text_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/settings.h"
#include "document/document_core.h"
#include "document/layer.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "paint/tool_state.h"
#include "platform/headless/headless_host.h"
#include "widgets/keyboard.h"
#include "widgets/messages.h"

using namespace app;

namespace {

std::vector<std::string> records;

struct TextToolTest : ::testing::Test {
    TextToolTest() : host(1024, 768)
    {
        previous = platform::SetHost(&host);
        records.clear();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        ResetTutorialHooks();
        InstallUndoHistory();
        SetSettingsFolders(folder.Path(), folder.Path());
        SetNewDocumentDefaults(200, 100, 0, "Untitled");
        g_tutorialHooks.keystroke = [](uint32_t c) { records.push_back("key " + std::to_string(c)); };
        g_tutorialHooks.fontFace = [](const char* f) { records.push_back(std::string("face ") + f); };
        g_tutorialHooks.fontSize = [](int s) { records.push_back("size " + std::to_string(s)); };
        g_tutorialHooks.fontStyle = [](int b, int i) {
            records.push_back("style " + std::to_string(b) + std::to_string(i));
        };
        paint::SetColours(0xFF0000, 0xFFFFFF);
        InstallTextTool(&font);
        doc = CreateDocument(nullptr);
    }
    ~TextToolTest() override
    {
        ReleaseTextTool();
        if (doc)
            CloseDocument(doc);
        ResetDocumentHooks();
        ResetUndoUiHooks();
        ResetTutorialHooks();
        platform::SetHost(previous);
    }

    void Type(const std::string& s)
    {
        for (char c : s)
            TypeCanvasText(static_cast<unsigned char>(c));
    }
    // Pixels of the background layer that are no longer white.
    int Painted()
    {
        const Bitmap* p = doc->bottom->pixels;
        int n = 0;
        for (int32_t y = 0; y < p->height; ++y)
            for (int32_t x = 0; x < p->width; ++x)
                n += (PicPixel(p, x, y)[0] & PicPixel(p, x, y)[1]) != 255;
        return n;
    }

    ScratchFolder folder;
    platform::HeadlessHost host;
    platform::WindowHost* previous;
    TextFont font;
    Document* doc;
};

TEST_F(TextToolTest, TypedTextShowsAboveTheLayerAndGoesInAsOneUndoRecord)
{
    ASSERT_TRUE(StartCanvasText(doc, 20, 10));
    ASSERT_NE(doc->overlay, nullptr) << "the caret shows at once";
    Type("Hx");
    TypeCanvasText(8);
    Type("i\rA");
    EXPECT_EQ(CanvasText(), "Hi\nA");
    EXPECT_EQ(records, (std::vector<std::string>{"key 72", "key 120", "key 8", "key 105", "key 13", "key 65"}));
    EXPECT_EQ(Painted(), 0) << "nothing reaches the layer while typing";
    EXPECT_FALSE(CanUndo(doc));

    CommitCanvasText();
    EXPECT_FALSE(CanvasTextActive());
    EXPECT_EQ(doc->overlay, nullptr);
    const int painted = Painted();
    EXPECT_GT(painted, 50);
    // red text at the insertion point, the second line below the first, nothing left of it
    const uint8_t* p = PicPixel(doc->bottom->pixels, 22, 17);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[1], 0);
    for (int32_t y = 0; y < 100; ++y)
        EXPECT_EQ(PicPixel(doc->bottom->pixels, 19, y)[1], 255) << y;
    EXPECT_TRUE(doc->modified);

    ASSERT_TRUE(Undo(doc));
    EXPECT_EQ(Painted(), 0);
    EXPECT_FALSE(CanUndo(doc)) << "the whole text was one record";
    ASSERT_TRUE(Redo(doc));
    EXPECT_EQ(Painted(), painted);
}

TEST_F(TextToolTest, RefusalsLeaveTheLayerAlone)
{
    for (auto [x, y] : {std::pair{-1, 5}, {200, 5}, {5, 100}, {5, -3}}) {
        EXPECT_FALSE(StartCanvasText(doc, x, y)) << x << ", " << y;
        EXPECT_FALSE(CanvasTextActive());
        EXPECT_EQ(doc->overlay, nullptr);
    }
    EXPECT_EQ(TypeCanvasText('a'), 0) << "no insertion point, no typing";

    // Escape drops what was typed
    ASSERT_TRUE(StartCanvasText(doc, 5, 5));
    Type("abc");
    TypeCanvasText(27);
    EXPECT_FALSE(CanvasTextActive());
    EXPECT_EQ(doc->overlay, nullptr);
    // a place without typing, and text near the edge: only what lies on the picture goes in
    ASSERT_TRUE(StartCanvasText(doc, 5, 5));
    CommitCanvasText();
    EXPECT_FALSE(CanUndo(doc));
    ASSERT_TRUE(StartCanvasText(doc, 195, 95));
    Type("WWWW");
    CommitCanvasText();
    EXPECT_TRUE(CanUndo(doc));
    EXPECT_EQ(doc->bottom->pixels->width, 200) << "the layer does not grow past the picture";
    EXPECT_EQ(Painted(), 5 * 1) << "one column of five pixels of the first block";

    // a second press commits the first text before it places the new point
    ASSERT_TRUE(StartCanvasText(doc, 10, 40));
    Type("a");
    ASSERT_TRUE(StartCanvasText(doc, 100, 40));
    EXPECT_TRUE(CanvasText().empty());
    EXPECT_GT(Painted(), 5);
}

TEST_F(TextToolTest, FontFacesSizesAndTheirRecords)
{
    EXPECT_EQ(AvailableFace("times new roman"), "Times New Roman");
    EXPECT_EQ(AvailableFace("A Font Long Gone"), "Arial");
    SetTextSize(1000);
    EXPECT_EQ(CurrentTextFont().size, kFontSizeMax);
    SetTextSize(0);
    EXPECT_EQ(CurrentTextFont().size, kFontSizeMin);
    SetTextStyle(true, false, true);
    SetTextFace("courier new");
    EXPECT_STREQ(CurrentTextFont().face, "Courier New");
    EXPECT_EQ(records, (std::vector<std::string>{"size 400", "size 4", "style 10", "face Courier New"}));

    // a stored face the system no longer has is replaced when the tool starts
    ReleaseTextTool();
    std::snprintf(font.face, sizeof font.face, "%s", "Gone");
    font.size = -7;
    InstallTextTool(&font);
    EXPECT_STREQ(font.face, "Arial");
    EXPECT_EQ(font.size, kFontSizeMin);
}


TEST_F(TextToolTest, AFontTriedOutShowsAtOnceAndLeavesNoTrace)
{
    ASSERT_TRUE(StartCanvasText(doc, 10, 10));
    Type("ab");
    ASSERT_NE(doc->overlay, nullptr);
    const int32_t small = doc->overlay->width;
    records.clear();

    TextFont big = CurrentTextFont();
    big.size = 40;
    PreviewTextFont(&big);
    ASSERT_NE(doc->overlay, nullptr);
    EXPECT_GT(doc->overlay->width, small * 2) << "the running text is drawn in the font tried out, without a key";
    EXPECT_EQ(CurrentTextFont().size, 12) << "trying out keeps nothing";
    PreviewTextFont(nullptr);
    EXPECT_EQ(doc->overlay->width, small);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(CanvasText(), "ab");
}

TEST_F(TextToolTest, WhileALessonPlaysItsTextTakesNoKeysOfThePainter)
{
    ASSERT_TRUE(StartCanvasText(doc, 10, 10));
    g_tutorialHooks.playing = [] { return true; };
    widgets::RouteKeyboard(widgets::kMsgChar, 'x', 0);
    widgets::RouteKeyboard(widgets::kMsgKeyDown, widgets::kVkLeft, 0);
    TypeCanvasText('a');   // the lesson's own key
    widgets::RouteKeyboard(widgets::kMsgKeyDown, widgets::kVkHome, 0);
    TypeCanvasText('b');
    EXPECT_EQ(CanvasText(), "ab");
    g_tutorialHooks.playing = [] { return false; };
    widgets::RouteKeyboard(widgets::kMsgChar, 'c', 0);
    EXPECT_EQ(CanvasText(), "abc") << "the painter types again once the lesson is over";
}

}  // namespace
