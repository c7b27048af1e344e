// The Windows side of cursors and sound on the program's own staged files: every tool cursor loads
// as a cursor with its hotspot where the file puts it, and the DirectSound library plays the painting
// sounds (or, where Wine finds no sound device, stays silent without failing anything).
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cursor_files.h"
#include "platform/stereo_sound.h"

namespace {

const std::string kStage = TEST_STAGE;

TEST(MediaWin32, ToolCursorsLoadWithTheirHotspots)
{
    const char* names[] = {"cbrush", "brush", "water", "sharp", "jet",    "fill",  "absorb", "stand",  "lasso",
                           "typer",  "light", "dark",  "stamp", "rubber", "magic", "pencil", "Carb",   "chalk",
                           "legend", "mike",  "pbrush", "lmove", "move",  "zoom+", "zoom-",  "selmove"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = kStage + "\\cursor\\" + name + ".ncr";
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GE(bytes.size(), 22u);
        const unsigned hx = uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8, hy = uint8_t(bytes[12]) | uint8_t(bytes[13]) << 8;
        HCURSOR cursor = LoadCursorFromFileA(path.c_str());
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, hx);
        EXPECT_EQ(info.yHotspot, hy);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        EXPECT_TRUE(platform::ShowCursorFile(path.c_str()));
    }
    EXPECT_FALSE(platform::ShowCursorFile((kStage + "\\cursor\\no-such.ncr").c_str()));
}

TEST(MediaWin32, TheSoundLibraryPlaysLoopsAndOneOffsOrStaysSilent)
{
    HWND wnd = CreateWindowA("STATIC", "sound", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!platform::Init_KMStereoLib(wnd, "Brisalo 6")) {
        // no device: every call is nothing and says so
        platform::SoundRecord r{1, 1, 0, 0};
        EXPECT_EQ(platform::DDOpenWaveFiles((kStage + "\\wave\\brush.wav").c_str()), 0);
        EXPECT_EQ(platform::StartDSound(wnd, &r), 0);
        EXPECT_EQ(platform::StopDSound(&r), 0);
        DestroyWindow(wnd);
        GTEST_SKIP() << "no sound device here";
    }
    platform::SoundRecord brush{platform::DDOpenWaveFiles((kStage + "\\wave\\brush.wav").c_str()), 1, 0, 0};
    platform::SoundRecord knock{platform::DDOpenWaveFiles((kStage + "\\wave\\105.wav").c_str()), 0, 0, 0};
    ASSERT_GT(brush.sound, 0);
    ASSERT_GT(knock.sound, 0);
    EXPECT_NE(brush.sound, knock.sound);
    EXPECT_EQ(platform::DDOpenWaveFiles((kStage + "\\wave\\missing.wav").c_str()), 0);
    EXPECT_EQ(platform::DDOpenWaveFiles((kStage + "\\startcb.sys").c_str()), 0);  // not a wave file
    EXPECT_EQ(platform::StartDSound(wnd, &brush), 1);
    EXPECT_EQ(platform::StartDSound(wnd, &brush), 1);  // plays on
    EXPECT_EQ(platform::ChangeOutputPan(&brush, -2000), 1);
    EXPECT_EQ(platform::ChangeOutputVol(&brush, -20000), 1);
    EXPECT_EQ(brush.volume, -10000);  // clamped to silence
    EXPECT_EQ(platform::StartDSound(wnd, &knock), 1);
    EXPECT_EQ(platform::DDSoundTimerHandler(wnd, 23), 0);
    EXPECT_EQ(platform::StopDSound(&brush), 1);
    platform::RemoveFromSndList(&knock);
    platform::Clear_KMStereoLib();
    EXPECT_FALSE(platform::StereoLibStarted());
    EXPECT_EQ(platform::StartDSound(wnd, &brush), 0);
    DestroyWindow(wnd);
}

}  // namespace
