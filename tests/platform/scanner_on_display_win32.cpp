// Scanners and cameras through the real TWAIN source manager of the system (Wine's twain_32.dll) and
// the test data source (sane.ds of this folder, copied into the prefix's TWAIN folder first): the
// selection, both devices' pictures arriving as message 1124 exactly as delivered, and the sources
// that cannot be opened.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/scanner.h"
#include "raster/bmp_file.h"
#include "twain_test_pictures.h"

namespace {

HWND g_window = nullptr;
HGLOBAL g_picture = nullptr;

LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == platform::kAcquiredPictureMessage) {
        g_picture = reinterpret_cast<HGLOBAL>(wp);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// The data source goes where the source manager looks for it, before the manager is first used.
bool InstallSource()
{
    char exe[MAX_PATH], windows[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string source(exe);
    source = source.substr(0, source.find_last_of('\\') + 1) + "sane.ds";
    GetWindowsDirectoryA(windows, sizeof windows);
    const std::string folder = std::string(windows) + (sizeof(void*) == 8 ? "\\twain_64" : "\\twain_32");
    CreateDirectoryA(folder.c_str(), nullptr);
    return CopyFileA(source.c_str(), (folder + "\\sane.ds").c_str(), FALSE) != 0;
}

// A selection window nobody answers or a source that never hands its picture over would hold the
// modal loop for ever: the whole run ends with a failure after this time instead.
constexpr DWORD kRunLimitMillis = 90000;

DWORD WINAPI Watchdog(void*)
{
    Sleep(kRunLimitMillis);
    std::fprintf(stderr, "scanner tests still running after %lu s: stopped\n", kRunLimitMillis / 1000);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

class ScannerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr))
            CloseHandle(watchdog);
        ASSERT_TRUE(InstallSource());
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ScannerTestWindow";
        RegisterClassA(&wc);
        g_window = CreateWindowA("ScannerTestWindow", "scanner test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                 nullptr, wc.hInstance, nullptr);
        driver = platform::SystemScanner();
        ASSERT_NE(driver, nullptr);
        driver->open(g_window);
    }
    static void TearDownTestSuite()
    {
        if (driver)
            driver->close();
        DestroyWindow(g_window);
    }
    void SetUp() override { ASSERT_NE(driver, nullptr); }

    // The program's loop: each message offered to the source first, until a picture came or the time
    // is up.
    static HGLOBAL WaitForPicture(DWORD millis)
    {
        g_picture = nullptr;
        const DWORD end = GetTickCount() + millis;
        while (!g_picture && static_cast<int32_t>(end - GetTickCount()) > 0) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
                continue;
            }
            if (driver->message(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return g_picture;
    }

    static const platform::ScannerDriver* driver;
};
const platform::ScannerDriver* ScannerTest::driver = nullptr;

// Every pixel of the delivered DIB against what the source painted.
void ExpectPicture(HGLOBAL memory, int32_t w, int32_t h, uint32_t (*pixel)(int32_t, int32_t))
{
    ASSERT_NE(memory, nullptr);
    Bitmap* b = DIBHandletoRGBDIB(GlobalLock(memory), GlobalSize(memory));
    GlobalUnlock(memory);
    GlobalFree(memory);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->width, w);
    ASSERT_EQ(b->height, h);
    int wrong = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = PicPixel(b, x, y);
            const uint32_t got = p[0] | (p[1] << 8) | (p[2] << 16);
            if (got != pixel(x, y) && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not " << pixel(x, y);
        }
    EXPECT_EQ(wrong, 0);
    DeletePic(b);
}

TEST_F(ScannerTest, EachDeviceDeliversItsPictureAsTheAcquiredMessage)
{
    ASSERT_TRUE(driver->acquire("Brisalo Test Scanner"));
    ExpectPicture(WaitForPicture(10000), twain_test::kScannerWidth, twain_test::kScannerHeight,
                  twain_test::ScannerPixel);
    ASSERT_TRUE(driver->acquire("Brisalo Test Camera"));
    ExpectPicture(WaitForPicture(10000), twain_test::kCameraWidth, twain_test::kCameraHeight,
                  twain_test::CameraPixel);
    // the source closed after its picture: a second scan opens it again
    ASSERT_TRUE(driver->acquire("Brisalo Test Scanner"));
    EXPECT_NE(WaitForPicture(10000), nullptr);
    GlobalFree(g_picture);
}

TEST_F(ScannerTest, UnknownAndRefusingSourcesCannotBeOpened)
{
    EXPECT_FALSE(driver->acquire("Brisalo Test Printer"));
    EXPECT_FALSE(driver->acquire(""));
    SetEnvironmentVariableA("BRISALO_TWAIN_REFUSE", "1");
    EXPECT_FALSE(driver->acquire("Brisalo Test Scanner"));
    SetEnvironmentVariableA("BRISALO_TWAIN_REFUSE", nullptr);
    EXPECT_EQ(WaitForPicture(300), nullptr);
}

// The source manager's own selection dialog, answered from a second thread as a person would: the
// camera picked in its list and OK, or Cancel.
struct Answerer {
    explicit Answerer(const char* pick) : pick_(pick), owner_(GetCurrentThreadId()), thread_([this] { Run(); }) {}
    ~Answerer()
    {
        stop_ = true;
        thread_.join();
    }
    bool answered() const { return answered_; }

private:
    static BOOL CALLBACK Find(HWND wnd, LPARAM self)
    {
        auto* a = reinterpret_cast<Answerer*>(self);
        char cls[32] = {};
        GetClassNameA(wnd, cls, sizeof cls);
        if (std::string(cls) == "#32770" && IsWindowVisible(wnd) && GetWindowThreadProcessId(wnd, nullptr) == a->owner_) {
            a->dialog_ = wnd;
            return FALSE;
        }
        return TRUE;
    }
    void Run()
    {
        while (!stop_ && !answered_) {
            dialog_ = nullptr;
            EnumWindows(Find, reinterpret_cast<LPARAM>(this));
            if (dialog_) {
                Sleep(200);
                if (pick_) {
                    HWND list = FindWindowExA(dialog_, nullptr, "ListBox", nullptr);
                    SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pick_));
                }
                PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(pick_ ? IDOK : IDCANCEL, BN_CLICKED), 0);
                answered_ = true;
            }
            Sleep(50);
        }
    }
    const char* pick_;
    DWORD owner_;
    HWND dialog_ = nullptr;
    std::atomic<bool> stop_{false}, answered_{false};
    std::thread thread_;
};

TEST_F(ScannerTest, TheSelectionNamesTheChosenSource)
{
    char chosen[platform::kScannerNameSize] = "unchanged";
    {
        Answerer answer("Brisalo Test Camera");
        EXPECT_EQ(driver->select("NONE", chosen, sizeof chosen), platform::kScannerChosen);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_STREQ(chosen, "Brisalo Test Camera");
    {
        Answerer answer(nullptr);
        std::strcpy(chosen, "unchanged");
        EXPECT_EQ(driver->select("Brisalo Test Camera", chosen, sizeof chosen), platform::kScannerCancelled);
    }
    EXPECT_STREQ(chosen, "unchanged");
}

}  // namespace
