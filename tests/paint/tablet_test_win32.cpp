// The stylus through the program's real Wintab loading path: wintab32.dll here is our scripted
// stand-in, which Wine loads instead of its own (WINEDLLOVERRIDES), so pressure, the eraser end and the
// same-point rule are seen exactly as the program sees a tablet.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "document/document_hooks.h"
#include "document/effect_params.h"
#include "paint/canvas_hooks.h"
#include "paint/canvas_input.h"
#include "paint/stroke.h"
#include "paint/tablet.h"
#include "paint/tool_settings.h"
#include "paint/tool_state.h"
#include "platform/tablet.h"

using namespace paint;

namespace {

std::vector<std::pair<double, double>> g_dabs;
std::vector<int> g_pressures;

void CountDab(Document*, Layer* layer, double x, double y)
{
    g_dabs.emplace_back(x + layer->props.x, y + layer->props.y);
    g_pressures.push_back(g_dab.pressure);
    g_dab.dabReady = 0;
}

constexpr ViewMapping kView{0, 0, 400, 300, 0, 0, 400, 300};

class TabletTest : public ::testing::Test {
protected:
    Document* doc = nullptr;
    std::string script;
    void SetUp() override
    {
        ResetDocumentHooks();
        ResetCanvasHooks();
        ResetToolSettings();
        ResetToolState();
        ResetCanvasInput();
        SetDefaultEffectParams();
        SetNewDocumentDefaults(400, 300, 0, "Untitled");
        doc = CreateDocument(nullptr);
        char folder[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        script = std::string(folder) + "brisalo_wintab_script.txt";
        SetEnvironmentVariableA("BRISALO_WINTAB_SCRIPT", script.c_str());
        g_dabs.clear();
        g_pressures.clear();
    }
    void TearDown() override
    {
        TabletStop();
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        DeleteFileA(script.c_str());
    }
    int Start(const std::string& text)
    {
        FILE* f = std::fopen(script.c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return TabletStart(platform::SystemTablet(), nullptr, 1024, 768);
    }
    void Brush()
    {
        ToolBoxCommand(kCmdBrush);
        g_dab.routine = CountDab;
        g_dab.spacing = 1.0;
    }
};

TEST_F(TabletTest, NoTabletAndAnUnusableOne)
{
    EXPECT_EQ(Start("absent\n"), 0);
    EXPECT_FALSE(TabletOpen());
    EXPECT_EQ(Start("unusable\n"), -1);
    EXPECT_FALSE(TabletOpen());
}

TEST_F(TabletTest, PacketsDriveTheStrokeWithTheirPressure)
{
    ASSERT_EQ(Start("pressure 0 1023\n"
                    "packet 1 0 100 100 512\n"
                    "packet 1 0 90 90 300\n"   // queued behind: dropped, only the oldest counts
                    "next\n"
                    "packet 1 0 110 100 1023\n"),
              1);
    Brush();
    SetToolSize(10);
    CanvasPress(kView, kKeyLButton, 100, 100);
    g_dab.stylusInUse = 1;
    CanvasMove(kView, kKeyLButton, 300, 200);   // the oldest packet counts, not the mouse's point
    EXPECT_EQ(CurrentTabletStatus().lastPressure, 128);   // MulDiv(512, 255, 1023)
    ASSERT_EQ(g_dabs.size(), 1u);                          // the resting dab at the press point
    EXPECT_DOUBLE_EQ(g_dabs[0].first, 100);
    CanvasMove(kView, kKeyLButton, 300, 200);
    EXPECT_EQ(CurrentTabletStatus().lastPressure, 255);
    ASSERT_GT(g_dabs.size(), 5u);
    for (const auto& [x, y] : g_dabs) {
        EXPECT_LT(x, 110);
        EXPECT_DOUBLE_EQ(y, 100);
    }
    // with the queue empty and the pen down, the mouse does not paint either
    const size_t dabs = g_dabs.size();
    EXPECT_EQ(CanvasMove(kView, kKeyLButton, 250, 150), 1);
    EXPECT_EQ(g_dabs.size(), dabs);
    CanvasRelease(kView, 0, 250, 150);
}

TEST_F(TabletTest, APressDropsStalePackets)
{
    ASSERT_EQ(Start("packet 1 0 10 10 500\n"), 1);
    Brush();
    TabletPress();
    CanvasPress(kView, kKeyLButton, 100, 100);
    // nothing queued and no pen contact: the mouse paints
    CanvasMove(kView, kKeyLButton, 120, 100);
    ASSERT_FALSE(g_dabs.empty());
    EXPECT_GT(g_dabs.back().first, 110);
    CanvasRelease(kView, 0, 120, 100);
}

TEST_F(TabletTest, EraserEndSwitchesToTheStylusEraserAndBack)
{
    ASSERT_EQ(Start("packet 2 0 50 50 800\nnext\npacket 1 0 60 50 800\n"), 1);
    Brush();
    CanvasPress(kView, kKeyLButton, 40, 50);
    g_dab.stylusInUse = 1;
    CanvasMove(kView, kKeyLButton, 41, 50);
    EXPECT_EQ(CurrentTool(), kToolStylusEraser);
    CanvasMove(kView, kKeyLButton, 42, 50);
    EXPECT_EQ(CurrentTool(), kToolBrush);
    CanvasRelease(kView, 0, 42, 50);
}

TEST_F(TabletTest, APacketAtThePreviousPointPaintsNothing)
{
    ASSERT_EQ(Start("packet 1 0 70 70 600\nnext\npacket 1 0 70 70 700\n"), 1);
    Brush();
    CanvasPress(kView, kKeyLButton, 60, 70);
    g_dab.stylusInUse = 1;
    CanvasMove(kView, kKeyLButton, 61, 70);
    const size_t after = g_dabs.size();
    EXPECT_GT(after, 0u);
    EXPECT_EQ(CanvasMove(kView, kKeyLButton, 62, 70), 1);   // consumed
    EXPECT_EQ(g_dabs.size(), after);
    EXPECT_EQ(CurrentTabletStatus().lastPressure, 174);   // MulDiv(700, 255, 1023), rounded
    CanvasRelease(kView, 0, 62, 70);
}

TEST_F(TabletTest, PressMarkCountsWhileThePressureButtonIsDown)
{
    ASSERT_EQ(Start("pressure 0 1000\nbutton 0\nmarks 0 200\n"), 1);
    // button 0 down: pressure above the press mark over the rest of the range
    const platform::TabletPacket down{1, 1, 0, 0, 600, 0, 0, 0};
    EXPECT_EQ(PacketPressure(down), 128);   // MulDiv(400, 255, 800)
    const platform::TabletPacket up{1, 0, 0, 0, 600, 0, 0, 0};
    EXPECT_EQ(PacketPressure(up), 153);     // MulDiv(600, 255, 1000)
    const platform::TabletPacket wild{1, 0, 0, 0, 5000, 0, 0, 0};
    EXPECT_EQ(PacketPressure(wild), 255);   // out of range: clamped
}

}  // namespace
