/*
 * Routes the scanner and camera commands to a platform scanner driver, held in one file-level
 * pointer. InstallAcquisition sets that pointer and also wires the driver into the shell's open,
 * close and message seams. Choosing a source loads the device's stored name, lets the driver's
 * selection dialog pick one and saves the pick. Acquiring uses the stored name, and first asks for
 * a source when none is stored. Having no driver, a missing scanner or a failed acquire each ends
 * in the same warning box.
 */
#include "app/acquire.h"

#include <cstring>

#include "app/options.h"
#include "app/resource.h"
#include "app/shell_seams.h"
#include "document/document_hooks.h"

namespace app {

const char* const kNoInputDeviceText = "Unable to open the Image input device.";

namespace {

// Null until InstallAcquisition runs, or when it is given null; every helper checks it, so without
// a driver the seams do nothing and the commands only warn.
const platform::ScannerDriver* driver = nullptr;

constexpr char kNoDevice[] = "NONE";
constexpr int kNameSize = 256;

void OpenDriver(void* window)
{
    if (driver)
        driver->open(window);
}
void CloseDriver()
{
    if (driver)
        driver->close();
}
bool DriverMessage(void* msg) { return driver && driver->message(msg); }

void CannotOpen() { g_documentHooks.messageBox(kNoInputDeviceText, "WARNING"); }

// The source selection for a device, starting from its stored name; true when a source was chosen
// (and stored).
bool ChooseSource(Device device)
{
    char current[kNameSize] = {}, chosen[kNameSize] = {};
    LoadDeviceName(device, current, sizeof current);
    // With no driver the answer counts as kScannerMissing, so the user still gets the warning.
    const int answer = driver ? driver->select(current, chosen, sizeof chosen) : platform::kScannerMissing;
    if (answer == platform::kScannerMissing)
        CannotOpen();
    // Any answer other than kScannerChosen, or a chosen name that is empty, leaves the stored name
    // unchanged.
    if (answer != platform::kScannerChosen || !chosen[0])
        return false;
    SaveDeviceName(device, chosen);
    return true;
}

void Acquire(Device device)
{
    char name[kNameSize] = {};
    LoadDeviceName(device, name, sizeof name);
    // An empty stored name is treated the same as "NONE".
    if (!name[0] || std::strcmp(name, kNoDevice) == 0) {
        if (!ChooseSource(device))
            return;
        // The name is read back from storage, so the acquisition uses what SaveDeviceName kept.
        LoadDeviceName(device, name, sizeof name);
    }
    if (!driver || !driver->acquire(name))
        CannotOpen();
}

}  // namespace

void InstallAcquisition(const platform::ScannerDriver* d)
{
    driver = d;
    g_shellSeams.openScanner = OpenDriver;
    g_shellSeams.closeScanner = CloseDriver;
    g_shellSeams.offerMessage = DriverMessage;
}

int AcquireCommand(int command, intptr_t)
{
    switch (command) {
    // The command is taken (1) even when the selection was cancelled.
    case IDM_SELECT_SCANNER: ChooseSource(Device::Scanner); return 1;
    case IDM_SELECT_CAMERA: ChooseSource(Device::Camera); return 1;
    case IDM_SCAN: Acquire(Device::Scanner); return 1;
    case IDM_CAMERA: Acquire(Device::Camera); return 1;
    }
    return 0;
}

}  // namespace app
