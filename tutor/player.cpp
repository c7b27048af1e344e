/*
 * Plays a lesson's records one at a time. RunPlayer walks the chain from the cursor: it asks the
 * stop callback before each record, waits before pointer records according to the speed, and
 * brackets each record with beginRecord and endRecord. ExecuteRecord picks the handler from the
 * record type and passes the work to the tutorial seam or to document commands. Records with bulk
 * data read the continuation blocks that follow them and leave the cursor on the last one. The
 * atomics below are shared with other threads: RunPlayer writes the executing position and stroke
 * count, and SetPlaybackPosition hands it a record to jump to, which it takes up at its next step.
 */
#include "tutor/player.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document_hooks.h"
#include "document/layer_commands.h"
#include "document/layer_list.h"
#include "document/picture_commands.h"
#include "platform/sync.h"
#include "select/place_image.h"
#include "select/selection_edit.h"
#include "tutor/captions.h"
#include "tutor/setting_changes.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

namespace tutor {
namespace {

// Tool number passed to setStampImage for current-format stamp records; older records pass the
// value on the next line.
constexpr int32_t kStampTool = 220;
constexpr int32_t kOldStampTool = 30;
// Record 21 selects the tool again afterwards, except for these two (older) tools.
constexpr int32_t kNoReselectA = 28, kNoReselectB = 3;

// Kept within 0..100. Each pointer record waits 100 - speed ms first, so 100 never waits and 40
// waits 60 ms.
std::atomic<int> g_speed{100};

// What the undo history reads while a lesson plays (the worker pushes the records).
std::atomic<uint32_t> g_executingEnd{0};  // offset just after the record executing now
// Offset of the record that began the operation now playing. It is only reported while the flag
// below is set.
std::atomic<uint32_t> g_operationStart{0};
// Cleared the first time PlaybackPositions reads it, so an operation start is reported once.
std::atomic<bool> g_operationPending{false};
std::atomic<uint32_t> g_rewind{0};        // undo or redo asked for this record next
// Copy of the player's stroke count, readable from other threads through PlayedStrokes.
std::atomic<uint32_t> g_strokes{0};

// Payload is the block size less a 6-byte header. A block that claims less than 6 gives 0 instead
// of wrapping to a huge unsigned value.
uint32_t PayloadSize(const unsigned char* block)
{
    const uint32_t size = PT_GetDataBlockSize(const_cast<unsigned char*>(block));
    return size >= 6 ? size - 6 : 0;
}

// Bulk data of the record at the cursor: everything the following continuation blocks hold, up to
// `bytes`.
enum class Collected { Complete, Short, ChainEnded };

// Checks first that the data is there, so nothing is allocated for data a damaged file only claims.
Collected DataAvailable(const Player& p, uint64_t bytes)
{
    // Walks a local pointer, so the cursor does not move. Example: for 10 bytes with two 6-byte
    // continuations it returns Complete after the second block. Zero bytes returns Complete at
    // once.
    uint64_t have = 0;
    unsigned char* b = p.cursor;
    while (have < bytes) {
        b = PT_GetNxtBlk(p.chain, b);
        if (!b)
            return Collected::ChainEnded;
        if (PT_GetDataTypeFromBlk(b) != kRecContinuation)
            return Collected::Short;
        have += PayloadSize(b);
    }
    return Collected::Complete;
}

// Moves the cursor over the continuation blocks that follow (a record that is skipped).
void SkipContinuation(Player& p)
{
    // Leaves the cursor on the last continuation block, so RunPlayer's PT_GetNxtBlk lands on the
    // next real record.
    for (unsigned char* b = PT_GetNxtBlk(p.chain, p.cursor); b && PT_GetDataTypeFromBlk(b) == kRecContinuation;
         b = PT_GetNxtBlk(p.chain, b))
        p.cursor = b;
}

// Copies `bytes` of continuation data into dest (already known to be there); the cursor ends on
// the last block used.
void CopyData(Player& p, uint8_t* dest, uint64_t bytes)
{
    // The last block may be used only in part. Example: for 10 bytes over 6-byte blocks, it copies
    // 6 and then 4. This relies on DataAvailable having confirmed the whole amount.
    while (bytes > 0) {
        p.cursor = PT_GetNxtBlk(p.chain, p.cursor);
        const uint64_t n = std::min<uint64_t>(PayloadSize(p.cursor), bytes);
        std::memcpy(dest, PT_GetDataFromBlk(p.cursor), static_cast<size_t>(n));
        dest += n;
        bytes -= n;
    }
}

// The data of the record at the cursor into dest (null: skipped).  End when the chain ended first.
StepResult TakeData(Player& p, uint8_t* dest, uint64_t bytes, bool* taken)
{
    *taken = false;
    // Short data is stepped over and playback goes on. Only a chain that runs out stops the run.
    switch (DataAvailable(p, bytes)) {
    case Collected::ChainEnded:
        return StepResult::End;
    case Collected::Short:
        SkipContinuation(p);
        return StepResult::Next;
    case Collected::Complete:
        break;
    }
    if (!dest) {
        SkipContinuation(p);
        return StepResult::Next;
    }
    CopyData(p, dest, bytes);
    *taken = true;
    return StepResult::Next;
}

// The path is read into a buffer one longer than the text limit. An empty path loads nothing.
Bitmap* LoadPicture(const uint8_t* field, size_t size)
{
    char path[kOldTextLimit + 1];
    GetText(field, std::min<size_t>(size, kOldTextLimit + 1), path);
    return path[0] ? g_tutorSeam.loadPicture(path) : nullptr;
}

// The byte is a signed offset from the current layer. Example: 0xFF is -1, so with current index 3
// it gives layer 2.
int32_t RelativeLayer(const Document* doc, uint8_t byte) { return doc->currentIndex + static_cast<int8_t>(byte); }

// Moves are mapped into document coordinates only for the pointer feedback; the seam's pointer
// call gets the recorded x and y. buttonDown and lastPosition let the caller release a stroke that
// was cut off by a stop.
StepResult Pointer(Player& p, uint32_t message, uint32_t keyFlags, uint32_t position, bool older)
{
    const int32_t x = PositionX(position), y = PositionY(position);
    switch (message) {
    case kMsgMove: {
        p.lastMoveTime = platform::TickCount();
        p.lastPosition = position;
        ViewMapping view{};
        g_tutorSeam.view(&view);
        int32_t dx = x, dy = y;
        // Recorded positions are taken relative to the view, so the view's left and top are added
        // before mapping.
        ScreenToDocument(view, view.viewLeft + x, view.viewTop + y, &dx, &dy);
        g_tutorSeam.showPointer(dx, dy);
        g_tutorSeam.pointer(message, keyFlags, x, y);
        break;
    }
    case kMsgLeftDown:
        if (older && p.oldStrokeBegins)
            p.oldStrokeBegins();
        // Each left press counts as one stroke, and the count is published at once for the
        // timeline.
        g_strokes.store(++p.strokes);
        g_tutorSeam.pointer(message, keyFlags, x, y);
        p.lastPosition = position;
        p.buttonDown = true;
        break;
    case kMsgLeftUp:
        g_tutorSeam.pointer(message, keyFlags, x, y);
        p.buttonDown = false;
        if (older && p.oldStrokeEnds)
            p.oldStrokeEnds();
        break;
    case kMsgRightDown:
    case kMsgRightUp:
        g_tutorSeam.pointer(message, keyFlags, x, y);
        break;
    }
    return StepResult::Next;
}

void StampImage(const uint8_t* field, size_t size, int32_t tool)
{
    if (Bitmap* picture = LoadPicture(field, size))
        g_tutorSeam.setStampImage(picture, tool);
}

// The picture is placed at the document origin and deleted afterwards, whether or not a document
// was there.
void PlaceFile(Document* doc, const uint8_t* field, size_t size)
{
    Bitmap* picture = LoadPicture(field, size);
    if (!picture)
        return;
    if (doc)
        PlaceImage(doc, 0, 0, picture);
    DeletePic(picture);
}

// The fixed part holds x, y, width and height as 32-bit values, then the bit depth at offset 16.
// The bitmap is created only when all its data is present; otherwise TakeData still steps over the
// data, so the cursor stays on record boundaries.
StepResult PlacedImage(Player& p, Document* doc, const uint8_t* d)
{
    const int32_t x = GetI32(d), y = GetI32(d + 4), w = GetI32(d + 8), h = GetI32(d + 12);
    const int32_t bits = Get16(d + 16);
    const uint64_t bytes = BulkDataBytes(kRecPlacedImage, d, 20);
    Bitmap* picture = nullptr;
    if (doc && (bits == 24 || bits == 32) && bytes > 0 && DataAvailable(p, bytes) == Collected::Complete)
        picture = NewPic(w, h, bits);   // null for sizes no bitmap may have
    bool taken = false;
    const StepResult r = TakeData(p, picture ? picture->bits : nullptr, bytes, &taken);
    if (taken)
        PlaceImage(doc, x, y, picture);
    DeletePic(picture);
    return r;
}

// A width or height of zero or less clears the selection and reads no data.
StepResult SelectionMask(Player& p, Document* doc, const uint8_t* d)
{
    const int32_t x = GetI32(d), y = GetI32(d + 4), w = GetI32(d + 8), h = GetI32(d + 12);
    if (w <= 0 || h <= 0) {
        if (doc)
            SetSelectionRecord(doc, x, y, 0, 0, nullptr);
        return StepResult::Next;
    }
    const uint64_t bytes = BulkDataBytes(kRecSelectionMask, d, 16);
    uint8_t* mask = nullptr;
    // The SIZE_MAX check stops a 64-bit count from being cut short in size_t. The mask is
    // zero-filled.
    if (doc && DataAvailable(p, bytes) == Collected::Complete && bytes <= SIZE_MAX)
        mask = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]();
    bool taken = false;
    const StepResult r = TakeData(p, mask, bytes, &taken);
    if (taken)
        SetSelectionRecord(doc, x, y, w, h, mask);
    delete[] mask;
    return r;
}

// Any earlier source bitmap is dropped first. Width and height are 16-bit, and the data is 24-bit.
// A zero size leaves no bitmap, and the seam is given null.
StepResult SourceBitmap(Player& p, const uint8_t* d)
{
    DeletePic(p.bitmap);
    p.bitmap = nullptr;
    const int32_t w = Get16(d), h = Get16(d + 2);
    StepResult r = StepResult::Next;
    if (w > 0 && h > 0) {
        const uint64_t bytes = ImageDataBytes(w, h, 24);
        Bitmap* picture = DataAvailable(p, bytes) == Collected::Complete ? NewRGBPic(w, h) : nullptr;
        bool taken = false;
        r = TakeData(p, picture ? picture->bits : nullptr, bytes, &taken);
        if (taken)
            p.bitmap = picture;
        else
            DeletePic(picture);
    }
    // When the chain ended, the seam is not told, although the player's bitmap is already gone.
    if (r == StepResult::Next)
        g_tutorSeam.setSourceBitmap(p.bitmap);
    return r;
}

void PictureTransform(Document* doc, uint32_t code)
{
    switch (code) {
    case kTutorFlipVertical: FlipVerticalCommand(doc); break;
    case kTutorFlipHorizontal: FlipHorizontalCommand(doc); break;
    case kTutorRotate90: Rotate90Command(doc); break;
    case kTutorRotate180: Rotate180Command(doc); break;
    }
}

// The tool is selected again only when setStrength returns true and the current tool is neither of
// the two excluded ones.
void Strength(int value)
{
    const int32_t tool = g_tutorSeam.currentTool();
    if (g_tutorSeam.setStrength(value) && tool != kNoReselectA && tool != kNoReselectB)
        g_tutorSeam.reselectTool();
}

// Records of older lessons.
StepResult ExecuteOld(Player& p, int code, const uint8_t* d, uint32_t size, Document* doc)
{
    // Older payloads put the pointer message, key flags and position in three 32-bit fields. Codes
    // with no case are ignored.
    switch (code) {
    case kOldPointer:
        return Pointer(p, Get32(d), Get32(d + 4), Get32(d + 8), true);
    case kOldKeystroke:
        g_tutorSeam.textKey(Get32(d + 4));
        break;
    case kOldStrength:
        // Values above 256 are clamped to 256.
        Strength(static_cast<int>(std::min<uint32_t>(Get32(d), 256)));
        break;
    case kOldBrushSize: {
        const double value = GetF64(d);
        // Negative sizes and sizes at or above the limit are ignored.
        if (value < kSizeRecordLimit && value >= 0.0)
            g_tutorSeam.setBrushSize(value);
        break;
    }
    case kOldColours:
        g_tutorSeam.setColours(Get32(d), Get32(d + 4));
        g_tutorSeam.reselectTool();
        break;
    case kOldTool:
        g_tutorSeam.selectOldTool(GetI32(d));
        break;
    case kOldPaper:
        // Only the remainder by 16 is used, so 17 loads paper 1.
        g_tutorSeam.loadPaperNumber(GetI32(d) % 16);
        break;
    case kOldStampImage:
        StampImage(d, size, kOldStampTool);
        break;
    case kOldPlaceFile:
        PlaceFile(doc, d, size);
        break;
    }
    return StepResult::Next;
}

}  // namespace

void SetPlaybackSpeed(int speed) { g_speed = std::clamp(speed, 0, 100); }
int PlaybackSpeed() { return g_speed; }

// A record is skipped when its type has no fixed size (negative) or its payload is shorter than
// that size. g_watchRecord sees every record that passes this check, before it runs.
StepResult ExecuteRecord(Player& p)
{
    const int code = PT_GetDataTypeFromBlk(p.cursor);
    const uint8_t* d = PT_GetDataFromBlk(p.cursor);
    const uint32_t size = PayloadSize(p.cursor);
    const int fixed = FixedPayloadSize(code);
    if (!d || fixed < 0 || size < static_cast<uint32_t>(fixed))
        return StepResult::Next;   // unknown or damaged: skipped
    g_watchRecord(code, d, size);
    // The first field is read only when the payload has 4 bytes, so a short payload is never read
    // past its end.
    if (StartsOperation(code, size >= 4 ? Get32(d) : 0)) {
        g_operationStart = OffsetOf(p.chain, p.cursor);
        g_operationPending = true;
    }
    Document* doc = CurrentDocument();
    // Codes from kOldPointer upward belong to older lessons and use their own handler.
    if (code >= kOldPointer)
        return ExecuteOld(p, code, d, size, doc);

    switch (code) {
    case kRecPointer:
        return Pointer(p, Get32(d), 0, Get32(d + 4), false);
    case kRecKeystroke:
        g_tutorSeam.textKey(Get32(d + 4));
        break;
    case kRecPressure:
        g_tutorSeam.replayPressure(d[0], p.previousPressure);
        p.previousPressure = d[0];
        break;
    case kRecPreset:
        g_tutorSeam.applyPreset(d);
        break;
    case kRecColours:
        g_tutorSeam.setColours(Get32(d), Get32(d + 4));
        break;
    case kRecToolCommand: {
        // Only the low 16 bits name the command. A command the seam does not dispatch is tried as
        // an older tool number.
        const int command = static_cast<int>(Get32(d) & 0xFFFF);
        if (!g_tutorSeam.dispatchCommand(command))
            g_tutorSeam.selectOldTool(command);
        break;
    }
    case kRecPaper: {
        char name[kPaperNameSize];
        GetText(d, kPaperNameSize, name);
        g_tutorSeam.loadPaper(name);
        break;
    }
    case kRecStampImage:
        StampImage(d, kImagePathSize, kStampTool);
        break;
    case kRecPlaceFile:
        PlaceFile(doc, d, kImagePathSize);
        break;
    case kRecStylusSwitches: {
        const uint32_t bits = Get32(d);
        // Bits 0, 1 and 2 are the three switches, in that order.
        g_tutorSeam.setStylusSwitches(bits & 1, (bits >> 1) & 1, (bits >> 2) & 1);
        break;
    }
    case kRecFontStyle: {
        const uint32_t bits = Get32(d);
        g_tutorSeam.setFontStyle(bits & 1, (bits >> 1) & 1);
        break;
    }
    case kRecFontSize:
        g_tutorSeam.setFontSize(d[0]);
        break;
    case kRecFontFace: {
        char face[kFontFaceSize];
        GetText(d, kFontFaceSize, face);
        g_tutorSeam.setFontFace(face);
        break;
    }
    case kRecStylusEraser:
        g_tutorSeam.setStylusEraser(Get32(d) != 0);
        break;
    case kRecSourcePoint:
        g_tutorSeam.setSourcePoint(GetI32(d), GetI32(d + 4));
        break;
    case kRecOptionPair:
        g_tutorSeam.setOptionPair(Get32(d), Get32(d + 4));
        break;
    case kRecMagicTolerance:
        g_tutorSeam.setMagicTolerance(Get32(d));
        break;
    case kRecBrushSize:
        if (d[0] < kSizeRecordLimit)
            g_tutorSeam.setBrushSize(d[0]);
        break;
    case kRecStrength:
        Strength(d[0]);
        break;
    case kRecStylusInUse:
        g_tutorSeam.setStylusInUse(d[0] != 0);
        break;
    case kRecSelectLayer:
        if (doc)
            SelectLayerCommand(doc, RelativeLayer(doc, d[0]));
        break;
    case kRecToggleVisibility:
        if (doc)
            ToggleVisibilityCommand(doc, RelativeLayer(doc, d[0]));
        break;
    case kRecSourceLayer:
        if (doc)
            if (Layer* layer = LayerAt(doc, RelativeLayer(doc, d[0])))
                g_tutorSeam.setSourceLayer(layer);
        break;
    case kRecNewLayer:
        if (doc)
            NewLayerCommand(doc);
        break;
    case kRecDeleteLayer:
        if (doc)
            DeleteCurrentLayer(doc);
        break;
    case kRecDuplicateLayer:
        if (doc)
            DuplicateLayerCommand(doc);
        break;
    case kRecMergeDown:
        if (doc)
            MergeDownCommand(doc);
        break;
    case kRecBlendMode:
        if (doc)
            SetBlendModeCommand(doc, d[0]);
        break;
    case kRecMoveLayer:
        if (doc)
            MoveLayerCommand(doc, GetI32(d), GetI32(d + 4), GetI32(d + 8));
        break;
    case kRecCrop:
        if (doc)
            g_tutorSeam.crop(doc, Rect{GetI32(d), GetI32(d + 4), GetI32(d + 8), GetI32(d + 12)});
        break;
    case kRecPictureSize:
        if (doc)
            ImageSizeCommand(doc, GetI32(d), GetI32(d + 4));
        break;
    case kRecCanvasSize:
        if (doc)
            CanvasSizeCommand(doc, GetI32(d), GetI32(d + 4), GetI32(d + 8), GetI32(d + 12));
        break;
    case kRecPictureTransform:
        if (doc)
            PictureTransform(doc, Get32(d));
        break;
    case kRecPlacedImage:
        return PlacedImage(p, doc, d);
    case kRecSelectionMask:
        return SelectionMask(p, doc, d);
    case kRecSourceBitmap:
        return SourceBitmap(p, d);
    case kRecSourceFlag:
        g_tutorSeam.setSourceFlag(Get32(d) != 0);
        break;
    case kRecCaption:
        PlayCaption(d, size);
        break;
    default:
        break;   // continuation out of place, layer offset, layer option: nothing to repeat
    }
    return StepResult::Next;
}

// A cursor that is already set (after a seek) is kept; otherwise playback starts at the first
// block. A stale rewind or pending operation is cleared first, so none carries over from an
// earlier run.
void RunPlayer(Player& p, bool (*stop)())
{
    if (!p.cursor)
        p.cursor = PT_GetFstBlk(p.chain);
    g_rewind = 0;
    g_operationPending = false;
    g_strokes = p.strokes;
    while (p.cursor) {
        if (stop && stop())
            break;
        if (!p.cursor)
            break;   // sought to the end while it waited
        // Undo and redo happen while the worker waits here: the record they name comes next.
        if (const uint32_t to = g_rewind.exchange(0))
            if (unsigned char* block = BlockAt(p.chain, to))
                p.cursor = block;
        // Pacing: the wait before a pointer event, outside the record itself.
        const int speed = g_speed;
        // Example: at speed 70 the wait is 30 ms. A delay that returns false ends the run before
        // the record executes.
        if (PT_GetDataTypeFromBlk(p.cursor) == kRecPointer && speed < 100 && p.delay &&
            !p.delay(static_cast<uint32_t>(100 - speed)))
            break;
        // The end offset of the executing record is published before it runs, so undo can see it
        // while the record is in progress.
        const uint32_t at = OffsetOf(p.chain, p.cursor);
        g_executingEnd = at + PT_GetDataBlockSize(p.cursor);
        if (p.beginRecord)
            p.beginRecord();
        const StepResult step = ExecuteRecord(p);
        if (p.endRecord)
            p.endRecord();
        if (step == StepResult::End)
            break;
        // Taken after ExecuteRecord, so for a bulk record this is the offset of its last
        // continuation block.
        p.lastExecuted = OffsetOf(p.chain, p.cursor);
        p.cursor = PT_GetNxtBlk(p.chain, p.cursor);
    }
    // Reset to zero, so positions read after the run show no executing record.
    g_executingEnd = 0;
    g_operationPending = false;
}

// Frees the source bitmap that SourceBitmap keeps across records; RunPlayer never frees it.
void ReleasePlayer(Player& p)
{
    DeletePic(p.bitmap);
    p.bitmap = nullptr;
}

// b is the end of the executing record; a is the start of a pending operation, reported once.
// Example: an operation started at 100 and the record ends at 180, so the first call gives 100 and
// 180, and later calls give 180 and 180.
void PlaybackPositions(uint32_t* a, uint32_t* b)
{
    *b = g_executingEnd;
    *a = g_operationPending.exchange(false) ? g_operationStart.load() : *b;
}

// Zero asks for nothing, because RunPlayer treats a zero it takes as no request.
void SetPlaybackPosition(uint32_t offset) { g_rewind = offset; }

uint32_t PlayedStrokes() { return g_strokes; }

}  // namespace tutor
