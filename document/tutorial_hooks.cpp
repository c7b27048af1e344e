/*
 * Fills every tutorial hook with a do-nothing function, one per signature, so that no pointer is
 * ever null. The recorder replaces them in g_tutorialHooks; ResetTutorialHooks copies the defaults
 * back, which is how the undo history mutes recording while it applies a record.
 */
#include "document/tutorial_hooks.h"

namespace {

// The shared stub for recording and playing, so both report that no tutorial is active.
bool No() { return false; }
// Stroke number 0, the value for neither recording nor playing back.
uint32_t NoStroke() { return 0; }
void NoU32(uint32_t) {}
void NoCanvasSize(int32_t, int32_t, int, int) {}
void NoU32Pair(uint32_t, uint32_t) {}
void NoInt(int) {}
void NoIntPair(int, int) {}
void NoIntTriple(int, int, int) {}
void NoI32(int32_t) {}
void NoI32Pair(int32_t, int32_t) {}
void NoText(const char*) {}
void NoBytes(const void*) {}
void NoPointer(uint32_t, int32_t, int32_t) {}
void NoRect(const Rect&) {}
void NoPlaced(int32_t, int32_t, const Bitmap*) {}
void NoMask(int32_t, int32_t, int32_t, int32_t, const uint8_t*) {}
void NoBitmap(const Bitmap*) {}

// Designated initialisers, in the struct's declaration order, tie each stub to its hook by name.
constexpr TutorialHooks kDefaultTutorialHooks = {
    .recording = No,
    .playing = No,
    .strokeNumber = NoStroke,
    .pointerEvent = NoPointer,
    .keystroke = NoU32,
    .pressure = NoInt,
    .brushPreset = NoBytes,
    .colours = NoU32Pair,
    .toolCommand = NoU32,
    .paper = NoText,
    .stampImage = NoText,
    .stylusSwitches = NoIntTriple,
    .fontStyle = NoIntPair,
    .fontSize = NoInt,
    .fontFace = NoText,
    .stylusEraser = NoInt,
    .sourcePoint = NoI32Pair,
    .sourceLayer = NoI32,
    .toolOptionPair = NoU32Pair,
    .magicTolerance = NoU32,
    .brushSize = NoInt,
    .toolStrength = NoInt,
    .stylusInUse = NoInt,
    .layerCommand = NoIntPair,
    .moveLayer = NoIntTriple,
    .crop = NoRect,
    .pictureSize = NoI32Pair,
    .pictureTransform = NoU32,
    .canvasSize = NoCanvasSize,
    .placedImage = NoPlaced,
    .layerOffset = NoI32Pair,
    .layerOption = NoInt,
    .selectionMask = NoMask,
    .sourceBitmap = NoBitmap,
};

}  // namespace

TutorialHooks g_tutorialHooks = kDefaultTutorialHooks;

void ResetTutorialHooks() { g_tutorialHooks = kDefaultTutorialHooks; }
