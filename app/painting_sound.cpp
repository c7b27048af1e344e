/*
 * Keeps one looping sound record per family of tools, loaded from the wave folder by StartSounds.
 * Three shared variables follow a stroke. playing is the family last started or sounding,
 * lastStarted is the family a move may start again, and sounding tells whether that record plays
 * now. Start, Move and Stop set these; the tick stops a resting sound, and the next move starts it
 * again. Effects are opened on first use and kept in a map. StopSounds clears all state.
 */
#include "app/painting_sound.h"

#include <map>

#include "platform/stereo_sound.h"

namespace app {
namespace {

// One looping sound per family of tools; the files are drawn by the generator.
enum Family { kNone = -1, kBrush, kWet, kAirbrush, kPencil, kCharcoal, kChalk, kMarker, kTube, kOil, kEraser, kRetouch, kMagic, kFamilies };
constexpr const char* kFiles[kFamilies] = {"brush.wav", "wet.wav",  "airbrush.wav", "pencil.wav",
                                           "charcoal.wav", "chalk.wav", "marker.wav", "tube.wav",
                                           "oil.wav",   "eraser.wav", "retouch.wav", "magic.wav"};

Family FamilyOf(int32_t tool, int medium)
{
    // Tools not listed make no sound; tool 221 chooses by medium: 1 is charcoal, 2 is chalk,
    // anything else is pencil.
    switch (tool) {
    case 201: case 240: case 2: case 127: return kBrush;
    case 202: case 239: case 28: case 122: case 3: case 34: case 120: case 121: return kWet;
    case 205: case 8: case 106: case 128: return kAirbrush;
    case 221: return medium == 1 ? kCharcoal : medium == 2 ? kChalk : kPencil;
    case 1: case 101: case 126: return kPencil;
    case 223: case 5: case 130: return kMarker;
    case 222: case 7: case 31: case 129: return kTube;
    case 224: case 238: case 241: case 26: case 109: case 123: return kOil;
    case 218: case 243: case 10: case 20: case 35: case 124: case 125: return kEraser;
    case 203: case 204: case 214: case 216: case 217: case 219: return kRetouch;
    case 220: return kMagic;
    default: return kNone;
    }
}

void* soundWindow = nullptr;
// Starts at 1, so the pan never divides by zero.
int screenWidth = 1;
std::string waveFolder;
platform::SoundRecord painting[kFamilies];
Family playing = kNone;      // the family of the stroke under way
Family lastStarted = kNone;  // the family the last press chose (moves restart it after a rest)
bool sounding = false;
std::map<int, platform::SoundRecord> effects;

}  // namespace

// For example, width 1000 and x 250 give 1000 - 2000 = -1000, and x = width gives +2000.
int PaintingPan(int32_t x, int32_t width) { return width > 0 ? x * 4000 / width - 2000 : 0; }

// For example, level 128 gives 1000 - 2000 = -1000, and level 255 gives 1992 - 2000 = -8.
int PaintingVolume(int level) { return ((level * 2000) >> 8) - 2000; }

const char* PaintingSoundFile(int32_t tool, int medium)
{
    Family f = FamilyOf(tool, medium);
    return f == kNone ? nullptr : kFiles[f];
}

bool StartSounds(bool soundOn, void* window, const std::string& programDir, int width)
{
    // Called again, it first closes what the last call opened.
    StopSounds();
    if (!soundOn || !platform::Init_KMStereoLib(window, "Brisalo 6"))
        return false;
    soundWindow = window;
    screenWidth = width > 0 ? width : 1;
    waveFolder = programDir;
    // A backslash is added only when one is missing; an empty programDir gives just "wave\".
    if (!waveFolder.empty() && waveFolder.back() != '\\')
        waveFolder += '\\';
    waveFolder += "wave\\";
    for (int f = 0; f < kFamilies; ++f) {
        // Each record is reset before loading, so no field from an earlier start remains.
        painting[f] = platform::SoundRecord{};
        painting[f].sound = platform::DDOpenWaveFiles((waveFolder + kFiles[f]).c_str());
        painting[f].loop = 1;
        // a missing file leaves that family silent; the others still play
        if (painting[f].sound)
            platform::AddToSndList(&painting[f]);
    }
    return true;
}

void StopSounds()
{
    if (platform::StereoLibStarted())
        platform::Clear_KMStereoLib();
    for (auto& r : painting)
        r = platform::SoundRecord{};
    effects.clear();
    playing = lastStarted = kNone;
    sounding = false;
}

bool SoundsStarted() { return platform::StereoLibStarted(); }

void PaintingSoundStart(int32_t tool, int medium)
{
    Family f = FamilyOf(tool, medium);
    // A different family that still sounds is stopped first; the same family is not stopped before
    // it is started again below.
    if (f != playing && playing != kNone && sounding)
        platform::StopDSound(&painting[playing]);
    playing = lastStarted = f;
    // Stays false unless StartDSound returns 1.
    sounding = false;
    if (f == kNone || !platform::StereoLibStarted() || !painting[f].sound)
        return;
    sounding = platform::StartDSound(soundWindow, &painting[f]) == 1;
}

void PaintingSoundMove(int32_t screenX, int level)
{
    // Moves follow lastStarted, since the rest check has stopped the sound without clearing the
    // family.
    if (lastStarted == kNone || !platform::StereoLibStarted() || !painting[lastStarted].sound)
        return;
    platform::SoundRecord* r = &painting[lastStarted];
    if (!sounding) {
        // the pointer went on after a rest: the stroke's sound comes back
        playing = lastStarted;
        sounding = platform::StartDSound(soundWindow, r) == 1;
    }
    // Pan and loudness are updated on every move, including the one that restarts the sound.
    platform::ChangeOutputPan(r, PaintingPan(screenX, screenWidth));
    platform::ChangeOutputVol(r, PaintingVolume(level));
}

void PaintingSoundStop()
{
    if (playing != kNone && sounding)
        platform::StopDSound(&painting[playing]);
    sounding = false;
    playing = lastStarted = kNone;
}

bool PaintingSoundPlaying() { return sounding; }

void PaintingSoundTick(uint32_t now, uint32_t lastMouseMove)
{
    // When the library reports that it handled the tick, the rest check waits for the next one.
    if (platform::DDSoundTimerHandler(soundWindow, 23))
        return;
    // Unsigned subtraction also spans a wrap of the tick count: now = 50 after last = 0xFFFFFFF0
    // gives 66 ms.
    if (sounding && now - lastMouseMove > 100) {
        platform::StopDSound(&painting[playing]);
        sounding = false;  // the stroke goes on: its next move starts the sound again
    }
}

void PlayEffectSound(int effect)
{
    if (!platform::StereoLibStarted())
        return;
    // Each effect's file is opened once, on its first call, and its record is kept even when the
    // open failed.
    auto it = effects.find(effect);
    if (it == effects.end()) {
        platform::SoundRecord r;
        // For example, effect 7 opens "7.wav" in the wave folder.
        r.sound = platform::DDOpenWaveFiles((waveFolder + std::to_string(effect) + ".wav").c_str());
        it = effects.emplace(effect, r).first;
    }
    // a missing effect is remembered as silent rather than looked for at every call
    if (it->second.sound)
        platform::StartDSound(soundWindow, &it->second);
}

}  // namespace app
