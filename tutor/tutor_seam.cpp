/*
 * Fills the seam table with neutral defaults until the painting engine, selection tools and shell
 * install their own. Reads give zero, empty or black values, and setters ignore their arguments.
 * Operations that report success report that nothing was taken, while closing, confirming and
 * picture loading really act. g_tutorSeam starts as a copy of the defaults, and ResetTutorSeam
 * copies them back over every pointer at once.
 */
#include "tutor/tutor_seam.h"

#include <cstring>

#include "platform/files.h"
#include "raster/bmp_file.h"

namespace tutor {
namespace {

int Zero() { return 0; }
int32_t NoTool() { return 0; }
uint32_t NoCommand() { return 0; }
// The preset record is fully zeroed, so a snapshot taken with no engine still writes a defined
// 48-byte payload.
void NoPreset(uint8_t record[48]) { std::memset(record, 0, 48); }
void Black(uint32_t* fg, uint32_t* bg) { *fg = *bg = 0; }
const Bitmap* NoBitmap() { return nullptr; }
void NoName(char name[20]) { name[0] = '\0'; }
void NoSwitches(int* a, int* b, int* c) { *a = *b = *c = 0; }
void NoPair(uint32_t* a, uint32_t* b) { *a = *b = 0; }
// Both coordinates read as -9999 rather than 0.
void NoPoint(int32_t* x, int32_t* y) { *x = *y = -9999; }
void NoFont(int* bold, int* italic, int* size, char face[80])
{
    *bold = *italic = *size = 0;
    face[0] = '\0';
}
void NoPointer(uint32_t, uint32_t, int32_t, int32_t) {}
void NoKey(uint32_t) {}
void NoShow(int32_t, int32_t) {}
void Nothing() {}
// With no current document the mapping has zero size.
void CanvasAtOrigin(ViewMapping* m)
{
    const Document* doc = CurrentDocument();
    const int32_t w = doc ? doc->width : 0, h = doc ? doc->height : 0;
    *m = ViewMapping{0, 0, w, h, 0, 0, w, h};
}
void NoPressure(int, int) {}
void NoInt(int) {}
void NoRecord(const uint8_t[48]) {}
void NoColours(uint32_t, uint32_t) {}
int NotTaken(int) { return 0; }
void NoOldTool(int32_t) {}
int NoPaper(const char*) { return 0; }
// The lesson's path goes through the host-path conversion before the BMP reader opens it.
Bitmap* ReadBmp(const char* path) { return PT_GetBITMAPFile(platform::HostPath(path).c_str()); }
// The seam owns the picture even when it refuses it, so the default deletes it and reports it was
// not taken.
int NoStamp(Bitmap* picture, int32_t)
{
    DeletePic(picture);
    return 0;
}
void NoIntTriple(int, int, int) {}
void NoIntPair(int, int) {}
void NoText(const char*) {}
void NoPointSet(int32_t, int32_t) {}
void NoLayer(Layer*) {}
void NoU32Pair(uint32_t, uint32_t) {}
void NoU32(uint32_t) {}
void NoSize(double) {}
void NoSource(const Bitmap*) {}
int NoCrop(Document*, const Rect&) { return 0; }
void NoMessage(const char*, const char*) {}
// With no shell installed, every question is answered Yes.
int Yes(const char*, const char*) { return 1; }
// The document is closed, and the default always reports 1, so a close is never reported as
// cancelled.
int CloseDoc(Document* doc)
{
    CloseDocument(doc);
    return 1;
}

// Each member is named explicitly, so a reordered TutorSeam still gets the right default in each
// slot.
constexpr TutorSeam kDefaults = {
    .stylusEnabled = Zero,
    .stylusInUse = Zero,
    .presetRecord = NoPreset,
    .colours = Black,
    .lastToolCommand = NoCommand,
    .sourceBitmap = NoBitmap,
    .paperName = NoName,
    .stylusSwitches = NoSwitches,
    .currentTool = NoTool,
    .optionPair = NoPair,
    .sourcePoint = NoPoint,
    .font = NoFont,
    .brushSize = Zero,
    .strength = Zero,
    .pointer = NoPointer,
    .textKey = NoKey,
    .showPointer = NoShow,
    .endPointer = Nothing,
    .view = CanvasAtOrigin,
    .replayPressure = NoPressure,
    .setStylusInUse = NoInt,
    .applyPreset = NoRecord,
    .setColours = NoColours,
    .dispatchCommand = NotTaken,
    .selectOldTool = NoOldTool,
    .loadPaper = NoPaper,
    .loadPicture = ReadBmp,
    .loadPaperNumber = NotTaken,
    .setStampImage = NoStamp,
    .setStylusSwitches = NoIntTriple,
    .setFontStyle = NoIntPair,
    .setFontSize = NoInt,
    .setFontFace = NoText,
    .setStylusEraser = NoInt,
    .setSourcePoint = NoPointSet,
    .setSourceLayer = NoLayer,
    .setOptionPair = NoU32Pair,
    .setMagicTolerance = NoU32,
    .setBrushSize = NoSize,
    .setStrength = NotTaken,
    .reselectTool = Nothing,
    .setSourceBitmap = NoSource,
    .setSourceFlag = NoInt,
    .crop = NoCrop,
    .beginPlayback = Nothing,
    .restoreUserSettings = Nothing,
    .endPlayback = Nothing,
    .releaseStampImages = Nothing,
    .closeDocument = CloseDoc,
    .pumpMessages = Nothing,
    .setBoxState = NoInt,
    .refreshLibrary = Nothing,
    .systemMessage = NoMessage,
    .notify = NoMessage,
    .askYesNo = Yes,
};

}  // namespace

TutorSeam g_tutorSeam = kDefaults;

void ResetTutorSeam() { g_tutorSeam = kDefaults; }

}  // namespace tutor
