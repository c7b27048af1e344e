// Playing lessons: the play entry of every Play (the older format first, then the current one), the
// worker thread that repaints a lesson record by record, pause, stop, speed and re-creation (a lesson
// played and then continued as a recording).
//
// The worker runs the player (player.h) on its own thread; the user-interface thread keeps
// dispatching messages.  Stop signals the manual-reset event "term_macro_process", which the worker
// looks at before every record and while it waits between pointer events.  Pause takes the screen
// mutex "refresh_screen_event" and then "MACRO_PAUSE_MUTEX" (each waited for at most 3000 ms, so a
// pause never falls into a screen update or, in older lessons, inside a stroke) and holds the worker
// at the next record; it never freezes the worker in the middle of an operation, where it could hold
// a lock the interface needs.  Every wait for the worker to end keeps the interface's messages
// flowing, so nothing can hang on the other thread.
#pragma once
#include <cstdint>
#include <string>

namespace tutor {

// Play: refused while recording; an older lesson asks for the 629 × 486 paper, a current one for its
// own size.  A lesson already playing is stopped first.  Nothing happens for a file neither reader
// accepts.
void Play(const char* path);
// The current format's start (also the end of Play for a file that is not an older lesson); 1 when
// the worker runs.
int StartPlayback(const char* path);
// Plays the lesson and then continues it as a recording, saved back over it at Stop.
int Recreate(const char* path);
// Pause / Continue (only while playing).
void PauseOrContinue();
// Stop: ends playback, ends a recording (saving it), or turns a re-creation into a recording.
void Stop();
// The program is quitting: playback is stopped and waited for; a recording is saved.
void StopForQuit();
void SetSpeed(int speed);

// The end of the next playback that starts writes a thumbnail of the result to path and refreshes
// the library (a lesson just imported).  Asked for before the playback starts; "" takes the wish
// back (the playback did not start).
void RequestThumbnail(const std::string& path);

// Waits for the worker to have stopped at a record boundary (while paused); false after millis.
// Undo and redo during playback run in such a pause, so the picture is never changed by both
// threads at once.
bool HoldPlayback(uint32_t millis);
void ReleasePlayback();

// True on the worker's own thread (what it asks of the interface must then go through the
// interface thread).
bool OnPlaybackThread();
// Worker: a record runs with the screen mutex held; while the worker waits for work it handed to
// the interface thread, the interface must be able to draw, so the mutex is let go and taken back.
void LendScreen();
void TakeScreenBack();

// How many playbacks have started so far: whether a request started one, even one so short that it
// is over already.
uint32_t PlaybacksStarted();

// While paused: the lesson stands at stroke k of its timeline (k strokes finished; past the end it
// stands at the end), from the nearest snapshot kept while it played.  0 when not paused or the
// document could not be restored.  Stepping is a seek to the position one before or after.
int SeekPlayback(uint32_t stroke);
// While paused: where the lesson stands and how many strokes it has; false otherwise.
bool PlaybackTimeline(uint32_t* position, uint32_t* strokes);
// From the playing thread (a caption that waits for the learner): playback pauses before the next
// record, as Pause does, and goes on with Continue.  Nothing happens when no worker plays.
void PauseAtNextRecord();

// The lesson the last Play, Recreate or start of playback was asked for ("" before any): the lesson
// the learner means when asking for a turn of their own.
std::string LastLesson();

// Closes the termination event if there is one (the session's chain was freed).
void CloseTerminationEvent();

// Waits until the worker has ended (tests and the headless tool); false after millis.
bool WaitForPlaybackEnd(uint32_t millis);

// Plays a lesson on the calling thread at full speed, every record in order, on the current
// document (the headless tool).  0 when the file is no lesson.
int PlayHere(const char* path);

}  // namespace tutor
