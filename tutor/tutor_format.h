// The tutorial format: what each record code means, how large its fixed payload is, and how the
// bulk data of placed images, selection masks and source bitmaps follows its record.
//
// A tutorial is a block chain (chainstore.h) whose header keeps the paper width and height and whose
// blocks are records: the block type is the record code, the payload is little-endian and of a fixed
// size per code.  Records 34, 41 and 42 are followed by continuation blocks (code 35) of exactly
// 65,500 bytes each and one shorter block for any remainder.  Older lessons use codes 101 to 110
// instead (legacy_reader.h).  The recorder writes, the player reads, the lesson lister decodes; all
// three take the layout from here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "document/tutorial_hooks.h"

namespace tutor {

enum RecordCode : int {
    kRecPointer = 2,
    kRecKeystroke = 3,
    kRecPressure = 5,
    kRecPreset = 6,
    kRecColours = 7,
    kRecToolCommand = 8,
    kRecPaper = 9,
    kRecStampImage = 10,
    kRecPlaceFile = 11,          // understood by playback, never written
    kRecStylusSwitches = 12,
    kRecFontStyle = 13,
    kRecFontSize = 14,
    kRecFontFace = 15,
    kRecStylusEraser = 16,
    kRecSourcePoint = 17,
    kRecOptionPair = 18,
    kRecMagicTolerance = 19,
    kRecBrushSize = 20,
    kRecStrength = 21,
    kRecStylusInUse = 22,
    kRecSelectLayer = kTutorSelectLayer,            // 23
    kRecNewLayer = kTutorNewLayer,                  // 24
    kRecDeleteLayer = kTutorDeleteLayer,            // 25
    kRecDuplicateLayer = kTutorDuplicateLayer,      // 26
    kRecBlendMode = kTutorBlendMode,                // 27
    kRecToggleVisibility = kTutorToggleVisibility,  // 28
    kRecMergeDown = kTutorMergeDown,                // 29
    kRecMoveLayer = 30,
    kRecCrop = 31,
    kRecPictureSize = 32,
    kRecCanvasSize = 33,         // width, height and the two anchors of a canvas-size change
    kRecPlacedImage = 34,
    kRecContinuation = 35,
    kRecLayerOffset = 36,
    kRecSourceLayer = 38,
    kRecLayerOption = 39,
    kRecSelectionMask = 41,
    kRecSourceBitmap = 42,
    kRecPictureTransform = 43,
    kRecSourceFlag = 44,         // understood by playback, never written
    // Added by us; players that do not know a code skip it, so a lesson with these plays as before.
    kRecCaption = 45,            // a remark of the teacher, maybe a chapter title (captions.h)

    // Older lessons.
    kOldPointer = 101,
    kOldKeystroke = 102,
    kOldNothing = 103,
    kOldStrength = 104,
    kOldBrushSize = 105,
    kOldColours = 106,
    kOldTool = 107,
    kOldPaper = 108,
    kOldStampImage = 109,
    kOldPlaceFile = 110,
};

// Window messages a pointer record carries.
enum : uint32_t {
    kMsgMove = 0x200,
    kMsgLeftDown = 0x201,
    kMsgLeftUp = 0x202,
    kMsgRightDown = 0x204,
    kMsgRightUp = 0x205,
    kMsgKeyDown = 0x100,   // the first word of a keystroke record
};

constexpr int kContinuationSize = 65500;
// Text fields (NUL-terminated, padded with zeros).
constexpr int kPaperNameSize = 20;
constexpr int kImagePathSize = 256;
constexpr int kFontFaceSize = 80;
constexpr int kPresetRecordSize = 48;
// Players set the brush size of a record 20 (and of the older 105) only below this; a larger size
// travels in a preset record, whose size has no such limit.
constexpr int kSizeRecordLimit = 32;
// Text fields of older lessons run to the end of their block; a path never needs more.
constexpr int kOldTextLimit = 260;

// The fixed payload size of a code, or -1 for a code the format does not define.  Continuation
// blocks (35) and the text records of older lessons vary: 0 is returned for them.  A caption's text
// varies too: its smallest payload (the flags and an empty text) is returned.
int FixedPayloadSize(int code);
// A short English name for listings ("pointer event", "colours" ...); "unknown" for other codes.
const char* RecordName(int code);

// True for records whose operation pushes an undo record right after writing them (a left-button
// press, the layer commands but layer selection, whole-picture commands, placed images, selections):
// the undo positions of that record run from the place of this one.  message: the pointer
// record's message.
bool StartsOperation(int code, uint32_t message);

// Bytes of bulk data that follow a record of this code with this payload (image rows padded to 4
// bytes times the height, or one byte per mask pixel), or 0 when none follows.  Negative sizes count
// as none.  The result is exact in 64 bits for every 32-bit width and height.
uint64_t BulkDataBytes(int code, const uint8_t* payload, size_t payloadSize);
// Rows of ((bits × width + 31) / 32) × 4 bytes, height of them.
uint64_t ImageDataBytes(int64_t width, int64_t height, int64_t bitsPerPixel);

// Little-endian fields.
inline uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(Get32(p)); }
inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void Put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline double GetF64(const uint8_t* p)
{
    double d;
    std::memcpy(&d, p, sizeof d);
    return d;
}

// The text of a field of `size` bytes, always NUL-terminated in out (out holds at least size bytes;
// a field without a NUL keeps its first size - 1 characters).
void GetText(const uint8_t* field, size_t size, char* out);
// Copies text up to its NUL into a zero-filled field, cut to size - 1 bytes.
void PutText(uint8_t* field, size_t size, const char* text);

// The position word of a window message: x in the low 16 bits, y in the high 16, each signed.
inline uint32_t PackPosition(int32_t x, int32_t y)
{
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16;
}
inline int32_t PositionX(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
inline int32_t PositionY(uint32_t word) { return static_cast<int16_t>(word >> 16); }

}  // namespace tutor
