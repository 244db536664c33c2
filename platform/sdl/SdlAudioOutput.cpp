/*
 * Feeds SDL's default audio device from a VoiceMixer built at the rate the device granted. Handles
 * are one-based, with 0 meaning none: buffer n is buffers[n - 1] and voice n is mixer index n - 1.
 * Voice calls reach the mixer only while holding the device lock. Play takes buffersMutex and the
 * device lock one after the other and never holds both at once.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include <utility>

namespace mirelock {

class SdlAudioOutput::DeviceLock {
public:
    // Locks for exactly its scope. Copying is deleted so that one lock is never released twice.
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

private:
    SDL_AudioDeviceID device;
};

SdlAudioOutput::SdlAudioOutput() {
    // Each failure below returns early, leaving device 0 and mixer null. The destructor undoes
    // only what actually started.
    audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted) {
        return; // no audio driver: nothing is heard
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100; // the game's sounds' own rate
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024; // about 23 ms a callback
    // A lambda with no captures converts to the plain function pointer SDL's callback field takes.
    wanted.callback = [](void *self, Uint8 *stream, int bytes) { Fill(self, stream, bytes); };
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // A device at another rate is mixed for at its own rate (one resampling, ours); any other
    // difference SDL converts.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return;
    }
    // The mixer is made before unpausing: SDL opens devices paused, so Fill never runs on a null
    // mixer.
    mixer = std::make_unique<VoiceMixer>(got.freq);
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device != 0) {
        // The device is closed before the subsystem quits, so the callback has stopped before
        // audio shuts down.
        SDL_CloseAudioDevice(device); // waits for the audio thread to end
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Fill(void *self, std::uint8_t *stream, int bytes) {
    auto *output = static_cast<SdlAudioOutput *>(self);
    // Stereo 16-bit samples take 4 bytes a frame. For example, 4096 bytes gives 1024 frames to
    // mix.
    output->mixer->Mix(reinterpret_cast<short *>(stream),
                       bytes / static_cast<int>(2 * sizeof(short)));
}

bool SdlAudioOutput::HasDevice() const {
    return device != 0;
}

SdlAudioOutput::Buffer SdlAudioOutput::Upload(std::vector<short> pcm, int channels, int rate) {
    // Rejects input shorter than one frame. For example, 1 sample with 2 channels is rejected.
    if (device == 0 || channels < 1 || channels > 2 || rate <= 0 ||
        pcm.size() < static_cast<std::size_t>(channels)) {
        return 0;
    }
    auto samples = std::make_shared<VoiceMixer::Samples>();
    samples->pcm = std::move(pcm);
    samples->channels = channels;
    samples->rate = rate;
    const std::lock_guard lock(buffersMutex);
    buffers.push_back(std::move(samples));
    // The size after the push is the new buffer's handle, so the first buffer is 1. Nothing is
    // ever removed, so handles stay valid.
    return static_cast<Buffer>(buffers.size());
}

int SdlAudioOutput::Index(Voice voice) const {
    // A null mixer, voice 0, or a number past the mixer's count gives -1, and callers then do
    // nothing.
    return mixer && voice >= 1 && static_cast<int>(voice) <= mixer->Voices()
               ? static_cast<int>(voice) - 1
               : -1;
}

SdlAudioOutput::Voice SdlAudioOutput::NewVoice() {
    if (device == 0) {
        return 0;
    }
    // Under the lock, the audio thread never sees the voice list partway through a change.
    const DeviceLock lock(device);
    if (mixer->Voices() >= kMaxVoices) {
        return 0;
    }
    return static_cast<Voice>(mixer->AddVoice() + 1);
}

void SdlAudioOutput::Play(Voice voice, const Start &start) {
    // An unknown buffer number leaves samples null; that null is still passed to the mixer.
    std::shared_ptr<const VoiceMixer::Samples> samples;
    {
        const std::lock_guard lock(buffersMutex);
        if (start.buffer >= 1 && start.buffer <= buffers.size()) {
            samples = buffers[start.buffer - 1];
        }
    }
    const DeviceLock lock(device);
    if (const int index = Index(voice); index >= 0) {
        mixer->Play(index, std::move(samples), start);
    }
}

void SdlAudioOutput::Stop(Voice voice) {
    const DeviceLock lock(device);
    if (const int index = Index(voice); index >= 0) {
        mixer->Stop(index);
    }
}

void SdlAudioOutput::Pause(Voice voice) {
    const DeviceLock lock(device);
    if (const int index = Index(voice); index >= 0) {
        mixer->Pause(index);
    }
}

void SdlAudioOutput::Resume(Voice voice) {
    const DeviceLock lock(device);
    if (const int index = Index(voice); index >= 0) {
        mixer->Resume(index);
    }
}

SdlAudioOutput::VoiceState SdlAudioOutput::State(Voice voice) const {
    const DeviceLock lock(device);
    const int index = Index(voice);
    // A voice this output did not make reads as Stopped.
    return index >= 0 ? mixer->State(index) : VoiceState::Stopped;
}

int SdlAudioOutput::Offset(Voice voice) const {
    const DeviceLock lock(device);
    const int index = Index(voice);
    return index >= 0 ? mixer->Offset(index) : 0;
}

void SdlAudioOutput::SetGain(Voice voice, float gain) {
    const DeviceLock lock(device);
    if (const int index = Index(voice); index >= 0) {
        mixer->SetGain(index, gain);
    }
}

void SdlAudioOutput::SetMasterGain(float gain) {
    // Checked first because the mixer is used here without going through Index.
    if (device == 0) {
        return;
    }
    const DeviceLock lock(device);
    mixer->SetMasterGain(gain);
}

} // namespace mirelock
