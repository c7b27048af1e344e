// The text tool on the canvas.  A press with the tool places an insertion point; what is typed then
// shows over the current layer (the document's overlay, with a blinking caret) in the text font,
// and goes into the layer as one undoable change when another tool is chosen, a command runs or the
// text tool is pressed elsewhere.  Enter starts a new line, Backspace and Delete remove characters,
// the arrows, Home and End move the caret, Ctrl+V pastes text and Escape drops what was typed.
//
// The text is drawn by the system's font engine kTextOversample times as large and shrunk with
// TextToALPHAAntiA, so every size comes out smooth.  The font's size is in points, at 96 pixels to
// the inch.  A face the system no longer has is replaced by a plain one it has (AvailableFace).
#pragma once
#include <cstdint>
#include <string>

#include "app/options.h"
#include "document/document.h"

namespace app {

// Longest text one insertion point takes, in bytes.
constexpr size_t kCanvasTextLimit = 4000;
constexpr int kFontSizeMin = 4;
constexpr int kFontSizeMax = 400;

// Pixels on the canvas of a font size in points.
inline int32_t FontPixels(int size) { return (size * 4 + 2) / 3; }

// Takes the font the workspace loaded and saves (kept up to date by the font commands), assigns the
// engine's text entry hooks and follows document changes.  A lesson's player repeats typed keys with
// TypeCanvasText and font records with the font setters below.
void InstallTextTool(TextFont* font);
void ReleaseTextTool();

// An insertion point is placed (on some document).
bool CanvasTextActive();
// Where the insertion point lies: its document and picture point; false when there is none.
bool CanvasTextPlace(Document** doc, int32_t* x, int32_t* y);
const std::string& CanvasText();
// Places an insertion point on doc at picture point (x, y), ending a running one first; refused
// (false) outside the picture.
bool StartCanvasText(Document* doc, int32_t x, int32_t y);
// Puts the typed text into the current layer of its document (one undo record, nothing when no text
// was typed) and removes the insertion point.
void CommitCanvasText();
// Removes the insertion point and what was typed, leaving the layer as it was.
void DropCanvasText();
// Gives the keyboard back to a running insertion point after a field elsewhere (the text panel's
// face or size) took it, so the typing goes on where it was; false when no insertion point runs.
bool ResumeCanvasText();
// One typed character as WM_CHAR brings it (8 Backspace, 13 Enter, 27 Escape, 22 Ctrl+V); recorded
// for tutorials; 1 when taken.
int TypeCanvasText(int character);

// The text font: a change shows at once on a running insertion point, is recorded for tutorials
// (face, style or size) and is kept for the next start.  Sizes are held to kFontSizeMin..Max.
const TextFont& CurrentTextFont();
void SetTextFace(const char* face);
void SetTextSize(int size);
void SetTextStyle(bool bold, bool italic, bool underline);
// changed is called after every change of the text font, whichever control or lesson made it, so
// every place that shows the font keeps up (called once however often it is given).
void WatchTextFont(void (*changed)());
// A dialog tries a font out: a running insertion point shows its text in f (null: in the text font
// again) at once; nothing is recorded or kept.
void PreviewTextFont(const TextFont* f);
// The face to use for a wanted one: itself when the system has it (letters compared without regard
// to case, giving the system's spelling), else the first of the common plain faces the system has
// ("Arial" first), else the first face there is.
std::string AvailableFace(const char* wanted);

}  // namespace app
