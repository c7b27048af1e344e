// Threads and the named objects that let them meet: mutexes with timed waits, manual-reset events,
// and a worker thread that can be waited for.  Named objects of the same name are one object in the
// whole program (the screen mutex "refresh_screen_event" is made by the shell and taken by the
// tutorial player), as the system's named objects are.
#pragma once
#include <cstdint>

namespace platform {

struct SyncObject;
struct WorkerThread;

enum class WaitResult { Signalled, TimedOut, Failed };

// A mutex not owned at creation, or the existing one of that name; null when it cannot be made.
// Owned by the thread that waited for it; waits by its owner succeed again (it counts them).
SyncObject* OpenNamedMutex(const char* name);
// A manual-reset event, not signalled (an existing one of that name keeps its state); null on failure.
SyncObject* OpenNamedEvent(const char* name);
// Waits up to millis (0: only looks) for a mutex to be free (then owns it) or an event to be set.
WaitResult WaitFor(SyncObject* object, uint32_t millis);
void ReleaseNamedMutex(SyncObject* mutex);
void SetNamedEvent(SyncObject* event);
void ResetNamedEvent(SyncObject* event);
// Drops this handle; the object lives while other handles to it do.  Null: nothing.
void CloseSync(SyncObject* object);

// Runs body(argument) on a new thread; null when it cannot be started.
WorkerThread* StartWorker(void (*body)(void*), void* argument);
// True when the thread has ended (waiting up to millis for it).
bool WorkerEnded(WorkerThread* thread, uint32_t millis);
// Waits for the end and frees the handle.  Null: nothing.
void CloseWorker(WorkerThread* thread);
bool OnWorkerThread(const WorkerThread* thread);

// Milliseconds since some fixed moment, wrapping at 2^32.
uint32_t TickCount();

}  // namespace platform
