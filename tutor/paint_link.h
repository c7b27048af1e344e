// The painting engine behind the player and the recorder: what a lesson's records ask of the canvas
// and the tool settings is done by the engine's own handlers and setters, and the recorder's state
// snapshot reads the engine's current settings.
//
// The tutorial seam (tutor_seam.h) starts with harmless defaults; InstallPaintLink points its
// painting and settings operations at the engine: canvas press, moves and release in the seam's
// view, tool commands, colours, paper, size, strength, replayed stylus pressure and switches, clone
// source, the magic wand's stamp, the user's settings kept aside while a lesson plays, and the
// engine's own state kept for seeking (snapshots.h).  The
// headless tool installs it as it is (the default view: 1 : 1 with the canvas at the origin); the
// program installs it too and then assigns its own view, pointer feedback and box operations.
#pragma once

namespace tutor {

void InstallPaintLink();

}  // namespace tutor
