// The selection and fill tools behind the painting engine's canvas handlers: the engine decides when
// a fill, a gradient, a selection drag or the end of a floating paste is due (canvas_hooks.h), and
// these answer with the current layer, colours and options.
#pragma once

// Assigns the engine's hooks for fills, gradients, selection drags, the selection cursor and the
// floating paste's commit.  The program calls it once at start (tests per case).
void InstallSelectCanvasHooks();
