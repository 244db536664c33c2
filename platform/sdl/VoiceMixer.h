#pragma once

// The mixer under SdlAudioOutput, kept apart from SDL so that it can be tested sample by
// sample: voices of 16-bit samples mixed into one 16-bit stereo stream at the device's rate.
// Each voice has its gain and, over all of them, a master gain; a looping voice repeats its loop
// points without a seam; a voice whose rate differs from the device's is resampled (linear
// interpolation; at the device's own rate every sample goes through unchanged); a mono voice
// sits in the middle at -3 dB on each side, as OpenAL places it on the other platforms; and a
// sum over full scale is clipped, never wrapped around.
//
// Not thread-safe: its owner serialises every call with the device's mixing.

#include "platform/sdl/SoundOutput.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mirelock {

class VoiceMixer {
public:
    // One sound's samples: interleaved 16-bit frames of 1 or 2 channels at rate.
    struct Samples {
        std::vector<short> pcm;
        int channels = 1;
        int rate = 0;
        int Frames() const { return static_cast<int>(pcm.size()) / channels; }
    };

    // A gain change glides over this many output frames, so that a fade in steps or a mute
    // does not click. A voice starts at its gain at once.
    static constexpr int kGainGlideFrames = 256;

    // rate: the device's frames per second.
    explicit VoiceMixer(int rate);

    // A new voice, stopped; its index counts from 0.
    int AddVoice();
    int Voices() const { return static_cast<int>(voices.size()); }

    // The contracts are those of SoundOutput, for voices by index (start.buffer is not read).
    void Play(int voice, std::shared_ptr<const Samples> samples, const SoundOutput::Start &start);
    void Stop(int voice);
    void Pause(int voice);
    void Resume(int voice);
    SoundOutput::VoiceState State(int voice) const;
    int Offset(int voice) const;
    void SetGain(int voice, float gain);
    void SetMasterGain(float gain);

    // Mixes the next frames of every playing voice into out (interleaved left, right).
    void Mix(short *out, int frames);

private:
    struct Voice {
        std::shared_ptr<const Samples> samples;
        SoundOutput::VoiceState state = SoundOutput::VoiceState::Stopped;
        bool looping = false;
        int loopBegin = 0;
        int loopEnd = 0;
        std::uint64_t position = 0; // in frames of the samples, 32 bits of fraction
        std::uint64_t step = 0;     // position advance per output frame
        float gain = 1.0f;          // as set
        float heard = 1.0f;         // the gain applied now, gliding to gain * master
    };

    // Adds the voice's next frames to mix; false once it has run to its end.
    bool MixVoice(Voice &voice, float *mix, int frames) const;

    int rate;
    float master = 1.0f;
    std::vector<Voice> voices;
    std::vector<float> mix;
};

} // namespace mirelock
