/*
 * Makes a lesson seekable by keeping snapshots of the document at points along the chain. While
 * PlayUntil or StopOrKeepSnapshot drives the player, measured work accumulates in the store, and
 * once it reaches the interval a snapshot is taken between strokes. Layers are cut into 64-pixel
 * tiles, and tiles unchanged since the previous snapshot are shared with it, so the byte count
 * grows only by new tiles and Trim drops the oldest later snapshots when the budget is exceeded.
 * SeekTo restores the latest snapshot at or before the target, repeats the setting records up to
 * it and plays forward. BeginSeekable must run first: it saves the starting settings and the first
 * snapshot, which Trim never drops.
 */
#include "tutor/snapshots.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <string>

#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "document/document_hooks.h"
#include "document/layer.h"
#include "document/layer_list.h"
#include "document/undo.h"
#include "select/selection_edit.h"
#include "tutor/session.h"
#include "tutor/setting_changes.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

namespace tutor {

namespace {

constexpr int32_t kTileSide = 64;
// It is larger than any block offset, so an end snapshot sorts after all others and every target
// includes it.
constexpr uint32_t kEnd = UINT32_MAX;   // the offset of "played to the end"

// 64 × 64 pixels of a layer (fewer at its right and bottom edges), rows packed; one colour keeps
// only that colour.
struct Tile {
    // When uniform is set, bytes stays empty and fill holds the single 32-bit pixel value.
    bool uniform = false;
    uint32_t fill = 0;
    std::vector<uint8_t> bytes;
    // A uniform tile still weighs sizeof(Tile) in the budget.
    size_t Size() const { return bytes.size() + sizeof(Tile); }
};
using TileRef = std::shared_ptr<const Tile>;

// hasPixels is set only for 32-bit layers; other layers keep just their properties and come back
// without a bitmap.
struct LayerShot {
    Layer meta{};          // properties and effect parameters; every pointer null
    int32_t width = 0, height = 0;
    bool hasPixels = false;
    std::vector<TileRef> tiles;   // row by row from the bitmap's first memory row
};

// Rounds up, so a width of 130 gives 3 tiles across.
int32_t TilesAcross(int32_t width) { return (width + kTileSide - 1) / kTileSide; }

// The rectangle of tile t of a bitmap in memory rows: first pixel, width, rows.
void TileArea(const Bitmap* b, size_t t, int32_t* x, int32_t* y, int32_t* w, int32_t* h)
{
    // Tiles are numbered row by row: at a width of 130, tile 2 starts at x = 128 and is 2 pixels
    // wide, and tile 3 starts the second row at y = 64.
    const int32_t across = TilesAcross(b->width);
    *x = static_cast<int32_t>(t % static_cast<size_t>(across)) * kTileSide;
    *y = static_cast<int32_t>(t / static_cast<size_t>(across)) * kTileSide;
    *w = std::min(kTileSide, b->width - *x);
    *h = std::min(kTileSide, b->height - *y);
}

const uint8_t* MemoryRow(const Bitmap* b, int32_t row) { return b->bits + static_cast<size_t>(row) * b->stride; }

// Compares every pixel as 4 bytes with the region's first pixel; on success that value is the
// fill.
bool Uniform(const Bitmap* b, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* fill)
{
    uint32_t first;
    std::memcpy(&first, MemoryRow(b, y) + x * 4, 4);
    for (int32_t r = y; r < y + h; ++r) {
        const uint8_t* p = MemoryRow(b, r) + x * 4;
        for (int32_t i = 0; i < w; ++i, p += 4) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            if (v != first)
                return false;
        }
    }
    *fill = first;
    return true;
}

// The bitmap's tile still holds what the kept tile holds.
bool SameTile(const Bitmap* b, int32_t x, int32_t y, int32_t w, int32_t h, const Tile& kept)
{
    // A kept uniform tile matches only a uniform region of the same value; a kept packed tile also
    // needs the same byte count.
    if (kept.uniform) {
        uint32_t fill;
        return Uniform(b, x, y, w, h, &fill) && fill == kept.fill;
    }
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    if (kept.bytes.size() != rowBytes * static_cast<size_t>(h))
        return false;
    for (int32_t r = 0; r < h; ++r)
        if (std::memcmp(MemoryRow(b, y + r) + x * 4, kept.bytes.data() + rowBytes * static_cast<size_t>(r), rowBytes))
            return false;
    return true;
}

// A new tile of the bitmap's pixels; null when memory runs out.
TileRef NewTile(const Bitmap* b, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // A failed allocation of the tile or of its buffer comes back as null instead of throwing.
    auto tile = std::shared_ptr<Tile>(new (std::nothrow) Tile);
    if (!tile)
        return nullptr;
    if (Uniform(b, x, y, w, h, &tile->fill)) {
        tile->uniform = true;
        return tile;
    }
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    try {
        tile->bytes.resize(rowBytes * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int32_t r = 0; r < h; ++r)
        std::memcpy(tile->bytes.data() + rowBytes * static_cast<size_t>(r), MemoryRow(b, y + r) + x * 4, rowBytes);
    return tile;
}

void PutTile(Bitmap* b, int32_t x, int32_t y, int32_t w, int32_t h, const Tile& tile)
{
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int32_t r = 0; r < h; ++r) {
        uint8_t* p = b->bits + static_cast<size_t>(y + r) * b->stride + x * 4;
        if (tile.uniform) {
            for (int32_t i = 0; i < w; ++i)
                std::memcpy(p + i * 4, &tile.fill, 4);
        } else {
            std::memcpy(p, tile.bytes.data() + rowBytes * static_cast<size_t>(r), rowBytes);
        }
    }
}

}  // namespace

// Besides the layers and the packed selection state, it keeps the player fields that Restore puts
// back (strokes, last position, previous pressure).
struct Snapshot {
    uint32_t offset = 0;          // the record played next from here (kEnd: none)
    uint32_t strokes = 0;         // presses played before it
    uint32_t lastPosition = 0;
    int previousPressure = 255;
    int32_t width = 0, height = 0;
    int32_t currentIndex = 0;
    std::vector<LayerShot> layers;   // top first
    std::vector<uint8_t> selection;
};

// By default save yields null and restore and release do nothing, so no engine state travels until
// these are replaced.
EngineStateHooks g_engineState = {
    [] { return static_cast<void*>(nullptr); },
    [](const void*) {},
    [](void*) {},
};

// The settings in force when seeking began, applied before every repeat of the lesson's setting
// records. The destructor releases the saved engine state, so copies are forbidden.
struct Seekable::StartSettings {
    void* engine = nullptr;
    StartSettings() = default;
    StartSettings(const StartSettings&) = delete;
    StartSettings& operator=(const StartSettings&) = delete;
    ~StartSettings() { g_engineState.release(engine); }
    uint8_t preset[kPresetRecordSize] = {};
    uint32_t foreground = 0, background = 0;
    uint32_t toolCommand = 0;
    char paper[kPaperNameSize] = {};
    int switches[3] = {};
    uint32_t pair[2] = {};
    int32_t sourceX = 0, sourceY = 0;
    int bold = 0, italic = 0, fontSize = 0;
    char face[kFontFaceSize] = {};
    int brushSize = 0;
    int strength = 0;
};

SnapshotStore::SnapshotStore() = default;
SnapshotStore::~SnapshotStore() = default;
Seekable::Seekable() = default;
Seekable::~Seekable() { EndSeekable(*this); }

namespace {

// Captures a layer, sharing the tiles of `previous` (the same layer in the last snapshot) that did
// not change.  Counts the bytes of new tiles into *added.  false when memory runs out.
bool CaptureLayer(const Layer* layer, const LayerShot* previous, LayerShot* out, size_t* added)
{
    // The copy's links, bitmaps and effect masks are set to null, so a snapshot holds no pointer
    // into the live document.
    out->meta = *layer;
    out->meta.below = out->meta.above = nullptr;
    out->meta.pixels = out->meta.thumbnail = nullptr;
    for (int i = 0; i < kEffectSlotCount; ++i)
        LayerMaskBlock(&out->meta, i)->mask = nullptr;
    const Bitmap* b = layer->pixels;
    if (!b || b->bitsPerPixel != 32)
        return true;
    out->hasPixels = true;
    out->width = b->width;
    out->height = b->height;
    // Tiles are reused only when the earlier snapshot's layer at the same index had pixels of the
    // same size, which also makes the tile counts and indices line up; shared tiles add nothing to
    // *added.
    const bool comparable = previous && previous->hasPixels && previous->width == b->width &&
                            previous->height == b->height;
    const size_t count = static_cast<size_t>(TilesAcross(b->width)) * static_cast<size_t>(TilesAcross(b->height));
    try {
        out->tiles.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t t = 0; t < count; ++t) {
        int32_t x, y, w, h;
        TileArea(b, t, &x, &y, &w, &h);
        if (comparable && SameTile(b, x, y, w, h, *previous->tiles[t])) {
            out->tiles.push_back(previous->tiles[t]);
            continue;
        }
        TileRef tile = NewTile(b, x, y, w, h);
        if (!tile)
            return false;
        *added += tile->Size();
        out->tiles.push_back(std::move(tile));
    }
    return true;
}

// Bytes that only this snapshot holds (what dropping it frees).
size_t OwnBytes(const Snapshot& shot)
{
    // A use count of 1 means no other snapshot shares the tile, so shared tiles are not counted.
    size_t bytes = 0;
    for (const LayerShot& l : shot.layers)
        for (const TileRef& t : l.tiles)
            if (t.use_count() == 1)
                bytes += t->Size();
    return bytes;
}

std::unique_ptr<Snapshot> Capture(const Document* doc, const Player& p, uint32_t offset, const Snapshot* previous,
                                  size_t* added)
{
    std::unique_ptr<Snapshot> shot(new (std::nothrow) Snapshot);
    if (!shot)
        return nullptr;
    shot->offset = offset;
    shot->strokes = p.strokes;
    shot->lastPosition = p.lastPosition;
    shot->previousPressure = p.previousPressure;
    shot->width = doc->width;
    shot->height = doc->height;
    shot->currentIndex = doc->currentIndex;
    try {
        shot->layers.resize(static_cast<size_t>(CountLayers(doc)));
        shot->selection.resize(SelectionStateSize(doc->selection));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!shot->selection.empty())
        WriteSelectionState(doc->selection, shot->selection.data());
    size_t i = 0;
    // Layers are taken from the top down and compared with the earlier snapshot's layer at the
    // same index.
    for (const Layer* l = doc->top; l && i < shot->layers.size(); l = l->below, ++i) {
        const LayerShot* before = previous && i < previous->layers.size() ? &previous->layers[i] : nullptr;
        if (!CaptureLayer(l, before, &shot->layers[i], added))
            return nullptr;
    }
    return shot;
}

// Keeps the store within its budget: the oldest snapshots after the start go first.
void Trim(SnapshotStore& store)
{
    // shots[0], the start, is never dropped; its successors go oldest first until the bytes fit
    // the budget, and the min keeps the count from wrapping.
    while (store.bytes > store.budgetBytes && store.shots.size() > 1) {
        store.bytes -= std::min(store.bytes, OwnBytes(*store.shots[1]));
        store.shots.erase(store.shots.begin() + 1);
    }
}

uint32_t OffsetHere(const Seekable& s)
{
    if (s.ended)
        return kEnd;
    // kEnd once ended, otherwise the cursor's block, or the first block when there is no cursor.
    return s.player.cursor ? OffsetOf(s.player.chain, s.player.cursor) : OffsetOf(s.player.chain, PT_GetFstBlk(s.player.chain));
}

// Keeps the document at the player's place; the store is kept in lesson order (a seek back and play
// forward again replaces what lay past the new snapshot).
void TakeSnapshot(Seekable& s)
{
    Document* doc = CurrentDocument();
    SnapshotStore& store = s.store;
    if (!doc || store.shots.empty())
        return;
    const uint32_t offset = OffsetHere(s);
    // After a seek back, snapshots at or past the current offset belong to the earlier run;
    // dropping them keeps the offsets ascending.
    while (store.shots.size() > 1 && store.shots.back()->offset >= offset) {
        store.bytes -= std::min(store.bytes, OwnBytes(*store.shots.back()));
        store.shots.pop_back();
    }
    size_t added = 0;
    std::unique_ptr<Snapshot> shot = Capture(doc, s.player, offset, store.shots.back().get(), &added);
    // The counter is reset even when the capture fails, so a lack of memory does not bring a retry
    // at every record.
    store.workSinceLast = 0;
    if (!shot)
        return;   // memory: seeking just replays a little more
    store.bytes += added;
    store.shots.push_back(std::move(shot));
    Trim(store);
}

// --- restoring ---

// Puts a layer's kept state into an existing layer object (so pointers the painting tools keep to
// it stay good), keeping its links.
bool RestoreLayer(Layer* layer, const LayerShot& shot)
{
    // The bitmap is rebuilt before the layer is touched, so a failure leaves the layer as it was.
    Bitmap* pixels = nullptr;
    if (shot.hasPixels) {
        pixels = NewRGBAPic(shot.width, shot.height);
        if (!pixels)
            return false;
        for (size_t t = 0; t < shot.tiles.size(); ++t) {
            int32_t x, y, w, h;
            TileArea(pixels, t, &x, &y, &w, &h);
            PutTile(pixels, x, y, w, h, *shot.tiles[t]);
        }
    }
    // The links are saved because the kept properties have null links; the old contents are
    // released before the copy overwrites their pointers.
    Layer* below = layer->below;
    Layer* above = layer->above;
    ReleaseLayerContents(layer);
    *layer = shot.meta;
    layer->below = below;
    layer->above = above;
    layer->pixels = pixels;
    return true;
}

int RestoreDocument(Document* doc, const Snapshot& shot)
{
    // Everything that can fail is allocated first, so a failure leaves the document as it was.
    Bitmap* composite = nullptr;
    if (shot.width != doc->width || shot.height != doc->height) {
        composite = NewRGBPic(shot.width, shot.height);
        if (!composite)
            return 0;
    }
    std::vector<Layer*> extra;
    const size_t have = static_cast<size_t>(CountLayers(doc));
    // Missing layers are made before anything changes; if one fails, those already made are freed.
    for (size_t i = have; i < shot.layers.size(); ++i) {
        Layer* l = NewLayer("");
        if (!l) {
            for (Layer* e : extra)
                FreeLayer(e);
            DeletePic(composite);
            return 0;
        }
        extra.push_back(l);
    }
    for (Layer* e : extra)
        InsertLayer(doc, e, nullptr);
    // Surplus layers go from the bottom until the count matches, or until an unlink fails.
    while (static_cast<size_t>(CountLayers(doc)) > shot.layers.size() && doc->bottom) {
        Layer* l = doc->bottom;
        if (!UnlinkLayer(doc, l))
            break;
        FreeLayer(l);
    }
    size_t i = 0;
    bool ok = true;
    for (Layer* l = doc->top; l && i < shot.layers.size(); l = l->below, ++i)
        ok = RestoreLayer(l, shot.layers[i]) && ok;
    if (composite) {
        DeletePic(doc->composite);
        doc->composite = composite;
        doc->width = shot.width;
        doc->height = shot.height;
        ComputeThumbnailSizes(doc->width, doc->height, &doc->thumbWidth, &doc->thumbHeight, &doc->slotWidth,
                              &doc->slotHeight);
    }
    if (shot.selection.empty())
        SelectNone(doc);
    else
        RestoreSelectionState(doc, shot.selection.data(), shot.selection.size());
    // An index that no longer names a layer falls back to the top layer.
    Layer* current = LayerAt(doc, shot.currentIndex);
    SelectLayer(doc, current ? current : doc->top);
    // The lesson's undo records belong to the timeline left behind.
    DiscardUndoHistory(doc);
    CreateUndoHistory(doc);
    ComposeDocument(doc, nullptr);
    // The resize hook runs only when the size changed.
    if (composite)
        g_documentHooks.canvasResized(doc);
    g_documentHooks.refreshLayerBox(doc);
    RefreshDocumentRect(doc, nullptr);
    MarkModified(doc);
    return ok ? 1 : 0;
}

// Records that only change painting settings: repeated after a restore, in order.
bool SettingRecord(int code)
{
    switch (code) {
    case kRecPressure: case kRecPreset: case kRecColours: case kRecToolCommand: case kRecPaper:
    case kRecStampImage: case kRecStylusSwitches: case kRecFontStyle: case kRecFontSize: case kRecFontFace:
    case kRecStylusEraser: case kRecSourcePoint: case kRecOptionPair: case kRecMagicTolerance:
    case kRecBrushSize: case kRecStrength: case kRecStylusInUse: case kRecSourceBitmap: case kRecSourceFlag:
    case kOldStrength: case kOldBrushSize: case kOldColours: case kOldTool: case kOldPaper: case kOldStampImage:
        return true;
    default:
        return false;
    }
}

// Settings that load a picture: only the last of each before the point matters.
int LoadingKind(int code)
{
    // The kind indexes last[] in RepeatSettings; 0 means the record loads no picture.
    switch (code) {
    case kRecPaper: case kOldPaper: return 1;
    case kRecStampImage: case kOldStampImage: return 2;
    case kRecSourceBitmap: return 3;
    default: return 0;
    }
}

void ApplyStartSettings(const Seekable::StartSettings& st)
{
    TutorSeam& t = g_tutorSeam;
    // Every starting setting is applied again, with stylus-in-use set to 0 and the source bitmap
    // cleared before the lesson's records may set them.
    g_engineState.restore(st.engine);
    t.setStylusInUse(0);
    t.applyPreset(st.preset);
    t.setColours(st.foreground, st.background);
    // A non-zero command is dispatched first; if the dispatch reports failure, its low 16 bits are
    // selected as an old tool.
    if (st.toolCommand && !t.dispatchCommand(static_cast<int>(st.toolCommand & 0xFFFF)))
        t.selectOldTool(static_cast<int32_t>(st.toolCommand & 0xFFFF));
    t.setSourceBitmap(nullptr);
    t.loadPaper(st.paper);
    t.setStylusSwitches(st.switches[0], st.switches[1], st.switches[2]);
    t.setOptionPair(st.pair[0], st.pair[1]);
    t.setSourcePoint(st.sourceX, st.sourceY);
    t.setFontFace(st.face);
    t.setFontStyle(st.bold, st.italic);
    t.setFontSize(st.fontSize);
    t.setBrushSize(st.brushSize);
    t.setStrength(st.strength);
}

// The settings at the block `upTo` (null: the end): the start's, then every setting record before it.
void RepeatSettings(Seekable& s, unsigned char* upTo)
{
    Player& p = s.player;
    if (s.start)
        ApplyStartSettings(*s.start);
    // Finds, for each kind 1 to 3, the last block before upTo, so that of several papers only the
    // final one is loaded again.
    unsigned char* last[4] = {};
    for (unsigned char* b = PT_GetFstBlk(p.chain); b && b != upTo; b = PT_GetNxtBlk(p.chain, b))
        if (const int kind = LoadingKind(PT_GetDataTypeFromBlk(b)))
            last[kind] = b;
    unsigned char* const keep = p.cursor;
    // the settings come back silently: the overlay shows what the lesson does, not how a seek works
    auto* const watch = g_watchRecord;
    g_watchRecord = [](int, const uint8_t*, uint32_t) {};
    for (unsigned char* b = PT_GetFstBlk(p.chain); b && b != upTo; b = PT_GetNxtBlk(p.chain, b)) {
        const int code = PT_GetDataTypeFromBlk(b);
        if (!SettingRecord(code))
            continue;
        const int kind = LoadingKind(code);
        if (kind && last[kind] != b)
            continue;
        // ExecuteRecord works at the cursor, so each repeated record becomes the cursor; keep puts
        // the play position back afterwards.
        p.cursor = b;
        if (ExecuteRecord(p) == StepResult::End)
            break;
        b = p.cursor;   // past a source bitmap's data
    }
    g_watchRecord = watch;
    p.cursor = keep;
}

int Restore(Seekable& s, const Snapshot& shot)
{
    Document* doc = CurrentDocument();
    if (!doc || !RestoreDocument(doc, shot))
        return 0;
    Player& p = s.player;
    // Snapshots are only taken between strokes, so the button is released.
    ReleasePlayer(p);
    p.buttonDown = false;
    p.strokes = shot.strokes;
    p.lastPosition = shot.lastPosition;
    p.previousPressure = shot.previousPressure;
    // kEnd, or an offset past the chain, leaves no cursor; kEnd also marks the player ended.
    unsigned char* at = shot.offset == kEnd ? nullptr : BlockAt(p.chain, shot.offset);
    p.cursor = at;
    s.ended = shot.offset == kEnd;
    RepeatSettings(s, at);
    p.cursor = at;
    return 1;
}

}  // namespace

int BeginSeekable(Seekable& s, unsigned char* chain)
{
    // Any earlier seeking is ended first; the result is 0 without a document, a chain or memory.
    EndSeekable(s);
    Document* doc = CurrentDocument();
    if (!doc || !chain)
        return 0;
    s.player.chain = chain;
    s.player.cursor = PT_GetFstBlk(chain);
    s.ended = s.player.cursor == nullptr;
    s.index = IndexLesson(chain);
    s.start.reset(new (std::nothrow) Seekable::StartSettings);
    if (!s.start)
        return 0;
    Seekable::StartSettings& st = *s.start;
    st.engine = g_engineState.save();
    TutorSeam& t = g_tutorSeam;
    t.presetRecord(st.preset);
    t.colours(&st.foreground, &st.background);
    st.toolCommand = t.lastToolCommand();
    t.paperName(st.paper);
    t.stylusSwitches(&st.switches[0], &st.switches[1], &st.switches[2]);
    t.optionPair(&st.pair[0], &st.pair[1]);
    t.sourcePoint(&st.sourceX, &st.sourceY);
    t.font(&st.bold, &st.italic, &st.fontSize, st.face);
    st.brushSize = t.brushSize();
    st.strength = t.strength();
    size_t added = 0;
    // With no predecessor every tile is new, and all of them count into the budget.
    std::unique_ptr<Snapshot> first = Capture(doc, s.player, OffsetHere(s), nullptr, &added);
    if (!first)
        return 0;
    s.store.bytes = added;
    s.store.workSinceLast = 0;
    s.store.shots.push_back(std::move(first));
    return 1;
}

void EndSeekable(Seekable& s)
{
    s.store.shots.clear();
    s.store.bytes = 0;
    s.store.workSinceLast = 0;
    s.store.lastBoundary = 0;
    ReleasePlayer(s.player);
}

StepResult PlayUntil(Seekable& s, const unsigned char* stop, bool (*cancel)())
{
    Player& p = s.player;
    using Clock = std::chrono::steady_clock;
    // Play stops before executing the stop block; a cancel returns End without marking the player
    // ended.
    while (!s.ended && p.cursor && p.cursor != stop) {
        if (cancel && cancel())
            return StepResult::End;
        // Snapshots are taken between records and outside a stroke, once the work since the last
        // one reaches the interval.
        if (!p.buttonDown && s.store.workSinceLast >= s.store.intervalMicros)
            TakeSnapshot(s);
        const Clock::time_point began = Clock::now();
        const StepResult step = ExecuteRecord(p);
        // Only the time spent inside ExecuteRecord counts, in microseconds.
        s.store.workSinceLast += static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count());
        if (step == StepResult::End) {
            s.ended = true;
            p.cursor = nullptr;
            return StepResult::End;
        }
        // lastExecuted is set before the cursor moves on; running off the chain ends play.
        p.lastExecuted = OffsetOf(p.chain, p.cursor);
        p.cursor = PT_GetNxtBlk(p.chain, p.cursor);
        if (!p.cursor)
            s.ended = true;
    }
    return StepResult::Next;
}

bool StopOrKeepSnapshot(Seekable& s, bool (*stop)())
{
    using Clock = std::chrono::steady_clock;
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
    };
    // The wall time since the previous call counts as work; the first call (lastBoundary 0) adds
    // nothing, and a clock that went back adds 0.
    if (s.store.lastBoundary)
        s.store.workSinceLast += static_cast<uint64_t>(std::max<int64_t>(0, now() - s.store.lastBoundary));
    if (stop())
        return true;
    if (!s.player.buttonDown && !s.store.shots.empty() && s.store.workSinceLast >= s.store.intervalMicros)
        TakeSnapshot(s);
    // The stamp is taken after any snapshot, so capture time is not counted as work.
    s.store.lastBoundary = now();
    return false;
}

int SeekTo(Seekable& s, uint32_t k)
{
    if (s.store.shots.empty())
        return 0;
    // k is held to the lesson's stroke count; a null stop block stands for the end.
    k = std::min(k, s.index.Strokes());
    unsigned char* stop = StopBlock(s.player.chain, s.index, k);
    const uint32_t target = stop ? OffsetOf(s.player.chain, stop) : kEnd;
    // The latest snapshot at or before the target wins: with snapshots at 12, 4000 and 9000 and a
    // target of 6000, the one at 4000 is used.
    const Snapshot* best = s.store.shots.front().get();
    for (const auto& shot : s.store.shots)
        if (shot->offset <= target && shot->offset >= best->offset)
            best = shot.get();
    // Going on from here is cheaper when the player stands between that snapshot and the target,
    // outside a stroke.
    const uint32_t here = OffsetHere(s);
    const bool goOn = !s.player.buttonDown && here <= target && here >= best->offset;
    if (!goOn && !Restore(s, *best))
        return 0;
    PlayUntil(s, stop);
    return 1;
}

uint32_t Position(const Seekable& s)
{
    // At the end the position is the stroke count; with no cursor and not ended it is 0.
    if (s.ended || !s.player.cursor)
        return s.ended ? s.index.Strokes() : 0;
    // the strokes begun before the record played next; inside a stroke it is not finished yet (a
    // lesson whose release went missing stands at its next press all the same)
    const uint32_t here = OffsetOf(s.player.chain, s.player.cursor);
    const auto& presses = s.index.presses;
    // With presses at 100, 300 and 500 and the cursor at 300 with the button up, index 1 is found
    // and the position is 1. With the cursor at 350 and the button down, index 2 is found; it is
    // not on a press, so the stroke in progress is left out and the position is 1.
    const auto at = std::lower_bound(presses.begin(), presses.end(), here);
    const auto begun = static_cast<uint32_t>(at - presses.begin());
    const bool onPress = at != presses.end() && *at == here;
    return s.player.buttonDown && !onPress && begun > 0 ? begun - 1 : begun;
}

bool AtEnd(const Seekable& s) { return s.ended; }

// The snapshots' stroke counts in store order, which is lesson order.
std::vector<uint32_t> SnapshotPositions(const SnapshotStore& store)
{
    std::vector<uint32_t> positions;
    for (const auto& shot : store.shots)
        positions.push_back(shot->strokes);
    return positions;
}

}  // namespace tutor
