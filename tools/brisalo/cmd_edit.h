// brisalo edit IN.vkd OUT.vkd STEP...: the selection, fill, clipboard and stamp tools on a document,
// one step after another as a painter takes them, through the same code the program runs; the
// document is written to OUT.vkd at the end (a picture still floating is dropped into its layer
// first, as saving in the program does).  Coordinates are picture pixels.
//
//   layer N                         the Nth layer from the top becomes the current one
//   rect X0 Y0 X1 Y1                a rectangle selection dragged from corner to corner
//   ellipse X0 Y0 X1 Y1             an ellipse selection in that rectangle
//   polygon X,Y X,Y X,Y ...         a polygon (or lasso) selection through the corners
//   magic X Y                       the area of like colour around the point
//       a + or - before a shape adds it to the selection or takes it out: +rect, -magic ...
//   all | none                      select all, select none
//   move DX DY                      moves the selection's outline
//   antialias on|off                smooth edges of ellipses and polygons (on at start)
//   tolerance N                     the bucket's and the magic selection's tolerance, 0..255
//   colours RRGGBB RRGGBB           the foreground and background colours
//   fill X Y                        the paint bucket with the foreground colour
//   gradient colours|rainbow|rings X0 Y0 X1 Y1
//                                   a gradient dragged from the first point to the second
//   stamp FILE.mgc SIZE X,Y ...     the magic wand with that effect strip at a brush size, stroked
//                                   through the points
//   copy | cut                      the selected pixels of the current layer to the clipboard (the
//                                   tool's own, in the program's private format)
//   paste X Y                       the clipboard's picture floats with its top-left at (X, Y)
//   float X Y                       moves the floating picture's top-left to (X, Y)
//   turn | mirror lr|tb | size W H | realsize
//                                   turns, mirrors or sizes the floating picture
//   drop | discard                  drops the floating picture into the layer, or throws it away
//   undo | redo                     the undo history
//   mask OUT.bmp                    writes the selection as a grey picture of the canvas (white
//                                   selected)
//
// Every step must do what it says: one that changes nothing (a fill on a hidden layer, a selection
// of nothing, a paste with an empty clipboard) stops the run with a failure naming it.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

// The exit status of brisalo edit, or -1 when the command line is not one.
int RunEditCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

namespace brisalo {

// Runs the steps (the words of a command line) on the document in file `in`; writes it to `out`
// unless out is null.  Exit statuses of brisalo_support.h; the steps are all checked before the
// first one runs.
int RunEditSteps(const char* in, const char* out, const std::vector<std::string>& steps, std::FILE* err);

}  // namespace brisalo
