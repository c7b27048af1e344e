// The painting engine behind the player: what a lesson's records ask of the canvas and the tool
// settings, done by the engine's own handlers and setters.
//
// The tutorial seam (tutor_seam.h) starts with harmless defaults; InstallPaintLink points its
// painting and settings operations at the engine (canvas press, moves and release with the view
// given, tool commands, colours, paper, size, strength, clone source).  The headless tool installs
// it to play lessons with a 1 : 1 view at the canvas origin; the program's interface assigns its own
// view, pointer and box operations on top.
#pragma once

namespace tutor {

void InstallPaintLink();

}  // namespace tutor
