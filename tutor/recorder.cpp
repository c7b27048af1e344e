/*
 * Writes a lesson's records into the session chain as the program reports actions through
 * g_tutorialHooks, and keeps the recording in step with undo and redo. Every record goes through
 * Append. Once a new action follows an undo, Append drops redo and writes again each tracked
 * setting whose last record lay in the cut part, so later strokes keep the settings in force.
 * Track keeps the offset of each setting's last record in g_rec.stateOffset; TruncateRecording
 * moves the chain's last block on undo and redo and keeps in cutEnd how far redo may go. Positions
 * tells the undo system the chain range of each operation, and BulkWriter puts large pixel data
 * into continuation blocks after its record. InstallRecorder connects the hooks; BeginRecording
 * and ContinueRecording start with a snapshot of the current settings.
 */
#include "tutor/recorder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "chainstore/chainstore.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "tutor/player.h"
#include "tutor/session.h"
#include "tutor/tutor_format.h"
#include "tutor/tutor_seam.h"

namespace tutor {
namespace {

// The settings whose last record the recorder tracks, in the order they are written again.  The
// brush size and the strength are tracked too: a lesson that lost them to an undo would paint the
// next strokes with the size or strength of before.
enum StateKind : int {
    // The order of the kinds is the order WriteAgainWhatWasCut walks them when several were cut.
    kKindPreset,
    kKindColours,
    kKindToolCommand,
    kKindPaper,
    kKindSourceBitmap,
    kKindStylusSwitches,
    kKindSourcePoint,
    kKindOptionPair,
    kKindFont,
    kKindBrushSize,
    kKindStrength,
    // Number of kinds; sizes stateOffset and bounds the re-emission loop.
    kKindCount,
};

// The snapshot writes the option pair only while this tool is current.
constexpr int32_t kWatercolourTool = 202;

struct Recorder {
    // Offset of the last record written for each kind, 0 for none; a value past the current end
    // means that record was cut off by an undo.
    uint32_t stateOffset[kKindCount] = {};
    // Undo positions: the end before the records of the operation in progress (a press, a layer
    // command ...), until an undo record takes it.
    uint32_t operationStart = 0;
    bool operationPending = false;
    // The last block before an undo cut the recording: redo may bring back everything up to it,
    // until a new record overwrites the cut part.
    uint32_t cutEnd = 0;
    // Presses recorded since the recording started or continued.
    uint32_t strokes = 0;
    // Set while the settings are written again, so that doing so does not start over.
    bool reemitting = false;
};

Recorder g_rec;
// Replaceable through SetAppendFunction; every record is grown into the chain through it.
AppendFunction g_append = PT_AppendBlock;

bool Recording() { return TheSession().recording.load(); }

void OutOfMemory()
{
    g_tutorSeam.systemMessage("Memory not enough! System unstable now.", "WARNING");
    // Abandoning releases the chain, so callers find s.chain null afterwards and stop writing.
    AbandonRecording();
}

void WriteAgainWhatWasCut();

// A new zero-filled record as the last block, or null (memory ran out: the recording is abandoned).
uint8_t* Append(int code, int size, uint32_t message = 0)
{
    Session& s = TheSession();
    if (!s.chain)
        return nullptr;
    if (!g_rec.reemitting) {
        // A new action after an undo ends the redo chain: the records it would bring back are about
        // to be overwritten, and the settings among them must be written again.
        const bool userAction = code == kRecPointer || code == kRecKeystroke;
        Document* doc = CurrentDocument();
        // Redo ends in two cases: an undo cut records off (cutEnd past the end) and any record
        // follows, or a pointer or keystroke record arrives while the document can still redo.
        // With end 400 and cutEnd 900, the next record drops redo and first writes again each
        // setting last recorded past 400.
        if ((g_rec.cutEnd && g_rec.cutEnd > CurrentEnd()) || (userAction && CanRedo(doc))) {
            DiscardRedo(doc);
            g_rec.cutEnd = 0;
            WriteAgainWhatWasCut();
            // Writing the settings again may run out of memory and abandon the recording.
            if (!s.chain)
                return nullptr;
        }
        // Cleared on any ordinary record, since the record about to be written overwrites the cut
        // part that redo could have brought back.
        g_rec.cutEnd = 0;
        // The end before this record is where an undo of the operation winds back to; Positions
        // hands it out once.
        if (StartsOperation(code, message)) {
            g_rec.operationStart = CurrentEnd();
            g_rec.operationPending = true;
        }
    }
    // The chain may be moved as it grows, so the result replaces s.chain.
    unsigned char* grown = g_append(s.chain, code, size);
    if (!grown) {
        OutOfMemory();
        return nullptr;
    }
    s.chain = grown;
    // The new record is now the last block; its payload is what the caller fills.
    uint8_t* payload = PT_GetDataFromBlk(PT_GetLstBlk(s.chain));
    if (!payload) {
        OutOfMemory();
        return nullptr;
    }
    // Blocks cut off by an undo leave their bytes behind.
    std::memset(payload, 0, static_cast<size_t>(size));
    return payload;
}

// Called right after Append, so the end now is the offset of the record just written.
void Track(StateKind kind) { g_rec.stateOffset[kind] = CurrentEnd(); }

// Bulk data after its record: 65,500-byte continuation blocks and one for the rest.
class BulkWriter {
public:
    // The total promised in the record; continuation blocks are sized from it.
    explicit BulkWriter(uint64_t total) : left_(total) {}
    bool Feed(const uint8_t* data, uint64_t size)
    {
        while (size > 0) {
            if (room_ == 0) {
                if (left_ == 0)
                    return true;   // more than promised is never written
                // Blocks are at most kContinuationSize: 150,000 bytes go out as 65,500, 65,500 and
                // 19,000.
                const int block = static_cast<int>(std::min<uint64_t>(left_, kContinuationSize));
                at_ = Append(kRecContinuation, block);
                // Append failed and the recording was abandoned; the caller stops feeding.
                if (!at_)
                    return false;
                room_ = static_cast<uint32_t>(block);
                left_ -= static_cast<uint64_t>(block);
            }
            // Copies as much as fits in the open block; a larger feed continues in the next block.
            const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(room_, size));
            std::memcpy(at_, data, n);
            at_ += n;
            room_ -= n;
            data += n;
            size -= n;
        }
        return true;
    }

private:
    uint64_t left_;
    uint8_t* at_ = nullptr;
    uint32_t room_ = 0;
};

// --- writers shared by the record operations, the snapshot and re-emission ---

void WritePreset(const uint8_t record[kPresetRecordSize])
{
    // Every Write* below tracks its kind only when its record was appended.
    if (uint8_t* p = Append(kRecPreset, kPresetRecordSize)) {
        std::memcpy(p, record, kPresetRecordSize);
        Track(kKindPreset);
    }
}

void WriteColours(uint32_t foreground, uint32_t background)
{
    if (uint8_t* p = Append(kRecColours, 8)) {
        Put32(p, foreground);
        Put32(p + 4, background);
        Track(kKindColours);
    }
}

void WriteToolCommand(uint32_t command)
{
    if (uint8_t* p = Append(kRecToolCommand, 4)) {
        Put32(p, command);
        Track(kKindToolCommand);
    }
}

void WritePaper(const char* name)
{
    if (uint8_t* p = Append(kRecPaper, kPaperNameSize)) {
        PutText(p, kPaperNameSize, name);
        Track(kKindPaper);
    }
}

void WriteStylusSwitches(int size, int opacity, int colour)
{
    if (uint8_t* p = Append(kRecStylusSwitches, 4)) {
        // Each switch is one bit: size 1, opacity 2, colour 4.
        Put32(p, (size ? 1u : 0u) | (opacity ? 2u : 0u) | (colour ? 4u : 0u));
        Track(kKindStylusSwitches);
    }
}

void WriteSourcePoint(int32_t x, int32_t y)
{
    if (uint8_t* p = Append(kRecSourcePoint, 8)) {
        Put32(p, static_cast<uint32_t>(x));
        Put32(p + 4, static_cast<uint32_t>(y));
        Track(kKindSourcePoint);
    }
}

void WriteOptionPair(uint32_t first, uint32_t second)
{
    if (uint8_t* p = Append(kRecOptionPair, 8)) {
        Put32(p, first);
        Put32(p + 4, second);
        Track(kKindOptionPair);
    }
}

void WriteFontFace(const char* face)
{
    if (uint8_t* p = Append(kRecFontFace, kFontFaceSize)) {
        PutText(p, kFontFaceSize, face);
        // Face, style and size all track kKindFont, so a cut font record brings back all three
        // through EmitFont.
        Track(kKindFont);
    }
}

void WriteFontStyle(int bold, int italic)
{
    if (uint8_t* p = Append(kRecFontStyle, 4)) {
        Put32(p, (bold ? 1u : 0u) | (italic ? 2u : 0u));
        Track(kKindFont);
    }
}

void WriteFontSize(int size)
{
    if (uint8_t* p = Append(kRecFontSize, 1)) {
        *p = static_cast<uint8_t>(std::clamp(size, 0, 255));
        Track(kKindFont);
    }
}

void EmitPreset();

void WriteBrushSize(int size)
{
    // Players skip a size record of 32 or more, so a lesson painted with the slider at its top (or a
    // big brush) would go on with the size of before: such a size goes into a preset record of the
    // current brush instead, which carries every size and leaves the brush's shape as it is.
    if (size >= kSizeRecordLimit) {
        EmitPreset();
        // The preset record stands for the size too, so both kKindPreset (tracked in WritePreset)
        // and kKindBrushSize point at it.
        Track(kKindBrushSize);
        return;
    }
    if (uint8_t* p = Append(kRecBrushSize, 1)) {
        *p = static_cast<uint8_t>(std::clamp(size, 0, 255));
        Track(kKindBrushSize);
    }
}

void WriteStrength(int strength)
{
    if (uint8_t* p = Append(kRecStrength, 1)) {
        *p = static_cast<uint8_t>(std::clamp(strength, 0, 255));
        Track(kKindStrength);
    }
}

// Record 42 and the picture's rows as 24-bit pixels, bottom-up and padded to 4 bytes.
void WriteSourceBitmap(const Bitmap* picture)
{
    const bool has = picture && picture->bits && picture->width > 0 && picture->height > 0 &&
                     picture->width <= 0xFFFF && picture->height <= 0xFFFF &&
                     (picture->bitsPerPixel == 24 || picture->bitsPerPixel == 32);
    // The record is written even without a usable picture, with width and height left zero and no
    // data after it.
    uint8_t* p = Append(kRecSourceBitmap, 4);
    if (!p)
        return;
    if (has) {
        Put16(p, static_cast<uint32_t>(picture->width));
        Put16(p + 2, static_cast<uint32_t>(picture->height));
        // The data is always 24-bit rows, whatever depth the picture has.
        BulkWriter out(ImageDataBytes(picture->width, picture->height, 24));
        if (picture->bitsPerPixel == 24) {
            if (!out.Feed(picture->bits, PicBytes(picture)))
                return;
        } else {
            // 32-bit pictures are repacked row by row: the first three bytes of each four-byte
            // pixel, the row padding zeroed.
            const int32_t stride = DIBStride(picture->width, 24);
            std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(stride)]);
            uint8_t* row = buffer.get();
            if (!row) {
                OutOfMemory();
                return;
            }
            for (int32_t y = 0; y < picture->height; ++y) {
                const uint8_t* src = picture->bits + static_cast<size_t>(y) * static_cast<size_t>(picture->stride);
                std::memset(row, 0, static_cast<size_t>(stride));
                for (int32_t x = 0; x < picture->width; ++x)
                    std::memcpy(row + 3 * x, src + 4 * x, 3);
                if (!out.Feed(row, static_cast<uint64_t>(stride)))
                    return;
            }
        }
    }
    // Tracked only when every write succeeded; an early return leaves the earlier offset.
    Track(kKindSourceBitmap);
}

// --- the current settings, read from their owners ---

void EmitPreset()
{
    uint8_t record[kPresetRecordSize] = {};
    // The preset record of the current brush comes whole from the program.
    g_tutorSeam.presetRecord(record);
    WritePreset(record);
}
void EmitColours()
{
    uint32_t fg = 0, bg = 0;
    g_tutorSeam.colours(&fg, &bg);
    WriteColours(fg, bg);
}
void EmitPaper()
{
    char name[kPaperNameSize] = {};
    g_tutorSeam.paperName(name);
    // Terminates the name whatever the program filled in.
    name[kPaperNameSize - 1] = '\0';
    WritePaper(name);
}
void EmitStylusSwitches()
{
    int a = 0, b = 0, c = 0;
    g_tutorSeam.stylusSwitches(&a, &b, &c);
    WriteStylusSwitches(a, b, c);
}
void EmitSourcePoint()
{
    int32_t x = 0, y = 0;
    g_tutorSeam.sourcePoint(&x, &y);
    WriteSourcePoint(x, y);
}
void EmitOptionPair()
{
    uint32_t a = 0, b = 0;
    g_tutorSeam.optionPair(&a, &b);
    WriteOptionPair(a, b);
}
void EmitFont()
{
    int bold = 0, italic = 0, size = 0;
    char face[kFontFaceSize] = {};
    g_tutorSeam.font(&bold, &italic, &size, face);
    face[kFontFaceSize - 1] = '\0';
    WriteFontFace(face);
    WriteFontStyle(bold, italic);
    WriteFontSize(size);
}

void Emit(StateKind kind)
{
    switch (kind) {
    case kKindPreset: EmitPreset(); break;
    case kKindColours: EmitColours(); break;
    // Writes again the last tool command the program reports, not the record that was cut.
    case kKindToolCommand: WriteToolCommand(g_tutorSeam.lastToolCommand()); break;
    case kKindPaper: EmitPaper(); break;
    case kKindSourceBitmap: WriteSourceBitmap(g_tutorSeam.sourceBitmap()); break;
    case kKindStylusSwitches: EmitStylusSwitches(); break;
    case kKindSourcePoint: EmitSourcePoint(); break;
    case kKindOptionPair: EmitOptionPair(); break;
    case kKindFont: EmitFont(); break;
    case kKindBrushSize: WriteBrushSize(g_tutorSeam.brushSize()); break;
    case kKindStrength: WriteStrength(g_tutorSeam.strength()); break;
    case kKindCount: break;
    }
}

// Every tracked setting whose last record lies past the end now is written again.
void WriteAgainWhatWasCut()
{
    // While set, Append neither drops redo nor marks an operation start, so these writes cannot
    // trigger another round.
    g_rec.reemitting = true;
    // Stops as soon as a write runs out of memory and the chain is gone.
    for (int k = 0; k < kKindCount && TheSession().chain; ++k)
        if (CurrentEnd() < g_rec.stateOffset[k])
            Emit(static_cast<StateKind>(k));
    g_rec.reemitting = false;
}

// --- the record operations of g_tutorialHooks ---

bool IsRecording() { return Recording(); }

// While one of these tools is current, pointer events are not recorded.
bool SelectionTool(int32_t tool) { return tool == 208 || tool == 211 || tool == 212 || tool == 244; }

void RecPointer(uint32_t message, int32_t x, int32_t y)
{
    if (!Recording() || SelectionTool(g_tutorSeam.currentTool()))
        return;
    if (uint8_t* p = Append(kRecPointer, 8, message)) {
        Put32(p, message);
        Put32(p + 4, PackPosition(x, y));
        // Only presses count; StrokeNumber adds one for the stroke under way.
        if (message == kMsgLeftDown)
            ++g_rec.strokes;
    }
}

void RecKeystroke(uint32_t character)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(kRecKeystroke, 8)) {
        // A keystroke is stored as a key-down message with the character after it.
        Put32(p, kMsgKeyDown);
        Put32(p + 4, character);
    }
}

void RecByte(int code, int value)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(code, 1))
        *p = static_cast<uint8_t>(value);
}

void RecU32(int code, uint32_t value)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(code, 4))
        Put32(p, value);
}

void RecPair(int code, uint32_t a, uint32_t b)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(code, 8)) {
        Put32(p, a);
        Put32(p + 4, b);
    }
}

// Pressure is clamped into one byte.
void RecPressure(int value) { RecByte(kRecPressure, std::clamp(value, 0, 255)); }
void RecPreset(const void* record)
{
    if (Recording() && record)
        WritePreset(static_cast<const uint8_t*>(record));
}
void RecColours(uint32_t fg, uint32_t bg)
{
    if (Recording())
        WriteColours(fg, bg);
}
void RecToolCommand(uint32_t command)
{
    if (Recording())
        WriteToolCommand(command);
}
void RecPaper(const char* name)
{
    if (Recording())
        WritePaper(name);
}
void RecStampImage(const char* path)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(kRecStampImage, kImagePathSize))
        PutText(p, kImagePathSize, path);
}
void RecStylusSwitches(int size, int opacity, int colour)
{
    if (Recording())
        WriteStylusSwitches(size, opacity, colour);
}
void RecFontStyle(int bold, int italic)
{
    if (Recording())
        WriteFontStyle(bold, italic);
}
void RecFontSize(int size)
{
    if (Recording())
        WriteFontSize(size);
}
void RecFontFace(const char* face)
{
    if (Recording())
        WriteFontFace(face);
}
void RecStylusEraser(int inUse) { RecU32(kRecStylusEraser, inUse ? 1u : 0u); }
void RecSourcePoint(int32_t x, int32_t y)
{
    if (Recording())
        WriteSourcePoint(x, y);
}
void RecSourceLayer(int32_t) { RecByte(kRecSourceLayer, 0); }   // the source layer is the current one
void RecOptionPair(uint32_t first, uint32_t second)
{
    if (Recording())
        WriteOptionPair(first, second);
}
void RecMagicTolerance(uint32_t tolerance) { RecU32(kRecMagicTolerance, tolerance); }
void RecBrushSize(int size)
{
    if (Recording())
        WriteBrushSize(size);
}
void RecStrength(int strength)
{
    if (Recording())
        WriteStrength(strength);
}
void RecStylusInUse(int inUse) { RecByte(kRecStylusInUse, inUse ? 1 : 0); }

void RecLayerCommand(int code, int value)
{
    // Codes not listed here record nothing; RecByte checks that recording is on.
    switch (code) {
    case kRecSelectLayer:
    case kRecToggleVisibility:
        RecByte(code, std::clamp(value, -128, 127));   // stored as a signed byte
        break;
    case kRecBlendMode:
        RecByte(code, std::clamp(value, 0, 255));
        break;
    case kRecNewLayer:
    case kRecDeleteLayer:
    case kRecDuplicateLayer:
    case kRecMergeDown:
        RecByte(code, 0);
        break;
    }
}

void RecMoveLayer(int from, int to, int after)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(kRecMoveLayer, 12)) {
        Put32(p, static_cast<uint32_t>(from));
        Put32(p + 4, static_cast<uint32_t>(to));
        Put32(p + 8, static_cast<uint32_t>(after));
    }
}

void RecCrop(const Rect& r)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(kRecCrop, 16)) {
        Put32(p, static_cast<uint32_t>(r.left));
        Put32(p + 4, static_cast<uint32_t>(r.top));
        Put32(p + 8, static_cast<uint32_t>(r.right));
        Put32(p + 12, static_cast<uint32_t>(r.bottom));
    }
}

void RecPictureSize(int32_t w, int32_t h) { RecPair(kRecPictureSize, static_cast<uint32_t>(w), static_cast<uint32_t>(h)); }
void RecCanvasSize(int32_t w, int32_t h, int horizontal, int vertical)
{
    if (!Recording())
        return;
    if (uint8_t* p = Append(kRecCanvasSize, 16)) {
        Put32(p, static_cast<uint32_t>(w));
        Put32(p + 4, static_cast<uint32_t>(h));
        Put32(p + 8, static_cast<uint32_t>(horizontal));
        Put32(p + 12, static_cast<uint32_t>(vertical));
    }
}
void RecPictureTransform(uint32_t code) { RecU32(kRecPictureTransform, code); }
void RecLayerOffset(int32_t dx, int32_t dy)
{
    RecPair(kRecLayerOffset, static_cast<uint32_t>(dx), static_cast<uint32_t>(dy));
}
void RecLayerOption(int value) { RecByte(kRecLayerOption, std::clamp(value, 0, 7)); }

void RecPlacedImage(int32_t x, int32_t y, const Bitmap* picture)
{
    // Only 24- and 32-bit pictures with pixels are recorded; others leave no record.
    if (!Recording() || !picture || !picture->bits || (picture->bitsPerPixel != 24 && picture->bitsPerPixel != 32))
        return;
    uint8_t* p = Append(kRecPlacedImage, 20);
    if (!p)
        return;
    Put32(p, static_cast<uint32_t>(x));
    Put32(p + 4, static_cast<uint32_t>(y));
    Put32(p + 8, static_cast<uint32_t>(picture->width));
    Put32(p + 12, static_cast<uint32_t>(picture->height));
    Put16(p + 16, static_cast<uint32_t>(picture->bitsPerPixel));
    // The pixels follow the record in continuation blocks, at the picture's own depth.
    BulkWriter(PicBytes(picture)).Feed(picture->bits, PicBytes(picture));
}

void RecSelectionMask(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* coverage)
{
    if (!Recording())
        return;
    // An empty or missing mask is recorded with zero size and no data after it.
    if (w <= 0 || h <= 0 || !coverage)
        w = h = 0;
    uint8_t* p = Append(kRecSelectionMask, 16);
    if (!p)
        return;
    Put32(p, static_cast<uint32_t>(x));
    Put32(p + 4, static_cast<uint32_t>(y));
    Put32(p + 8, static_cast<uint32_t>(w));
    Put32(p + 12, static_cast<uint32_t>(h));
    // One coverage byte per pixel: a 10 by 20 mask writes 200 bytes.
    const uint64_t bytes = static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    BulkWriter(bytes).Feed(coverage, bytes);
}

void RecSourceBitmap(const Bitmap* picture)
{
    if (Recording())
        WriteSourceBitmap(picture);
}

// --- undo positions ---

bool IsPlaying() { return TheSession().playing.load(); }

uint32_t StrokeNumber()
{
    const Session& s = TheSession();
    // While recording, the number of the stroke about to be drawn: after 3 presses, 4.
    if (s.recording)
        return g_rec.strokes + 1;
    return s.playing ? PlayedStrokes() : 0;
}

// From the end before the operation's first record to the end now (while recording), or the same
// positions of the lesson being played.
void Positions(uint32_t* a, uint32_t* b)
{
    Session& s = TheSession();
    if (s.recording && s.chain) {
        *b = CurrentEnd();
        *a = g_rec.operationPending ? g_rec.operationStart : *b;
        g_rec.operationPending = false;
    } else if (s.playing) {
        PlaybackPositions(a, b);
    } else {
        *a = *b = 0;
    }
}

void Wind(uint32_t position)
{
    Session& s = TheSession();
    // Winding while recording moves the chain's last block; while playing, it moves the playback.
    if (s.recording)
        TruncateRecording(position);
    else if (s.playing)
        SetPlaybackPosition(position);
}

}  // namespace

void InstallRecorder()
{
    // The undo system asks for positions and winds the lesson through these two hooks.
    g_undoUiHooks.tutorialPositions = Positions;
    g_undoUiHooks.windTutorial = Wind;
    TutorialHooks& h = g_tutorialHooks;
    h.recording = IsRecording;
    h.playing = IsPlaying;
    h.strokeNumber = StrokeNumber;
    h.pointerEvent = RecPointer;
    h.keystroke = RecKeystroke;
    h.pressure = RecPressure;
    h.brushPreset = RecPreset;
    h.colours = RecColours;
    h.toolCommand = RecToolCommand;
    h.paper = RecPaper;
    h.stampImage = RecStampImage;
    h.stylusSwitches = RecStylusSwitches;
    h.fontStyle = RecFontStyle;
    h.fontSize = RecFontSize;
    h.fontFace = RecFontFace;
    h.stylusEraser = RecStylusEraser;
    h.sourcePoint = RecSourcePoint;
    h.sourceLayer = RecSourceLayer;
    h.toolOptionPair = RecOptionPair;
    h.magicTolerance = RecMagicTolerance;
    h.brushSize = RecBrushSize;
    h.toolStrength = RecStrength;
    h.stylusInUse = RecStylusInUse;
    h.layerCommand = RecLayerCommand;
    h.moveLayer = RecMoveLayer;
    h.crop = RecCrop;
    h.pictureSize = RecPictureSize;
    h.canvasSize = RecCanvasSize;
    h.pictureTransform = RecPictureTransform;
    h.placedImage = RecPlacedImage;
    h.layerOffset = RecLayerOffset;
    h.layerOption = RecLayerOption;
    h.selectionMask = RecSelectionMask;
    h.sourceBitmap = RecSourceBitmap;
}

int BeginRecording(int32_t paperWidth, int32_t paperHeight)
{
    Session& s = TheSession();
    // A recording cannot start while one is running or a lesson plays.
    if (s.recording || s.playing)
        return 0;
    ReleaseChain();
    s.chain = PT_AllocBlockLink(paperWidth, paperHeight);
    if (!s.chain) {
        g_tutorSeam.systemMessage("Memory not enough! System unstable now.", "WARNING");
        return 0;
    }
    // Tracking starts fresh with the new chain, so no offset of an earlier recording applies.
    g_rec = Recorder{};
    // A failed snapshot has already abandoned the recording and released the chain.
    if (!AppendSnapshot())
        return 0;
    s.recording = true;
    g_tutorSeam.setBoxState(kBoxRecording);
    return 1;
}

int AppendSnapshot()
{
    Session& s = TheSession();
    g_rec.reemitting = true;   // the snapshot is the current state: nothing to write again
    if (g_tutorSeam.stylusEnabled())
        if (uint8_t* p = Append(kRecStylusInUse, 1))
            *p = g_tutorSeam.stylusInUse() ? 1 : 0;
    // The snapshot writes the current settings in this order; each kind is tracked as it is
    // written.
    for (StateKind k : {kKindPreset, kKindColours, kKindToolCommand, kKindSourceBitmap, kKindPaper,
                        kKindStylusSwitches})
        if (s.chain)
            Emit(k);
    if (s.chain && g_tutorSeam.currentTool() == kWatercolourTool)
        Emit(kKindOptionPair);
    g_rec.reemitting = false;
    // The snapshot is neither an undoable operation nor a cut that redo could restore.
    g_rec.cutEnd = 0;
    g_rec.operationPending = false;
    return s.chain ? 1 : 0;
}

void AbandonRecording()
{
    Session& s = TheSession();
    g_tutorSeam.setBoxState(kBoxIdle);
    s.recording = false;
    s.recreating = false;
    ReleaseChain();
    g_rec = Recorder{};
}

uint32_t CurrentEnd()
{
    unsigned char* chain = TheSession().chain;
    // Offset of the last block, the end as undo positions count it.
    return OffsetOf(chain, PT_GetLstBlk(chain));
}

void TruncateRecording(uint32_t offset)
{
    Session& s = TheSession();
    // Redo goes past the last block, into the records an undo cut off (the chain keeps their bytes;
    // the chain library takes only a block that lies inside its memory).
    if (!s.chain || offset < 12)
        return;
    unsigned char* block = s.chain + offset;
    const uint32_t end = CurrentEnd();
    // Undo from end 900 to 400 sets cutEnd to 900; redo to 650 keeps it; redo to 900 or beyond
    // clears it.
    if (offset < end)
        g_rec.cutEnd = std::max(g_rec.cutEnd, end);
    else if (offset >= g_rec.cutEnd)
        g_rec.cutEnd = 0;   // redone as far as the cut went
    PT_SetLstBlk(s.chain, block);
}

int AppendPointerRecord(uint32_t message, uint32_t position)
{
    // Written even while recording is off, but through Append, so redo and operation starts are
    // handled as for a recorded press.
    uint8_t* p = Append(kRecPointer, 8, message);
    if (!p)
        return 0;
    Put32(p, message);
    Put32(p + 4, position);
    return 1;
}

uint8_t* AppendRecord(int code, int size) { return Append(code, size); }

// Null restores the chain library's own append.
void SetAppendFunction(AppendFunction append) { g_append = append ? append : PT_AppendBlock; }

uint32_t RecordedStrokes() { return g_rec.strokes; }

int ContinueRecording()
{
    Session& s = TheSession();
    // The chain is kept but tracking starts over: the stroke count restarts at 0 and no earlier
    // record is written again after an undo.
    g_rec = Recorder{};
    if (!s.chain || !AppendSnapshot())
        return 0;
    s.recording = true;
    g_tutorSeam.setBoxState(kBoxRecording);
    return 1;
}

}  // namespace tutor
