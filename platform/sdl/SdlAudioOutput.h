#pragma once

// Sounds heard through SDL's own audio (Windows: WASAPI, DirectSound or WinMM, whichever SDL
// finds): SDL asks for the next samples from its audio thread and a VoiceMixer makes them. The
// frame's thread changes the voices under SDL's device lock, the lock SDL holds while it asks;
// the decoders' uploads only touch the list of buffers, under a lock of its own.
//
// Without a device (no audio driver starts, or none opens) HasDevice is false and nothing is
// heard.

#include "platform/sdl/SoundOutput.h"
#include "platform/sdl/VoiceMixer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mirelock {

class SdlAudioOutput final : public SoundOutput {
public:
    // The voices one output offers, as OpenAL Soft's sources by default.
    static constexpr int kMaxVoices = 256;

    // Starts SDL's audio and opens the default device, 16-bit stereo at 44.1 kHz or the rate
    // the device prefers.
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput &) = delete;
    SdlAudioOutput &operator=(const SdlAudioOutput &) = delete;

    bool HasDevice() const override;
    Buffer Upload(std::vector<short> pcm, int channels, int rate) override;
    Voice NewVoice() override;
    void Play(Voice voice, const Start &start) override;
    void Stop(Voice voice) override;
    void Pause(Voice voice) override;
    void Resume(Voice voice) override;
    VoiceState State(Voice voice) const override;
    int Offset(Voice voice) const override;
    void SetGain(Voice voice, float gain) override;
    void SetMasterGain(float gain) override;

private:
    // Holds SDL's device lock: the audio thread does not mix meanwhile.
    class DeviceLock;

    static void Fill(void *self, std::uint8_t *stream, int bytes);
    // The voice's index in the mixer, or -1 for a voice this output did not make.
    int Index(Voice voice) const;

    bool audioStarted = false;
    std::uint32_t device = 0; // SDL_AudioDeviceID; 0: none
    std::unique_ptr<VoiceMixer> mixer;
    std::mutex buffersMutex;
    std::vector<std::shared_ptr<const VoiceMixer::Samples>> buffers; // buffer n at n - 1
};

} // namespace mirelock
