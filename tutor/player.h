// Executing the records of a lesson: each record is fed back into the operation that produced it
// (the canvas handlers, the tool commands, the settings, the layer commands, the selection).
//
// The player walks a chain from its first block to its last; the worker thread of playback.h drives
// it for the program, the headless tool drives it synchronously.  Bulk data (placed images, masks,
// source bitmaps) is collected from the continuation blocks straight into the picture or mask it
// makes; data that ends with the chain ends the lesson, any other damaged record is skipped.  Every
// size in a record is checked against the data really there before anything is allocated.
#pragma once
#include <atomic>
#include <cstdint>

#include "raster/bitmap.h"

namespace tutor {

struct Player {
    unsigned char* chain = nullptr;
    unsigned char* cursor = nullptr;   // the record being executed
    uint32_t lastExecuted = 0;         // offset of the last block executed (0: none yet)
    bool buttonDown = false;           // a replayed left button is down
    uint32_t lastPosition = 0;         // position word of the last replayed move or press
    uint32_t lastMoveTime = 0;
    Bitmap* bitmap = nullptr;          // source bitmap of the last record 42, owned here
    int previousPressure = 255;
    uint32_t strokes = 0;              // replayed left-button presses
    // Waits before a pointer event of the current format (speed below 100); false when playback is
    // to stop now.  Null: no waiting.
    bool (*delay)(uint32_t millis) = nullptr;
    // Around the execution of every record (the worker holds the screen mutex meanwhile, so the
    // interface never draws half a record's change).  Null: nothing.
    void (*beginRecord)() = nullptr;
    void (*endRecord)() = nullptr;
    // Older lessons: a stroke holds the pause mutex from its press to its release.
    void (*oldStrokeBegins)() = nullptr;
    void (*oldStrokeEnds)() = nullptr;
};

// Speed of playback, 0 to 100 (the Speed slider): 100 - speed milliseconds pass before each pointer
// event.  Read before every pointer event, so a change applies from the next one on.
void SetPlaybackSpeed(int speed);
int PlaybackSpeed();

enum class StepResult { Next, End };
// Executes the record at p.cursor.  Records with bulk data leave the cursor on their last
// continuation block.  End when the chain ended inside a record's data.
StepResult ExecuteRecord(Player& p);

// Plays from p.cursor (the first block when null) to the end of the chain, or until stop() answers
// true before a record or the delay before a pointer event asks to stop; applies rewinds asked for
// by undo and redo between records.  Publishes the
// playback position for the undo history while it runs.
void RunPlayer(Player& p, bool (*stop)());

// Deletes the player's bitmap.
void ReleasePlayer(Player& p);

// The undo history's positions while a lesson plays: from the operation's first record to the record
// after the one executing now (offsets from the chain's start).
void PlaybackPositions(uint32_t* a, uint32_t* b);
// Undo and redo while playing: the record at offset is executed next.
void SetPlaybackPosition(uint32_t offset);
uint32_t PlayedStrokes();

}  // namespace tutor
