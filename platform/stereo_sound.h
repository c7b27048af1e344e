// The stereo sound library: loaded wave sounds played through the sound device, each through a
// sound record that says whether it loops and carries its pan and volume.  The Windows build plays
// through DirectSound; the headless build plays nothing and keeps a log of the calls, so tests can
// see what the program asked for.  Without a sound device the library simply does not start, and
// every other call is then silently nothing.
//
// Pan and volume are in hundredths of a decibel, the device's own units: pan -10000 (left only) ..
// 0 (centre) .. 10000 (right only), volume -10000 (silent) .. 0 (as recorded).  Functions return 1
// for success and 0 for failure.
#pragma once

namespace platform {

struct SoundRecord {
    int sound = 0;    // from DDOpenWaveFiles; 0 is no sound
    int loop = 0;     // 1: plays until stopped; 0: plays once
    int pan = 0;
    int volume = 0;
};

// Opens the sound device for the window; 0 when there is none or it cannot be opened.  `name` is
// the program's name, the device's owner.
int Init_KMStereoLib(void* window, const char* name);
// Stops every sound and closes the device; the loaded sounds and records are forgotten.
void Clear_KMStereoLib();
bool StereoLibStarted();
// Loads a wave file (a path as the program names it); the sound number, or 0 when the library has
// not started or the file is missing or not a wave file the library plays.
int DDOpenWaveFiles(const char* path);
// Gives a record its own voice of its sound, so that records of one sound play, pan and fade
// independently.  StartDSound does it for a record it has not seen.
int AddToSndList(SoundRecord* record);
// Plays the record's sound with its pan and volume: looping or once, by its loop flag.  A looping
// record that is already playing plays on (its pan and volume are applied); a one-off record starts
// again from its beginning.
int StartDSound(void* window, SoundRecord* record);
// Stops the record's sound; the next start begins it from the beginning.
int StopDSound(SoundRecord* record);
// Sets the pan or the volume of the record (and of its sound while it plays), clamped to range.
int ChangeOutputPan(SoundRecord* record, int pan);
int ChangeOutputVol(SoundRecord* record, int volume);
// The library's share of a timer tick: brings back sounds the device lost to another program.  1
// when the tick was spent on that, 0 when the caller's own handling of the tick should run.
int DDSoundTimerHandler(void* window, unsigned timer);
// Forgets a record (stopping it): its owner is about to free it.
void RemoveFromSndList(SoundRecord* record);

}  // namespace platform
