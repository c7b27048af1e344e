// The stereo sound library on DirectSound.  dsound.dll is loaded when the library starts, so a
// system without it (or without a sound device) starts silent instead of failing to load.  Every
// record gets its own secondary buffer holding its sound, with pan and volume control.
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sound_levels.h"
#include "platform/stereo_sound.h"
#include "platform/wave_file.h"

namespace platform {
namespace {

using CreateFn = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);

// A wave file larger than this is no sound effect; it is refused rather than read.
constexpr DWORD kLargestWave = 32u << 20;

// Ties a caller's SoundRecord, by address, to the sound it was built for and the buffer holding
// that sound; sound counts from 1 into sounds, as DDOpenWaveFiles numbers them.
struct Voice {
    SoundRecord* record;
    int sound;
    IDirectSoundBuffer* buffer;
};

HMODULE library = nullptr;
IDirectSound* device = nullptr;
// sounds and voices are cleared together, so no voice outlives the sound its index names.
std::vector<WaveSound> sounds;
std::vector<Voice> voices;

bool Fill(IDirectSoundBuffer* buffer, const WaveSound& wave)
{
    void *p1 = nullptr, *p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // Locking the whole buffer from offset 0 gives all of it in the first part, so the second part
    // is empty; it is still copied whenever one is returned.
    if (FAILED(buffer->Lock(0, DWORD(wave.data.size()), &p1, &n1, &p2, &n2, 0)))
        return false;
    std::memcpy(p1, wave.data.data(), n1);
    if (p2)
        std::memcpy(p2, wave.data.data() + n1, n2);
    buffer->Unlock(p1, n1, p2, n2);
    return true;
}

IDirectSoundBuffer* NewBuffer(const WaveSound& wave)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = wave.channels;
    format.nSamplesPerSec = wave.samplesPerSecond;
    format.wBitsPerSample = wave.bitsPerSample;
    format.nBlockAlign = WORD(wave.BlockAlign());
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    // global focus: the painting sound goes on while a dialog of ours has the focus
    desc.dwFlags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = DWORD(wave.data.size());
    desc.lpwfxFormat = &format;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(device->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer)
        return nullptr;
    if (!Fill(buffer, wave)) {
        buffer->Release();
        return nullptr;
    }
    return buffer;
}

Voice* Find(const SoundRecord* record)
{
    for (Voice& v : voices)
        if (v.record == record)
            return &v;
    return nullptr;
}

void Release(Voice& v)
{
    if (v.buffer) {
        v.buffer->Stop();
        v.buffer->Release();
        v.buffer = nullptr;
    }
}

bool ValidSound(int sound) { return sound >= 1 && sound <= int(sounds.size()); }

// A buffer the device took away (another program grabbed it) is given back its memory and sound.
bool RestoreIfLost(Voice& v)
{
    DWORD status = 0;
    if (FAILED(v.buffer->GetStatus(&status)) || !(status & DSBSTATUS_BUFFERLOST))
        return false;
    if (SUCCEEDED(v.buffer->Restore()))
        Fill(v.buffer, sounds[size_t(v.sound - 1)]);
    return true;
}

}  // namespace

int Init_KMStereoLib(void* window, const char*)
{
    // Starting twice keeps the first device and reports success.
    if (device)
        return 1;
    library = LoadLibraryA("dsound.dll");
    if (!library)
        return 0;
    auto create = reinterpret_cast<CreateFn>(reinterpret_cast<void*>(GetProcAddress(library, "DirectSoundCreate")));
    // Without a window, the desktop window is used for the cooperative level.
    HWND wnd = window ? static_cast<HWND>(window) : GetDesktopWindow();
    // Any failing step releases what was made, so the library stays unstarted and every call below
    // sees a null device.
    if (!create || FAILED(create(nullptr, &device, nullptr)) || !device ||
        FAILED(device->SetCooperativeLevel(wnd, DSSCL_PRIORITY))) {
        if (device)
            device->Release();
        device = nullptr;
        FreeLibrary(library);
        library = nullptr;
        return 0;
    }
    return 1;
}

void Clear_KMStereoLib()
{
    for (Voice& v : voices)
        Release(v);
    voices.clear();
    sounds.clear();
    if (device)
        device->Release();
    device = nullptr;
    if (library)
        FreeLibrary(library);
    library = nullptr;
}

bool StereoLibStarted() { return device != nullptr; }

int DDOpenWaveFiles(const char* path)
{
    if (!device || !path)
        return 0;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    std::vector<uint8_t> bytes;
    DWORD size = GetFileSize(file, nullptr), got = 0;
    bool read = false;
    // The size is checked before any memory is taken, so a file over 32 MiB, or one of unknown
    // size, is refused unread.
    if (size != INVALID_FILE_SIZE && size <= kLargestWave) {
        bytes.resize(size);
        read = ReadFile(file, bytes.data(), size, &got, nullptr) && got == size;
    }
    CloseHandle(file);
    WaveSound wave;
    if (!read || !ParseWave(bytes.data(), bytes.size(), &wave))
        return 0;
    sounds.push_back(std::move(wave));
    // The new sound's number is the count after adding: the first file gives 1, the next 2, and 0
    // means failure.
    return int(sounds.size());
}

int AddToSndList(SoundRecord* record)
{
    if (!device || !record || !ValidSound(record->sound))
        return 0;
    Voice* v = Find(record);
    // A record already holding a buffer for the same sound keeps it. A changed sound gets a new
    // buffer made before the old one is released, so a failure leaves the old voice as it was.
    if (v && v->sound == record->sound && v->buffer)
        return 1;
    IDirectSoundBuffer* buffer = NewBuffer(sounds[size_t(record->sound - 1)]);
    if (!buffer)
        return 0;
    if (v) {
        Release(*v);
        v->sound = record->sound;
        v->buffer = buffer;
    } else {
        voices.push_back({record, record->sound, buffer});
    }
    return 1;
}

int StartDSound(void*, SoundRecord* record)
{
    if (!AddToSndList(record))
        return 0;
    // AddToSndList succeeded, so the record has a voice with a buffer here.
    Voice* v = Find(record);
    IDirectSoundBuffer* b = v->buffer;
    b->SetPan(ClampPan(record->pan));
    b->SetVolume(ClampVolume(record->volume));
    DWORD status = 0;
    b->GetStatus(&status);
    // A looping sound that is already playing is left running, so repeated starts do not restart
    // it.
    if (record->loop && (status & DSBSTATUS_PLAYING) && (status & DSBSTATUS_LOOPING))
        return 1;
    // Stopping and rewinding first makes a one-shot sound start again from its beginning.
    b->Stop();
    b->SetCurrentPosition(0);
    HRESULT hr = b->Play(0, 0, record->loop ? DSBPLAY_LOOPING : 0);
    if (hr == DSERR_BUFFERLOST && RestoreIfLost(*v))
        hr = b->Play(0, 0, record->loop ? DSBPLAY_LOOPING : 0);
    return SUCCEEDED(hr) ? 1 : 0;
}

int StopDSound(SoundRecord* record)
{
    Voice* v = device ? Find(record) : nullptr;
    if (!v)
        return 0;
    v->buffer->Stop();
    v->buffer->SetCurrentPosition(0);
    return 1;
}

int ChangeOutputPan(SoundRecord* record, int pan)
{
    if (!record)
        return 0;
    // The clamped value is stored even without a voice, so StartDSound applies it later.
    record->pan = ClampPan(pan);
    Voice* v = device ? Find(record) : nullptr;
    return v && SUCCEEDED(v->buffer->SetPan(record->pan)) ? 1 : 0;
}

int ChangeOutputVol(SoundRecord* record, int volume)
{
    if (!record)
        return 0;
    record->volume = ClampVolume(volume);
    Voice* v = device ? Find(record) : nullptr;
    return v && SUCCEEDED(v->buffer->SetVolume(record->volume)) ? 1 : 0;
}

int DDSoundTimerHandler(void*, unsigned)
{
    bool restored = false;
    for (Voice& v : voices)
        restored = RestoreIfLost(v) || restored;
    return restored ? 1 : 0;
}

void RemoveFromSndList(SoundRecord* record)
{
    // AddToSndList keeps one voice per record, so removing the first match removes the record's
    // voice.
    auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.record == record; });
    if (it == voices.end())
        return;
    Release(*it);
    voices.erase(it);
}

}  // namespace platform
