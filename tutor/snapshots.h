// Seeking in a playing lesson: snapshots of the document kept during playback, and the player moved
// to any stroke from the nearest one.
//
// Whenever about 300 ms of replay work has passed since the last snapshot (a bound on what any seek
// has to replay, whatever the lesson's records cost), the document is kept between two records,
// never inside a stroke.  A snapshot holds the canvas size, the layers with their properties and
// pixels, the current layer and the selection.  Pixels are kept in tiles of 64 × 64; a tile that is
// one colour keeps that colour only, and a tile unchanged since the previous snapshot is shared with
// it, so a snapshot costs about what the strokes since the last one touched.  The tiles of all
// snapshots together stay within a memory budget (48 MB unless told otherwise): the oldest snapshot
// goes first.  The snapshot of the lesson's start is always kept, so a budget of 0 still seeks, by
// playing from the start.
//
// The painting settings (tool, colours, sizes, paper ...) are not kept: they are what the settings
// records before the point made them, so a seek puts back the settings of the lesson's start and
// repeats those records (only the last paper, stamp image and source bitmap of them, which load
// pictures).  Undo history does not survive a seek.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "tutor/player.h"
#include "tutor/timeline.h"

namespace tutor {

// The painting engine's own state that no record names (the tip's shape, each tool's settings, the
// tool state): kept with the lesson's start and put back before a seek repeats the settings, so a
// stroke after a seek paints as it did.  The paint link assigns them; by default nothing is kept.
struct EngineStateHooks {
    void* (*save)();
    void (*restore)(const void* state);
    void (*release)(void* state);
};
extern EngineStateHooks g_engineState;

constexpr uint32_t kSnapshotIntervalMicros = 300000;
constexpr size_t kSnapshotBudget = size_t{48} << 20;

struct Snapshot;

struct SnapshotStore {
    uint32_t intervalMicros = kSnapshotIntervalMicros;
    size_t budgetBytes = kSnapshotBudget;
    std::vector<std::unique_ptr<Snapshot>> shots;   // in lesson order; the first is the start
    size_t bytes = 0;                               // pixel bytes of all tiles held
    uint64_t workSinceLast = 0;                     // microseconds of replay since the last snapshot
    int64_t lastBoundary = 0;                       // StopOrKeepSnapshot: when the last record began
    SnapshotStore();
    ~SnapshotStore();
    SnapshotStore(const SnapshotStore&) = delete;
    SnapshotStore& operator=(const SnapshotStore&) = delete;
};

// A lesson that can be sought in: its player, timeline and snapshots.
struct Seekable {
    Player player;
    LessonIndex index;
    SnapshotStore store;
    // The painting settings when the lesson began, put back before the settings records are repeated.
    struct StartSettings;
    std::unique_ptr<StartSettings> start;
    bool ended = false;   // the player's cursor ran past the last record
    Seekable();
    ~Seekable();
};

// Begins: indexes the chain, remembers the settings and takes the snapshot of the start (the current
// document before any record).  The player's other fields (delay, hooks) stay as the caller set
// them.  0 when there is no document or memory for the first snapshot runs out.
int BeginSeekable(Seekable& s, unsigned char* chain);
// Forgets every snapshot and deletes the player's bitmap.
void EndSeekable(Seekable& s);

// Plays from the player's cursor (the first block when it has not begun) up to, not including, stop
// (null: to the end), taking snapshots on the way.  cancel, when given, is asked before every
// record.  End when the chain ended inside a record's data or cancel answered true.
StepResult PlayUntil(Seekable& s, const unsigned char* stop = nullptr, bool (*cancel)() = nullptr);

// For a player that RunPlayer drives (the playback worker): called before every record with the
// stop test, it counts the work done since the last call (not the time stop() held the player) and
// takes a snapshot when one is due.  Returns what stop() answered.
bool StopOrKeepSnapshot(Seekable& s, bool (*stop)());

// Stands at position k of the timeline (k strokes finished; clamped to the lesson's strokes): from
// the nearest snapshot at or before it, or from where the player stands when that is nearer.  0 when
// the document cannot be restored (memory); the document is then as it was.
int SeekTo(Seekable& s, uint32_t k);
// The timeline position where the player stands: the strokes finished before the record it plays
// next.
uint32_t Position(const Seekable& s);
// Played to the end.
bool AtEnd(const Seekable& s);
// The timeline position of every snapshot kept, in order (the start first).
std::vector<uint32_t> SnapshotPositions(const SnapshotStore& store);

}  // namespace tutor
