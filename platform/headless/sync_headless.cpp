// Named objects inside one process: a table of them by name, each a recursive timed mutex or an
// event made of a flag and a condition variable.  Enough for tests and the headless tool, where
// the program is the only process that could share them.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "platform/sync.h"

namespace platform {

// One per name, or per unnamed open. The mutex flag says which half is in use; the other half's
// members stay idle.
struct Shared {
    bool mutex = false;
    // mutex
    std::recursive_timed_mutex lock;
    // event
    std::mutex guard;
    std::condition_variable changed;
    bool set = false;
};

struct SyncObject {
    // One per handle: each open makes a new SyncObject sharing the Shared, and CloseSync deletes
    // only this handle.
    std::shared_ptr<Shared> shared;
};

struct WorkerThread {
    std::thread thread;
    std::mutex guard;
    std::condition_variable ended;
    // Set by the thread under guard once body has returned.
    bool done = false;
};

namespace {

std::mutex g_tableLock;
// Weak entries let an object die with its last handle. The next open of that name then makes a
// fresh one, so an event's set state is lost. Expired entries stay in the map.
std::map<std::string, std::weak_ptr<Shared>> g_table;

SyncObject* Open(const char* name, bool mutex)
{
    try {
        std::lock_guard<std::mutex> hold(g_tableLock);
        std::shared_ptr<Shared> shared;
        // A null or empty name always gets a new, unshared object. For a new name, operator[]
        // inserts an empty entry whose lock gives null.
        if (name && *name)
            shared = g_table[name].lock();
        if (shared && shared->mutex != mutex)
            return nullptr;   // the name belongs to an object of the other kind
        if (!shared) {
            shared = std::make_shared<Shared>();
            shared->mutex = mutex;
            if (name && *name)
                g_table[name] = shared;
        }
        // Allocation failure throws and is caught below, giving null.
        return new SyncObject{shared};
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

SyncObject* OpenNamedMutex(const char* name) { return Open(name, true); }
SyncObject* OpenNamedEvent(const char* name) { return Open(name, false); }

WaitResult WaitFor(SyncObject* object, uint32_t millis)
{
    if (!object)
        return WaitResult::Failed;
    Shared& s = *object->shared;
    // Recursive, so the owner's repeated waits all succeed and each needs its own release. With
    // millis 0 the lock is only tried.
    if (s.mutex)
        return s.lock.try_lock_for(std::chrono::milliseconds(millis)) ? WaitResult::Signalled : WaitResult::TimedOut;
    std::unique_lock<std::mutex> hold(s.guard);
    // The predicate is checked before any wait, so a set event returns Signalled at once. Waiting
    // never clears the flag; only ResetNamedEvent does.
    return s.changed.wait_for(hold, std::chrono::milliseconds(millis), [&] { return s.set; }) ? WaitResult::Signalled
                                                                                           : WaitResult::TimedOut;
}

void ReleaseNamedMutex(SyncObject* mutex)
{
    if (mutex && mutex->shared->mutex)
        mutex->shared->lock.unlock();
}

void SetNamedEvent(SyncObject* event)
{
    if (!event || event->shared->mutex)
        return;
    Shared& s = *event->shared;
    {
        // Setting the flag under guard means a waiter cannot check it between the change and the
        // notify.
        std::lock_guard<std::mutex> hold(s.guard);
        s.set = true;
    }
    s.changed.notify_all();
}

void ResetNamedEvent(SyncObject* event)
{
    if (!event || event->shared->mutex)
        return;
    std::lock_guard<std::mutex> hold(event->shared->guard);
    event->shared->set = false;
}

void CloseSync(SyncObject* object) { delete object; }

WorkerThread* StartWorker(void (*body)(void*), void* argument)
{
    // std::thread may throw if no thread can be made; the catch below frees t and returns null.
    auto* t = new (std::nothrow) WorkerThread;
    if (!t)
        return nullptr;
    try {
        // The lambda uses t after body returns, so t must outlive the thread; CloseWorker joins
        // before it deletes.
        t->thread = std::thread([t, body, argument] {
            body(argument);
            std::lock_guard<std::mutex> hold(t->guard);
            t->done = true;
            t->ended.notify_all();
        });
    } catch (...) {
        delete t;
        return nullptr;
    }
    return t;
}

bool WorkerEnded(WorkerThread* thread, uint32_t millis)
{
    if (!thread)
        return true;
    std::unique_lock<std::mutex> hold(thread->guard);
    // With millis 0 this only reports done.
    return thread->ended.wait_for(hold, std::chrono::milliseconds(millis), [&] { return thread->done; });
}

void CloseWorker(WorkerThread* thread)
{
    if (!thread)
        return;
    // Blocks until body has returned.
    if (thread->thread.joinable())
        thread->thread.join();
    delete thread;
}

bool OnWorkerThread(const WorkerThread* thread)
{
    return thread && thread->thread.get_id() == std::this_thread::get_id();
}

uint32_t TickCount()
{
    using namespace std::chrono;
    // Truncated to 32 bits, so the count wraps about every 49.7 days (2^32 ms).
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace platform
