// A lesson that types text: recorded with the text tool as a painter uses it (the tool, a font size,
// a press, keys, another tool), it plays back to the same layer, on the calling thread and on the
// player's worker thread, whose text work is handed to the interface thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/interface_thread.h"
#include "app/settings.h"
#include "app/text_tool.h"
#include "chainstore/chainstore.h"
#include "document/document_core.h"
#include "document/layer.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "document/view_mapping.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/tool_state.h"
#include "platform/headless/headless_host.h"
#include "tutor/headless_engine.h"
#include "tutor/playback.h"
#include "tutor/recorder.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"

using namespace app;

namespace {

constexpr int32_t kW = 200, kH = 100;

// The interface thread of the test: work the player's thread sends waits in a queue until the test's
// own thread, waiting for the lesson to end, takes it.
struct Queue {
    std::mutex lock;
    std::condition_variable done;
    std::deque<std::pair<InterfaceTask, void*>> tasks;
    int finished = 0;
    int sent = 0;
    bool sentFromOtherThread = true;
    std::thread::id interfaceThread;
};
Queue queue;

void SendToInterface(InterfaceTask task, void* data)
{
    std::unique_lock<std::mutex> hold(queue.lock);
    ++queue.sent;
    queue.sentFromOtherThread = queue.sentFromOtherThread && std::this_thread::get_id() != queue.interfaceThread;
    const int ticket = queue.finished + static_cast<int>(queue.tasks.size()) + 1;
    queue.tasks.emplace_back(task, data);
    queue.done.wait(hold, [ticket] { return queue.finished >= ticket; });
}

void RunSentWork()
{
    std::unique_lock<std::mutex> hold(queue.lock);
    while (!queue.tasks.empty()) {
        auto [task, data] = queue.tasks.front();
        queue.tasks.pop_front();
        hold.unlock();
        task(data);
        hold.lock();
        ++queue.finished;
        queue.done.notify_all();
    }
}

struct TextLessonTest : ::testing::Test {
    TextLessonTest() : host(1024, 768)
    {
        previous = platform::SetHost(&host);
        SetSettingsFolders(folder.Path(), folder.Path());
        tutor::ResetHeadlessEngine();
        InstallTextTool(&font);
        SetNewDocumentDefaults(kW, kH, 0, "Untitled");
        lesson = folder.Path() + "/typed.tur";
    }
    ~TextLessonTest() override
    {
        tutor::StopForQuit();
        SetInterfaceRunner(nullptr);
        ReleaseTextTool();
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        tutor::ResetTutorSeam();
        ResetDocumentHooks();
        ResetUndoUiHooks();
        ResetTutorialHooks();
        paint::ResetCanvasHooks();
        platform::SetHost(previous);
    }

    // Records "Hi", a new line and "there" at (20, 10) in red and 20 points; returns the layer it
    // made.
    std::vector<uint8_t> RecordTyping()
    {
        Document* doc = CreateDocument(nullptr);
        EXPECT_NE(doc, nullptr);
        const ViewMapping v{0, 0, kW, kH, 0, 0, kW, kH};
        paint::SetColours(0xFF0000, 0xFFFFFF);
        EXPECT_EQ(tutor::BeginRecording(kW, kH), 1);
        paint::ToolBoxCommand(paint::kCmdText);
        SetTextSize(20);
        paint::CanvasPress(v, paint::kKeyLButton, 20, 10);
        paint::CanvasRelease(v, 0, 20, 10);
        for (char c : std::string("Hi\rthere"))
            TypeCanvasText(static_cast<unsigned char>(c));
        paint::ToolBoxCommand(paint::kCmdBrush);   // the text goes into the layer
        tutor::Session& s = tutor::TheSession();
        EXPECT_TRUE(s.chain && PT_WriteBlockLink(s.chain, lesson.c_str()) == 1);
        tutor::AbandonRecording();
        std::vector<uint8_t> layer = Pixels(doc);
        CloseDocument(doc);
        return layer;
    }

    static std::vector<uint8_t> Pixels(Document* doc)
    {
        const Bitmap* p = doc && doc->bottom ? doc->bottom->pixels : nullptr;
        return p ? std::vector<uint8_t>(p->bits, p->bits + PicBytes(p)) : std::vector<uint8_t>();
    }
    static int Red(const std::vector<uint8_t>& pixels)
    {
        int n = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            n += pixels[i + 2] > 200 && pixels[i + 1] < 60;
        return n;
    }
    // A fresh paper with the font back at its start-up size.
    Document* Paper()
    {
        SetTextSize(12);
        paint::SetColours(0, 0xFFFFFF);
        paint::ToolBoxCommand(paint::kCmdBrush);
        return CreateDocument(nullptr);
    }

    ScratchFolder folder;
    platform::HeadlessHost host;
    platform::WindowHost* previous;
    TextFont font;
    std::string lesson;
};

TEST_F(TextLessonTest, TypedTextPlaysBackIntoTheLayer)
{
    const std::vector<uint8_t> recorded = RecordTyping();
    ASSERT_GT(Red(recorded), 100) << "the recording put the text into the layer";

    Document* doc = Paper();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(tutor::PlayHere(lesson.c_str()), 1);
    EXPECT_FALSE(CanvasTextActive()) << "the lesson's next tool committed the text";
    EXPECT_EQ(CurrentTextFont().size, 20) << "the font record was replayed";
    EXPECT_EQ(Pixels(doc), recorded);
}

TEST_F(TextLessonTest, OnThePlayersThreadTheTextIsTypedOnTheInterfaceThread)
{
    const std::vector<uint8_t> recorded = RecordTyping();
    Document* doc = Paper();
    ASSERT_NE(doc, nullptr);
    queue.interfaceThread = std::this_thread::get_id();
    queue.sent = 0;
    SetInterfaceRunner(SendToInterface);

    ASSERT_EQ(tutor::StartPlayback(lesson.c_str()), 1);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (tutor::TheSession().playing && std::chrono::steady_clock::now() < give_up) {
        RunSentWork();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RunSentWork();
    ASSERT_TRUE(tutor::WaitForPlaybackEnd(5000));
    // the press, eight keys, the font size and the commit at least
    EXPECT_GE(queue.sent, 11);
    EXPECT_TRUE(queue.sentFromOtherThread);
    EXPECT_EQ(Pixels(doc), recorded);
}

}  // namespace
