#include <float.h>
#include <windows.h>

#include <new>

#include "platform/sync.h"

namespace platform {

struct SyncObject {
    HANDLE handle;
    bool mutex;
};

struct WorkerThread {
    HANDLE handle;
    DWORD id;
    void (*body)(void*);
    void* argument;
    unsigned int floatControl;   // the starting thread's floating-point precision and rounding
};

namespace {

SyncObject* Wrap(HANDLE h, bool mutex)
{
    if (!h)
        return nullptr;
    auto* o = new (std::nothrow) SyncObject{h, mutex};
    if (!o)
        CloseHandle(h);
    return o;
}

DWORD WINAPI Run(LPVOID p)
{
    auto* t = static_cast<WorkerThread*>(p);
    // A new thread starts with the system's floating-point precision, not the one the program's
    // runtime gave its first thread; the worker computes as the thread that started it, so a lesson
    // paints the same pixels on the playback thread as it did while it was recorded.
#if defined(__i386__)
    _controlfp(t->floatControl, _MCW_PC | _MCW_RC);   // x87 only: elsewhere every thread uses SSE alike
#endif
    t->body(t->argument);
    return 0;
}

}  // namespace

SyncObject* OpenNamedMutex(const char* name) { return Wrap(CreateMutexA(nullptr, FALSE, name), true); }

SyncObject* OpenNamedEvent(const char* name) { return Wrap(CreateEventA(nullptr, TRUE, FALSE, name), false); }

WaitResult WaitFor(SyncObject* object, uint32_t millis)
{
    if (!object)
        return WaitResult::Failed;
    switch (WaitForSingleObject(object->handle, millis)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        return WaitResult::Signalled;
    case WAIT_TIMEOUT:
        return WaitResult::TimedOut;
    default:
        return WaitResult::Failed;
    }
}

void ReleaseNamedMutex(SyncObject* mutex)
{
    if (mutex && mutex->mutex)
        ReleaseMutex(mutex->handle);
}

void SetNamedEvent(SyncObject* event)
{
    if (event && !event->mutex)
        SetEvent(event->handle);
}

void ResetNamedEvent(SyncObject* event)
{
    if (event && !event->mutex)
        ResetEvent(event->handle);
}

void CloseSync(SyncObject* object)
{
    if (!object)
        return;
    CloseHandle(object->handle);
    delete object;
}

WorkerThread* StartWorker(void (*body)(void*), void* argument)
{
    auto* t = new (std::nothrow) WorkerThread{nullptr, 0, body, argument, _controlfp(0, 0)};
    if (!t)
        return nullptr;
    t->handle = CreateThread(nullptr, 0, Run, t, 0, &t->id);
    if (!t->handle) {
        delete t;
        return nullptr;
    }
    return t;
}

bool WorkerEnded(WorkerThread* thread, uint32_t millis)
{
    return !thread || WaitForSingleObject(thread->handle, millis) == WAIT_OBJECT_0;
}

void CloseWorker(WorkerThread* thread)
{
    if (!thread)
        return;
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    delete thread;
}

bool OnWorkerThread(const WorkerThread* thread) { return thread && GetCurrentThreadId() == thread->id; }

uint32_t TickCount() { return GetTickCount(); }

}  // namespace platform
