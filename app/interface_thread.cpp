#include "app/interface_thread.h"

#include "tutor/playback.h"

namespace app {
namespace {

InterfaceRunner runner = nullptr;

}  // namespace

void SetInterfaceRunner(InterfaceRunner r) { runner = r; }

void RunOnInterfaceThread(InterfaceTask task, void* data)
{
    if (runner && tutor::OnPlaybackThread()) {
        // the interface draws what it does; the record holds the screen for the worker otherwise
        tutor::LendScreen();
        runner(task, data);
        tutor::TakeScreenBack();
    } else
        task(data);
}

}  // namespace app
