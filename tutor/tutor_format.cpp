/*
 * Answers questions about record codes from one table: the fixed payload size and the listing name
 * of each code. It also says which records start an undoable operation and how many bulk bytes
 * follow the three bulk records. Small helpers copy zero-padded text fields in and out of
 * payloads.
 */
#include "tutor/tutor_format.h"

#include <algorithm>

namespace tutor {
namespace {

struct CodeInfo {
    int code;
    int size;
    const char* name;
};

// One entry per code, searched linearly. A size of 0 marks payloads that vary (continuations and
// older text records); the caption's 2 is its smallest payload.
constexpr CodeInfo kCodes[] = {
    {kRecPointer, 8, "pointer event"},
    {kRecKeystroke, 8, "text keystroke"},
    {kRecPressure, 1, "stylus pressure"},
    {kRecPreset, kPresetRecordSize, "brush preset"},
    {kRecColours, 8, "colours"},
    {kRecToolCommand, 4, "tool command"},
    {kRecPaper, kPaperNameSize, "paper"},
    {kRecStampImage, kImagePathSize, "stamp image"},
    {kRecPlaceFile, kImagePathSize, "image file onto layer"},
    {kRecStylusSwitches, 4, "stylus switches"},
    {kRecFontStyle, 4, "font style"},
    {kRecFontSize, 1, "font size"},
    {kRecFontFace, kFontFaceSize, "font face"},
    {kRecStylusEraser, 4, "stylus eraser"},
    {kRecSourcePoint, 8, "source point"},
    {kRecOptionPair, 8, "tool option pair"},
    {kRecMagicTolerance, 4, "magic selection tolerance"},
    {kRecBrushSize, 1, "brush size"},
    {kRecStrength, 1, "tool strength"},
    {kRecStylusInUse, 1, "stylus in use"},
    {kRecSelectLayer, 1, "select layer"},
    {kRecNewLayer, 1, "new layer"},
    {kRecDeleteLayer, 1, "delete layer"},
    {kRecDuplicateLayer, 1, "duplicate layer"},
    {kRecBlendMode, 1, "blend mode"},
    {kRecToggleVisibility, 1, "toggle visibility"},
    {kRecMergeDown, 1, "merge down"},
    {kRecMoveLayer, 12, "move layer"},
    {kRecCrop, 16, "crop"},
    {kRecPictureSize, 8, "picture size"},
    {kRecCanvasSize, 16, "canvas size"},
    {kRecPlacedImage, 20, "placed image"},
    {kRecContinuation, 0, "continuation"},
    {kRecLayerOffset, 8, "layer offset"},
    {kRecSourceLayer, 1, "source layer"},
    {kRecLayerOption, 1, "layer option"},
    {kRecSelectionMask, 16, "selection mask"},
    {kRecSourceBitmap, 4, "source bitmap"},
    {kRecPictureTransform, 4, "picture transform"},
    {kRecSourceFlag, 4, "source flag"},
    {kRecCaption, 2, "caption"},   // flags and at least the text's NUL
    {kOldPointer, 12, "pointer event (older)"},
    {kOldKeystroke, 12, "text keystroke (older)"},
    {kOldNothing, 0, "nothing (older)"},
    {kOldStrength, 4, "tool strength (older)"},
    {kOldBrushSize, 8, "brush size (older)"},
    {kOldColours, 8, "colours (older)"},
    {kOldTool, 4, "tool (older)"},
    {kOldPaper, 4, "paper number (older)"},
    {kOldStampImage, 0, "stamp image (older)"},
    {kOldPlaceFile, 0, "image file onto layer (older)"},
};

// Returns the first entry with the code, or null when the table has none.
const CodeInfo* Find(int code)
{
    for (const CodeInfo& c : kCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

}  // namespace

int FixedPayloadSize(int code)
{
    const CodeInfo* c = Find(code);
    return c ? c->size : -1;
}

const char* RecordName(int code)
{
    const CodeInfo* c = Find(code);
    return c ? c->name : "unknown";
}

// Only a left-button press starts a pointer operation; moves and releases do not. Layer selection
// is left out while the other layer commands are in.
bool StartsOperation(int code, uint32_t message)
{
    switch (code) {
    case kRecPointer:
    case kOldPointer:
        return message == kMsgLeftDown;
    case kRecNewLayer:
    case kRecDeleteLayer:
    case kRecDuplicateLayer:
    case kRecBlendMode:
    case kRecToggleVisibility:
    case kRecMergeDown:
    case kRecMoveLayer:
    case kRecCrop:
    case kRecPictureSize:
    case kRecCanvasSize:
    case kRecPlacedImage:
    case kRecLayerOffset:
    case kRecSelectionMask:
    case kRecPictureTransform:
        return true;
    }
    return false;
}

uint64_t ImageDataBytes(int64_t width, int64_t height, int64_t bitsPerPixel)
{
    if (width <= 0 || height <= 0 || bitsPerPixel <= 0)
        return 0;
    // Each row is rounded up to whole 32-bit words. A 3-pixel row at 24 bits is (72 + 31) / 32 = 3
    // words, so 12 bytes. The 64-bit products cannot overflow for 32-bit sizes.
    const uint64_t row = (static_cast<uint64_t>(bitsPerPixel) * static_cast<uint64_t>(width) + 31) / 32 * 4;
    return row * static_cast<uint64_t>(height);
}

uint64_t BulkDataBytes(int code, const uint8_t* payload, size_t payloadSize)
{
    const int fixed = FixedPayloadSize(code);
    // An undefined code (-1) or a zero-size code has no bulk data. A payload shorter than the
    // code's fixed size is refused before any field is read, so the reads below stay inside the
    // fixed payload: bytes 8 to 17 of 20, 8 to 15 of 16, and 0 to 3 of 4.
    if (!payload || fixed <= 0 || payloadSize < static_cast<size_t>(fixed))
        return 0;
    switch (code) {
    case kRecPlacedImage:
        return ImageDataBytes(GetI32(payload + 8), GetI32(payload + 12), Get16(payload + 16));
    case kRecSelectionMask: {
        const int64_t w = GetI32(payload + 8), h = GetI32(payload + 12);
        // A mask has one byte per pixel with no row padding.
        return w > 0 && h > 0 ? static_cast<uint64_t>(w) * static_cast<uint64_t>(h) : 0;
    }
    case kRecSourceBitmap:
        // A source bitmap's sizes are 16-bit, and its rows are always counted at 24 bits.
        return ImageDataBytes(Get16(payload), Get16(payload + 2), 24);
    }
    return 0;
}

void GetText(const uint8_t* field, size_t size, char* out)
{
    if (size == 0)
        return;
    size_t n = 0;
    // The scan stops one byte short of the field, so a field with no NUL yields size - 1
    // characters and out always has room for the terminator.
    while (n + 1 < size && field[n])
        ++n;
    std::memcpy(out, field, n);
    out[n] = '\0';
}

void PutText(uint8_t* field, size_t size, const char* text)
{
    // The whole field is zeroed first, so it is padded even for null text or a zero size.
    std::memset(field, 0, size);
    if (!text || size == 0)
        return;
    const size_t n = std::min(std::strlen(text), size - 1);
    std::memcpy(field, text, n);
}

}  // namespace tutor
