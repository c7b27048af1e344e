// Work the tutorial player's thread hands to the interface thread.  Some of what a lesson replays
// lives on the interface thread only: the text being typed with its caret, keyboard focus and
// overlay is also touched by the caret's timer and the keyboard there.  The player waits until the
// work is done, so the lesson's records keep their order.
#pragma once
#include <type_traits>

namespace app {

using InterfaceTask = void (*)(void* data);
// Runs task on the interface thread and returns when it is done (the main window's private message).
using InterfaceRunner = void (*)(InterfaceTask task, void* data);

// Without a runner (headless hosts, tests) the work runs on the calling thread.
void SetInterfaceRunner(InterfaceRunner runner);

// Runs task(data) on the interface thread: directly unless called from the lesson player's thread.
void RunOnInterfaceThread(InterfaceTask task, void* data);

template <class F>
void RunOnInterfaceThread(F&& work)
{
    RunOnInterfaceThread([](void* data) { (*static_cast<std::remove_reference_t<F>*>(data))(); },
                         const_cast<void*>(static_cast<const void*>(&work)));
}

}  // namespace app
