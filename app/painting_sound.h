// The sounds the program plays: the painting sound of the current tool while a stroke runs, and the
// numbered sound effects, both through the stereo sound library.
//
// The library starts with the main window when "SOUND ON" is set (and starts or stops with that
// option); it loads one looping sound per family of tools from the wave folder.  A press starts the
// tool's sound, each move pans it after the pointer across the screen and sets its loudness from
// the pressure, the release stops it, and so does a pointer resting for more than 100 ms (timer 23).
// Without a sound device, or with the option off, all of this is silent and says nothing.
#pragma once
#include <cstdint>
#include <string>

namespace app {

// Pan of a horizontal screen position: -2000 at the left edge, 0 in the middle (integer division).
int PaintingPan(int32_t x, int32_t screenWidth);
// Volume of a level 0..255: -2000 at 0, close to 0 at 255.
int PaintingVolume(int level);

// The wave file (in the wave folder) of a tool's painting sound; null for tools that make none.
// `medium` tells the pencil tool's medium (221): pencil, charcoal or chalk, as the engine numbers
// them (0, 1, 2).
const char* PaintingSoundFile(int32_t tool, int medium);

// With sound on, starts the library for the window and loads the painting sounds from
// programDir + "wave\"; true when it started (the caller then starts timer 23).  With sound off
// the library stays closed.
bool StartSounds(bool soundOn, void* window, const std::string& programDir, int screenWidth);
// Stops every sound and closes the library.
void StopSounds();
bool SoundsStarted();

// The painting sound of a stroke.  Start with the tool (and its medium); Move with the pointer's
// screen x and a level 0..255 (the pressure); Stop at release.  A move after the sound stopped
// (the pointer rested, then went on) starts it again.
void PaintingSoundStart(int32_t tool, int medium);
void PaintingSoundMove(int32_t screenX, int level);
void PaintingSoundStop();
bool PaintingSoundPlaying();
// Timer 23: the library's share first, then a pointer at rest for more than 100 ms (now and the last
// mouse move as millisecond ticks) stops the painting sound.
void PaintingSoundTick(uint32_t now, uint32_t lastMouseMove);

// Plays sound effect n ("wave\<n>.wav") once.
void PlayEffectSound(int effect);

}  // namespace app
