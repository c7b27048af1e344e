/*
 * Turns a lesson chain into a single JSON object. DescribeLesson walks the chain's blocks and
 * writes each record's code and name through a Fields builder. Decode adds the payload's fields
 * when the payload is at least the fixed size for its code. The object ends with the stroke count
 * and the chapter list from the timeline index.
 */
#include "tutor/lesson_listing.h"

#include <cstdio>

#include "chainstore/chainstore.h"
#include "tutor/captions.h"
#include "tutor/json_text.h"
#include "tutor/old_lessons.h"
#include "tutor/timeline.h"
#include "tutor/tutor_format.h"

namespace tutor {
namespace {

// Collects JSON members as text, each prefixed with ", " so calls can be chained. Done therefore
// returns text beginning with that separator, which DescribeLesson cuts off before wrapping the
// members in braces.
class Fields {
public:
    Fields& Num(const char* key, long long value)
    {
        Key(key);
        text_ += std::to_string(value);
        return *this;
    }
    Fields& Real(const char* key, double value)
    {
        Key(key);
        char buf[40];
        // Seventeen significant digits let a double read back exactly, e.g. 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", value);
        text_ += buf;
        return *this;
    }
    Fields& Text(const char* key, const uint8_t* field, size_t size)
    {
        // The size is clamped to this buffer of kOldTextLimit + 1 bytes, so a field longer than
        // that is cut instead of overrunning value.
        char value[kOldTextLimit + 1];
        GetText(field, size < sizeof value ? size : sizeof value, value);
        Key(key);
        text_ += JsonText(value);
        return *this;
    }
    Fields& Str(const char* key, const char* value)
    {
        Key(key);
        text_ += JsonText(value);
        return *this;
    }
    Fields& Flag(const char* key, bool value)
    {
        Key(key);
        text_ += value ? "true" : "false";
        return *this;
    }
    const std::string& Done() const { return text_; }

private:
    void Key(const char* key)
    {
        text_ += ", \"";
        text_ += key;
        text_ += "\": ";
    }
    std::string text_;
};

// Adds the payload's fields according to its code. The caller has already checked that size covers
// FixedPayloadSize(code). Codes without a case add no fields.
void Decode(int code, const uint8_t* d, uint32_t size, Fields& f)
{
    switch (code) {
    case kRecPointer:
        // The first word is the message; the second is a packed position split into x and y.
        f.Num("message", Get32(d)).Num("x", PositionX(Get32(d + 4))).Num("y", PositionY(Get32(d + 4)));
        break;
    case kRecKeystroke:
        // Only the character at offset 4 is listed; the first word is not decoded.
        f.Num("character", Get32(d + 4));
        break;
    case kRecPressure:
    case kRecFontSize:
    case kRecBrushSize:
    case kRecStrength:
    case kRecStylusInUse:
    case kRecBlendMode:
    case kRecLayerOption:
        // These records keep their value in the first byte alone.
        f.Num("value", d[0]);
        break;
    case kRecSelectLayer:
    case kRecToggleVisibility:
    case kRecSourceLayer:
        // A signed byte gives a relative step, e.g. 0xFF lists as -1.
        f.Num("relative", static_cast<int8_t>(d[0]));
        break;
    case kRecPreset:
        // Five doubles at offsets 0 to 32 are followed by a 32-bit word at offset 40.
        f.Real("a", GetF64(d)).Real("b", GetF64(d + 8)).Real("c", GetF64(d + 16)).Real("d", GetF64(d + 24));
        f.Real("e", GetF64(d + 32)).Num("word", Get32(d + 40));
        break;
    case kRecColours:
    case kOldColours:
        f.Num("foreground", Get32(d)).Num("background", Get32(d + 4));
        break;
    case kRecToolCommand:
        f.Num("command", Get32(d));
        break;
    case kRecPaper:
        f.Text("paper", d, kPaperNameSize);
        break;
    case kRecStampImage:
    case kRecPlaceFile:
        f.Text("path", d, kImagePathSize);
        break;
    case kOldStampImage:
    case kOldPlaceFile:
        // Older image records have no fixed path field; the path spans the whole payload.
        f.Text("path", d, size);
        break;
    case kRecStylusSwitches:
        // Three switches are packed in the low bits of one word, e.g. 5 gives size 1, second 0,
        // third 1.
        f.Num("size", Get32(d) & 1).Num("second", (Get32(d) >> 1) & 1).Num("third", (Get32(d) >> 2) & 1);
        break;
    case kRecFontStyle:
        f.Num("bold", Get32(d) & 1).Num("italic", (Get32(d) >> 1) & 1);
        break;
    case kRecFontFace:
        f.Text("face", d, kFontFaceSize);
        break;
    case kRecStylusEraser:
    case kRecMagicTolerance:
    case kRecPictureTransform:
    case kRecSourceFlag:
    case kOldStrength:
    case kOldPaper:
        f.Num("value", Get32(d));
        break;
    case kRecSourcePoint:
    case kRecLayerOffset:
        f.Num("x", GetI32(d)).Num("y", GetI32(d + 4));
        break;
    case kRecOptionPair:
        f.Num("first", Get32(d)).Num("second", Get32(d + 4));
        break;
    case kRecMoveLayer:
        f.Num("from", GetI32(d)).Num("to", GetI32(d + 4)).Num("after", GetI32(d + 8));
        break;
    case kRecCrop:
        f.Num("left", GetI32(d)).Num("top", GetI32(d + 4)).Num("right", GetI32(d + 8)).Num("bottom", GetI32(d + 12));
        break;
    case kRecPictureSize:
        f.Num("width", Get32(d)).Num("height", Get32(d + 4));
        break;
    case kRecPlacedImage:
        f.Num("x", GetI32(d)).Num("y", GetI32(d + 4)).Num("width", GetI32(d + 8)).Num("height", GetI32(d + 12));
        // The header fields come first; BulkDataBytes reports how many bytes of pixel data follow
        // them.
        f.Num("bits", Get16(d + 16)).Num("bytes", static_cast<long long>(BulkDataBytes(code, d, size)));
        break;
    case kRecSelectionMask:
        f.Num("x", GetI32(d)).Num("y", GetI32(d + 4)).Num("width", GetI32(d + 8)).Num("height", GetI32(d + 12));
        f.Num("bytes", static_cast<long long>(BulkDataBytes(code, d, size)));
        break;
    case kRecSourceBitmap:
        f.Num("width", Get16(d)).Num("height", Get16(d + 2));
        f.Num("bytes", static_cast<long long>(BulkDataBytes(code, d, size)));
        break;
    case kRecContinuation:
        // A continuation block carries only part of a larger record, so only its size is listed.
        f.Num("bytes", size);
        break;
    case kOldPointer:
        f.Num("message", Get32(d)).Num("keys", Get32(d + 4));
        f.Num("x", PositionX(Get32(d + 8))).Num("y", PositionY(Get32(d + 8)));
        break;
    case kOldKeystroke:
        f.Num("character", Get32(d + 4));
        break;
    case kOldBrushSize:
        f.Real("size", GetF64(d));
        break;
    case kOldTool:
        f.Num("tool", GetI32(d));
        break;
    case kRecCaption: {
        Caption caption;
        // A caption with no NUL in range is flagged as damaged in place of its text.
        if (!ReadCaption(d, size, &caption)) {
            f.Flag("damaged", true);
            break;
        }
        f.Str("text", caption.text.c_str()).Flag("wait", caption.flags & kCaptionWait);
        f.Flag("chapter", caption.flags & kCaptionChapter).Flag("practice", caption.flags & kCaptionPractice);
        break;
    }
    default:
        break;
    }
}

}  // namespace

std::string DescribeLesson(unsigned char* chain)
{
    // Width and height are little-endian 16-bit values in the chain's first four bytes, e.g. 0x75
    // 0x02 gives 629.
    const int width = chain[0] | chain[1] << 8, height = chain[2] | chain[3] << 8;
    std::string json = std::string("{\"format\": \"") + (IsOldLesson(chain) ? "older" : "current") +
                       "\", \"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) +
                       ", \"records\": [";
    bool first = true;
    for (unsigned char* b = PT_GetFstBlk(chain); b; b = PT_GetNxtBlk(chain, b)) {
        const int code = PT_GetDataTypeFromBlk(b);
        // The payload is the block's size less six bytes.
        const uint32_t size = PT_GetDataBlockSize(b) - 6u;
        const uint8_t* d = PT_GetDataFromBlk(b);
        const int fixed = FixedPayloadSize(code);
        Fields f;
        f.Num("code", code).Str("name", RecordName(code));
        // When the code's fixed size is negative, the record is neither decoded nor flagged: it
        // shows only its code and name.
        if (fixed >= 0 && size >= static_cast<uint32_t>(fixed))
            Decode(code, d, size, f);
        else if (fixed >= 0)
            f.Flag("damaged", true);
        // the fields begin with ", "
        json += (first ? "{" : ", {") + f.Done().substr(2) + "}";
        first = false;
    }
    // The timeline: strokes and the chapters to jump to.
    const LessonIndex index = IndexLesson(chain);
    // The index gives the timeline's stroke count and the chapters a player can jump to.
    json += "], \"strokes\": " + std::to_string(index.Strokes()) + ", \"chapters\": [";
    // Every chapter except the first is preceded by a comma.
    for (size_t i = 0; i < index.chapters.size(); ++i)
        json += std::string(i ? ", " : "") + "{\"stroke\": " + std::to_string(index.chapters[i].stroke) +
                ", \"title\": " + JsonText(index.chapters[i].title.c_str()) + "}";
    // The object is closed and ended with a newline, ready to be printed as a line.
    return json + "]}\n";
}

}  // namespace tutor
