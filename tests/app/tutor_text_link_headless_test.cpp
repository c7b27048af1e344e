// Text in a lesson: typed with the text tool while recording, with the font changed between the
// words, and played into a fresh paper through the player, the text tool and the painting engine;
// the played picture must be the painted one, and the painter's own font is back afterwards.
#include "app/tutor_text_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/settings.h"
#include "app/text_tool.h"
#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/view_mapping.h"
#include "paint/canvas_input.h"
#include "paint/tool_state.h"
#include "platform/headless/headless_host.h"
#include "tutor/headless_engine.h"
#include "tutor/playback.h"
#include "tutor/recorder.h"
#include "tutor/session.h"

namespace {

constexpr int32_t kW = 220, kH = 120;

struct TutorTextLink : ::testing::Test {
    TutorTextLink() : host(1024, 768)
    {
        previous = platform::SetHost(&host);
        app::SetSettingsFolders(folder.Path(), folder.Path());
    }
    ~TutorTextLink() override
    {
        app::ReleaseTextTool();
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        tutor::ResetHeadlessEngine();
        platform::SetHost(previous);
    }
    // The engine, the text tool and the link as the program has them, on a white paper.
    Document* Fresh()
    {
        app::ReleaseTextTool();
        tutor::ResetHeadlessEngine();
        app::InstallTextTool(&font);
        app::InstallTutorTextLink();
        return tutor::NewHeadlessPaper(kW, kH);
    }
    static void Type(const std::string& s)
    {
        for (char c : s)
            app::TypeCanvasText(static_cast<unsigned char>(c));
    }
    static std::vector<uint8_t> Composite(Document* doc)
    {
        ComposeDocument(doc, nullptr);
        const Bitmap* c = doc->composite;
        return std::vector<uint8_t>(c->bits, c->bits + PicBytes(c));
    }

    ScratchFolder folder;
    platform::HeadlessHost host;
    platform::WindowHost* previous;
    app::TextFont font;
};

TEST_F(TutorTextLink, TypedTextAndFontChangesPlayBackAndThePaintersFontReturns)
{
    using namespace paint;
    const ViewMapping v{0, 0, kW, kH, 0, 0, kW, kH};
    Document* doc = Fresh();
    ASSERT_NE(doc, nullptr);
    SetColours(0x203080, 0xFFFFFF);
    ToolBoxCommand(kCmdText);
    ASSERT_EQ(tutor::BeginRecording(kW, kH), 1);
    // what choosing the text tool records in the program: the whole font
    app::SetTextFace("Times New Roman");
    app::SetTextStyle(false, false, false);
    app::SetTextSize(14);
    CanvasPress(v, kKeyLButton, 10, 10);
    CanvasRelease(v, 0, 10, 10);
    Type("Ab");
    app::SetTextSize(28);
    Type("c\rd");
    CanvasPress(v, kKeyLButton, 120, 70);   // puts the first text in, starts the second
    CanvasRelease(v, 0, 120, 70);
    app::SetTextStyle(true, true, false);
    app::SetTextFace("Courier New");
    Type("xyz\b");
    ToolBoxCommand(kCmdBrush);   // puts it in
    const std::vector<uint8_t> painted = Composite(doc);
    const std::string lesson = folder.File("text.tur");
    ASSERT_EQ(PT_WriteBlockLink(tutor::TheSession().chain, lesson.c_str()), 1);
    tutor::AbandonRecording();

    doc = Fresh();
    ASSERT_NE(doc, nullptr);
    const std::vector<uint8_t> blank = Composite(doc);
    // the painter's own font, which the lesson must not take away
    app::SetTextFace("Arial");
    app::SetTextSize(9);
    ASSERT_EQ(tutor::PlayHere(lesson.c_str()), 1);
    const std::vector<uint8_t> played = Composite(doc);
    EXPECT_NE(played, blank);
    EXPECT_TRUE(played == painted) << "the played text differs from the typed one";
    EXPECT_STREQ(app::CurrentTextFont().face, "Arial");
    EXPECT_EQ(app::CurrentTextFont().size, 9);
}

}  // namespace
