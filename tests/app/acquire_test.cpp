// The scanner and camera commands over a driver of the test's own: which source name is offered,
// stored and acquired, and when the program says that the device cannot be opened.
#include "app/acquire.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/scratch_folder.h"
#include "app/options.h"
#include "app/resource.h"
#include "app/settings.h"
#include "app/shell_seams.h"
#include "document/document_hooks.h"

using namespace app;

namespace {

struct Calls {
    std::vector<std::string> offered;    // names the selection was shown with
    std::vector<std::string> acquired;   // names acquired
    std::vector<std::string> messages;   // "caption: text"
    int answer = platform::kScannerChosen;
    std::string choice = "Flatbed 2400";
    bool opens = true;
} calls;

int Select(const char* current, char* chosen, int size)
{
    calls.offered.emplace_back(current);
    if (calls.answer == platform::kScannerChosen)
        std::snprintf(chosen, static_cast<size_t>(size), "%s", calls.choice.c_str());
    return calls.answer;
}
bool Acquire(const char* name)
{
    calls.acquired.emplace_back(name);
    return calls.opens;
}
void Open(void*) {}
void Close() {}
bool Message(void*) { return false; }
constexpr platform::ScannerDriver kDriver{Open, Close, Select, Acquire, Message};

std::string Stored(Device device)
{
    char name[256] = {};
    LoadDeviceName(device, name, sizeof name);
    return name;
}

class AcquireTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(std::filesystem::path(run.Path()) / "sys");
        SetSettingsFolders(run.Path(), run.File("sys"));
        calls = Calls{};
        ResetDocumentHooks();
        g_documentHooks.messageBox = [](const char* text, const char* caption) {
            calls.messages.push_back(std::string(caption) + ": " + text);
            return int(kAnswerYes);
        };
        InstallAcquisition(&kDriver);
    }
    void TearDown() override
    {
        ResetShellSeams();
        ResetDocumentHooks();
    }
    ScratchFolder run;
};

const std::string kCannotOpen = "WARNING: Unable to open the Image input device.";

TEST_F(AcquireTest, AFirstScanAsksForTheSourceStoresItAndAcquiresFromIt)
{
    EXPECT_EQ(Stored(Device::Scanner), "NONE");
    EXPECT_EQ(AcquireCommand(IDM_SCAN, 0), 1);
    EXPECT_EQ(calls.offered, std::vector<std::string>{"NONE"});
    EXPECT_EQ(calls.acquired, std::vector<std::string>{"Flatbed 2400"});
    EXPECT_EQ(Stored(Device::Scanner), "Flatbed 2400");
    EXPECT_EQ(Stored(Device::Camera), "NONE");
    EXPECT_TRUE(calls.messages.empty());

    // the next scan goes straight to the stored source
    calls.offered.clear();
    EXPECT_EQ(AcquireCommand(IDM_SCAN, 0), 1);
    EXPECT_TRUE(calls.offered.empty());
    EXPECT_EQ(calls.acquired.back(), "Flatbed 2400");
}

TEST_F(AcquireTest, ChoosingASourceOffersTheStoredOneAndKeepsItWhenCancelled)
{
    SaveDeviceName(Device::Camera, "Pocket Cam");
    calls.choice = "Studio Cam";
    EXPECT_EQ(AcquireCommand(IDM_SELECT_CAMERA, 0), 1);
    EXPECT_EQ(calls.offered, std::vector<std::string>{"Pocket Cam"});
    EXPECT_EQ(Stored(Device::Camera), "Studio Cam");
    EXPECT_EQ(Stored(Device::Scanner), "NONE");
    EXPECT_TRUE(calls.acquired.empty());   // choosing does not acquire

    calls.answer = platform::kScannerCancelled;
    EXPECT_EQ(AcquireCommand(IDM_SELECT_CAMERA, 0), 1);
    EXPECT_EQ(Stored(Device::Camera), "Studio Cam");
    // a first camera picture whose selection is cancelled acquires nothing and says nothing
    SaveDeviceName(Device::Camera, "NONE");
    EXPECT_EQ(AcquireCommand(IDM_CAMERA, 0), 1);
    EXPECT_TRUE(calls.acquired.empty());
    EXPECT_EQ(Stored(Device::Camera), "NONE");
    EXPECT_TRUE(calls.messages.empty());
}

TEST_F(AcquireTest, ASourceThatCannotBeOpenedIsToldOnce)
{
    SaveDeviceName(Device::Camera, "Pocket Cam");
    calls.opens = false;
    EXPECT_EQ(AcquireCommand(IDM_CAMERA, 0), 1);
    EXPECT_EQ(calls.acquired, std::vector<std::string>{"Pocket Cam"});
    EXPECT_EQ(calls.messages, std::vector<std::string>{kCannotOpen});

    // without any source manager, choosing and acquiring both say so, once each
    calls.messages.clear();
    calls.answer = platform::kScannerMissing;
    EXPECT_EQ(AcquireCommand(IDM_SELECT_SCANNER, 0), 1);
    EXPECT_EQ(AcquireCommand(IDM_SCAN, 0), 1);
    EXPECT_EQ(calls.messages, (std::vector<std::string>{kCannotOpen, kCannotOpen}));
    EXPECT_EQ(Stored(Device::Scanner), "NONE");

    // and a program without a scanner driver at all
    calls.messages.clear();
    InstallAcquisition(nullptr);
    SaveDeviceName(Device::Scanner, "Flatbed 2400");
    EXPECT_EQ(AcquireCommand(IDM_SCAN, 0), 1);
    EXPECT_EQ(calls.messages, std::vector<std::string>{kCannotOpen});
    EXPECT_EQ(AcquireCommand(IDM_EXPORT, 0), 0);   // not one of the four
}

}  // namespace
