#include "app/interface_thread.h"

#include "tutor/playback.h"

namespace app {
namespace {

InterfaceRunner runner = nullptr;

}  // namespace

void SetInterfaceRunner(InterfaceRunner r) { runner = r; }

void RunOnInterfaceThread(InterfaceTask task, void* data)
{
    if (runner && tutor::OnPlaybackThread())
        runner(task, data);
    else
        task(data);
}

}  // namespace app
