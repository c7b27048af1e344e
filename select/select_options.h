// The options of the selection and fill tools, as plain state that the option panels set and the
// tools read: how a new selection meets the old one, whether selection edges are antialiased, the
// colour tolerance that the paint bucket and the magic selection share, and the kind of fill the fill
// panel chose.  The panels own the controls; this file owns the values.
#pragma once
#include <cstdint>

// kCombineReplace, kCombineAdd or kCombineSubtract (coverage_mask.h); other values are ignored.
int SelectionCombineMode();
void SetSelectionCombineMode(int mode);

// Ellipse, polygon and lasso masks built at three times the resolution and averaged.
bool SelectionAntialias();
void SetSelectionAntialias(bool on);

// The shared colour tolerance, 0..255 (values outside are clamped).  A change is a tutorial record,
// so every change of the slider reaches a recording.
constexpr int kDefaultTolerance = 32;
int Tolerance();
void SetTolerance(int tolerance);

// The fill panel's four kinds, in the order of their commands 50017..50020.
enum FillKind : int { kFillBucket = 0, kFillGradient = 1, kFillRainbowLine = 2, kFillRainbowRings = 3 };
constexpr int kFirstFillCommand = 50017;
constexpr int kFillKindCount = 4;
int CurrentFillKind();
// Stores the kind of a fill command (50017..50020); 0 for any other command.
int SetFillKindFromCommand(int command);
// The tool each kind selects: 206 bucket, 210 gradient, 237 rainbow along the line, 236 rainbow rings.
int32_t FillKindTool(int kind);

// Every option back to its start value (tests, and a new session of the headless tool).
void ResetSelectOptions();
