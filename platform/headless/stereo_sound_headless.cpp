/*
 * Stands in for the stereo sound library with no device. Each call checks the real library's
 * preconditions and appends to one shared HeadlessSound log, which tests read through
 * TheHeadlessSound and clear with ResetHeadlessSound. Init_KMStereoLib must succeed, which it does
 * when deviceOpens is set, before sounds load, play or log their pan and volume. Sound numbers are
 * 1-based positions in the loaded list.
 */
#include <algorithm>

#include "platform/files.h"
#include "platform/headless/stereo_sound_headless.h"
#include "platform/sound_levels.h"
#include "platform/wave_file.h"

#include <fstream>
#include <iterator>

namespace platform {
namespace {

HeadlessSound state;

// Copies the record's sound and loop at the moment of the call, so later changes to the record
// leave the log as it was; a call with no record logs 0 for both.
void Log(const char* call, const SoundRecord* r, int value = 0, const std::string& path = {})
{
    state.calls.push_back({call, r ? r->sound : 0, r ? r->loop : 0, value, path});
}

// Records are told apart by address, so two records of one sound play and stop separately.
bool Playing(const SoundRecord* r) { return std::find(state.playing.begin(), state.playing.end(), r) != state.playing.end(); }

// Removing a record that is not playing does nothing.
void Forget(const SoundRecord* r) { state.playing.erase(std::remove(state.playing.begin(), state.playing.end(), r), state.playing.end()); }

}  // namespace

int HeadlessSound::Count(const std::string& call) const
{
    return int(std::count_if(calls.begin(), calls.end(), [&](const SoundCall& c) { return c.call == call; }));
}

HeadlessSound& TheHeadlessSound() { return state; }

void ResetHeadlessSound() { state = HeadlessSound{}; }

int Init_KMStereoLib(void*, const char*)
{
    Log("Init_KMStereoLib", nullptr);
    // Init logs even when it fails; started then stays false and every later call returns 0.
    state.started = state.deviceOpens;
    return state.started ? 1 : 0;
}

void Clear_KMStereoLib()
{
    Log("Clear_KMStereoLib", nullptr);
    // Clearing loaded makes the next sound loaded number 1 again.
    state.started = false;
    state.loaded.clear();
    state.playing.clear();
}

bool StereoLibStarted() { return state.started; }

int DDOpenWaveFiles(const char* path)
{
    if (!state.started || !path)
        return 0;
    // the same checks as the real library: the file must be a wave file it can play
    std::ifstream in(HostPath(path), std::ios::binary);
    // A missing file leaves the stream closed and bytes empty; the is_open check rejects it before
    // it is logged.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    WaveSound sound;
    if (!in.is_open() || !ParseWave(bytes.data(), bytes.size(), &sound))
        return 0;
    state.loaded.push_back(path);
    // A second load returns 2, with its path in loaded[1].
    int n = int(state.loaded.size());
    Log("DDOpenWaveFiles", nullptr, n, path);
    return n;
}

int AddToSndList(SoundRecord* record)
{
    // Only numbers already returned by DDOpenWaveFiles are accepted.
    if (!state.started || !record || record->sound < 1 || record->sound > int(state.loaded.size()))
        return 0;
    Log("AddToSndList", record);
    return 1;
}

int StartDSound(void*, SoundRecord* record)
{
    if (!state.started || !record || record->sound < 1 || record->sound > int(state.loaded.size()))
        return 0;
    Log("StartDSound", record);
    // Starting a record that is already playing logs again but adds no second entry.
    if (!Playing(record))
        state.playing.push_back(record);
    return 1;
}

int StopDSound(SoundRecord* record)
{
    if (!state.started || !record)
        return 0;
    // Logged even when the record was not playing.
    Log("StopDSound", record);
    Forget(record);
    return 1;
}

int ChangeOutputPan(SoundRecord* record, int pan)
{
    if (!record)
        return 0;
    // The clamped value is stored before the started check, so the record keeps it even when
    // nothing is logged. A pan of 20000 is stored and logged as 10000.
    record->pan = ClampPan(pan);
    if (!state.started)
        return 0;
    Log("ChangeOutputPan", record, record->pan);
    return 1;
}

int ChangeOutputVol(SoundRecord* record, int volume)
{
    if (!record)
        return 0;
    record->volume = ClampVolume(volume);
    if (!state.started)
        return 0;
    Log("ChangeOutputVol", record, record->volume);
    return 1;
}

int DDSoundTimerHandler(void*, unsigned timer)
{
    Log("DDSoundTimerHandler", nullptr, int(timer));
    return 0;  // nothing here is ever lost to another program
}

// Neither logged nor checked against started.
void RemoveFromSndList(SoundRecord* record) { Forget(record); }

}  // namespace platform
