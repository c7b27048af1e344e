// The selection tools in the program: the edit commands (copy, cut, paste, select all, select none)
// through the system clipboard, the marching ants' step, what the document windows draw and redraw
// for selections, and the floating paste control over the canvas.
//
// InstallSelectionDesk connects the selection code to the document desk and the painting engine:
// selection changes, drags and the floating picture redraw the windows they show in, the undo history
// puts selections back, and the engine's canvas handlers reach the fills, gradients and selection
// tools, and step the ants on their timer.
// The floating paste control is offered the mouse before the canvas and Enter and Escape before the
// tool boxes; it ends (dropping its picture into the layer) when anything else is chosen.
#pragma once
#include <cstdint>

#include "document/document.h"
#include "document/view_mapping.h"
#include "platform/geometry.h"
#include "raster/bitmap.h"

namespace app {

// Commands of the edit panel and the Edit shortcuts: the standard edit identifiers where there are
// such, our own for select none.
enum : int {
    kCmdCopy = 57634,
    kCmdCut = 57635,
    kCmdPaste = 57637,
    kCmdSelectAll = 57642,
    kCmdSelectNone = 32890,
};

void InstallSelectionDesk();
void ReleaseSelectionDesk();

// The edit commands on the current document; 1 when taken (also with no document, doing nothing).
int SelectionCommand(int command, intptr_t parameter);

// Copy: the selected pixels of the current layer go to the clipboard in the private format and as a
// standard bitmap.  Cut: the same, then the copied pixels are cleared as one undoable change.  Paste:
// the selection is dropped and the clipboard's picture floats over the canvas at the top-left of what
// the window shows (a third of the way in when the picture's corner is out of sight).  1 when done.
int CopySelection(Document* doc);
int CutSelection(Document* doc);
int PasteClipboard(Document* doc);

// One step of the marching ants: the phase moves on and the outline is redrawn.
void StepMarchingAnts(Document* doc);

// The selection overlay and the floating picture of the document, drawn by its window over the
// canvas.
void DrawDocumentOverlays(Bitmap* screen, const platform::Rect& clip, Document* doc, const ViewMapping& mapping,
                          int zoom);

// Mouse messages (the toolkit's kMsg* numbers) before the canvas sees them; 1 when the floating paste
// took it.  Keys on their release (virtual-key codes): Enter drops the floating picture into the
// layer (or closes an open polygon), Escape throws it away (or drops the polygon); 1 when taken.
int FloatingPasteMouse(unsigned message, void* window, uintptr_t wParam, intptr_t lParam);
int SelectionKey(int virtualKey);

// The floating picture is dropped into its layer (another tool was chosen, or the document is saved).
void CommitFloatingPasteOf(Document* doc);

}  // namespace app
