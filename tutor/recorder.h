// Recording a tutorial: one record per action, appended to the session's chain while the recording
// flag is set.
//
// InstallRecorder assigns the record operations of g_tutorialHooks (every recordable operation of
// the program calls them as it happens) and the undo history's tutorial positions, so that undo and
// redo cut the recording back and bring it again.  Settings that a recorded operation depends on
// are tracked: the recorder remembers where it last wrote each kind (preset, colours, tool command,
// paper, source bitmap, stylus switches, source point, option pair, font) and writes the current
// value again when an undo has cut that record off, before the next pointer event or keystroke (the
// brush size and strength are tracked as well).
//
// An append that runs out of memory tells the user ("Memory not enough! System unstable now.") and
// abandons the recording; painting goes on without it.
#pragma once
#include <cstdint>

namespace tutor {

// Assigns the record operations and the undo positions (call once at start; tests per case).
void InstallRecorder();

// Record: a new chain for a paper of this size, the state snapshot, the recording flag, the box in
// its recording state.  0 when a tutorial is already recorded or played, or memory runs out.
int BeginRecording(int32_t paperWidth, int32_t paperHeight);
// The state snapshot: stylus in use (while stylus input is enabled), preset, colours, last tool
// command, source bitmap, paper, stylus switches, and the option pair while tool 202 is current.
// 0 when an append failed (the recording is then abandoned).
int AppendSnapshot();
// Ends the recording and forgets the chain without saving it.
void AbandonRecording();
// A played lesson goes on as a recording (the end of a re-creation): the settings are tracked from
// here, the snapshot is appended, the recording flag set and the box put into its recording state.
// 0 when memory ran out (the recording is then abandoned).
int ContinueRecording();

// Chain positions for the undo history: the offset of the last block (0 for none).
uint32_t CurrentEnd();
// Makes the block at offset the last block (undo while recording); redo brings the cut records back
// by truncating at a later offset.
void TruncateRecording(uint32_t offset);

// Appends a pointer event (code 2) as the canvas would record it; used when a re-creation stopped in
// the middle of a stroke.  Ignores the recording flag.
int AppendPointerRecord(uint32_t message, uint32_t position);
// A new zero-filled record of this code and payload size at the end of the recording, for records
// written outside the painting operations (captions); null when memory ran out (the recording is
// then abandoned).  Ignores the recording flag.
uint8_t* AppendRecord(int code, int size);

// Tests: the append used for every block (default PT_AppendBlock), to make memory run out.
using AppendFunction = unsigned char* (*)(unsigned char* chain, int type, int size);
void SetAppendFunction(AppendFunction append);

// Left-button presses recorded since the recording began (the stroke number of the next stroke).
uint32_t RecordedStrokes();

}  // namespace tutor
