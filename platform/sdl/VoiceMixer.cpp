/*
 * Each voice holds shared samples and a 32.32 fixed-point read position. Play checks the sound and
 * its loop points, then sets the position and the per-output-frame step from the two rates. Mix
 * zeroes a float stereo buffer and lets MixVoice add every playing voice to it. It then resets
 * voices that ran out to stopped and clips the sum to 16 bits. Pause and Resume only switch the
 * state, so a paused voice keeps its place and Mix skips it.
 */
#include "platform/sdl/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace mirelock {

namespace {

using VoiceState = SoundOutput::VoiceState;

// For a 22050 Hz sound on a 44100 Hz device, step is 2^31, half a source frame, so each output
// frame reads midway between source frames.
constexpr int kFractionBits = 32;
// A mono voice in the middle of two speakers: equal power, -3 dB on each side.
constexpr float kMiddle = 0.70710678f;

short Clip(float sample) {
    if (sample >= 32767.0f) {
        return 32767;
    }
    if (sample <= -32768.0f) {
        return -32768;
    }
    return static_cast<short>(std::lrint(sample));
}

} // namespace

// A rate of 0 or below falls back to 44100 so that the step's division never divides by zero.
VoiceMixer::VoiceMixer(int rate) : rate(rate > 0 ? rate : 44100) {}

int VoiceMixer::AddVoice() {
    voices.emplace_back();
    return static_cast<int>(voices.size()) - 1;
}

void VoiceMixer::Play(int index, std::shared_ptr<const Samples> samples,
                      const SoundOutput::Start &start) {
    Voice &voice = voices.at(static_cast<std::size_t>(index));
    // Reset first, so that a sound failing the checks below leaves the voice stopped and silent
    // rather than still playing the previous sound.
    voice = Voice{};
    if (!samples || samples->channels < 1 || samples->channels > 2 || samples->rate <= 0 ||
        samples->Frames() == 0) {
        return;
    }
    const int frames = samples->Frames();
    voice.looping = start.looping;
    voice.loopBegin = start.loopBegin;
    voice.loopEnd = start.loopEnd;
    if (voice.loopBegin < 0 || voice.loopEnd > frames || voice.loopBegin >= voice.loopEnd) {
        voice.loopBegin = 0; // points that do not fit: the whole sound
        voice.loopEnd = frames;
    }
    // A looping voice starting at or past its loop end starts at the loop's beginning instead, so
    // MixVoice never finds a looping position beyond loopEnd.
    int offset = start.offset >= 0 && start.offset < frames ? start.offset : 0;
    if (voice.looping && offset >= voice.loopEnd) {
        offset = voice.loopBegin;
    }
    voice.position = static_cast<std::uint64_t>(offset) << kFractionBits;
    voice.step = (static_cast<std::uint64_t>(samples->rate) << kFractionBits) /
                 static_cast<std::uint64_t>(rate);
    voice.gain = std::max(start.gain, 0.0f);
    // heard starts at the target gain, so a new voice does not glide in.
    voice.heard = voice.gain * master;
    voice.samples = std::move(samples);
    voice.state = VoiceState::Playing;
}

void VoiceMixer::Stop(int voice) {
    voices.at(static_cast<std::size_t>(voice)) = Voice{};
}

void VoiceMixer::Pause(int index) {
    Voice &voice = voices.at(static_cast<std::size_t>(index));
    if (voice.state == VoiceState::Playing) {
        voice.state = VoiceState::Paused;
    }
}

void VoiceMixer::Resume(int index) {
    Voice &voice = voices.at(static_cast<std::size_t>(index));
    if (voice.state == VoiceState::Paused) {
        voice.state = VoiceState::Playing;
    }
}

SoundOutput::VoiceState VoiceMixer::State(int voice) const {
    return voices.at(static_cast<std::size_t>(voice)).state;
}

int VoiceMixer::Offset(int index) const {
    const Voice &voice = voices.at(static_cast<std::size_t>(index));
    return voice.state == VoiceState::Stopped ? 0
                                              : static_cast<int>(voice.position >> kFractionBits);
}

void VoiceMixer::SetGain(int voice, float gain) {
    voices.at(static_cast<std::size_t>(voice)).gain = std::max(gain, 0.0f);
}

void VoiceMixer::SetMasterGain(float gain) {
    master = std::max(gain, 0.0f);
}

bool VoiceMixer::MixVoice(Voice &voice, float *out, int frames) const {
    const Samples &samples = *voice.samples;
    const short *pcm = samples.pcm.data();
    const int channels = samples.channels;
    // A non-looping voice plays to the sound's end even when loop points were given.
    const int end = voice.looping ? voice.loopEnd : samples.Frames();
    const std::uint64_t loopLength = static_cast<std::uint64_t>(voice.loopEnd - voice.loopBegin)
                                     << kFractionBits;
    const float target = voice.gain * master;
    // Per-frame gain step: a change from 1 to 0 takes 256 output frames.
    const float glide = 1.0f / kGainGlideFrames;
    for (int f = 0; f < frames; ++f) {
        const int at = static_cast<int>(voice.position >> kFractionBits);
        if (at >= end) {
            return false; // a looping voice never gets here: it wraps below
        }
        // The frame after this one: the loop's start at the loop's end, silence after the end.
        int next = at + 1;
        if (next >= end) {
            // -1 marks silence past the end, so the last frame is interpolated towards zero.
            next = voice.looping ? voice.loopBegin : -1;
        }
        // At the device's own rate, step is exactly 1.0 and the fraction stays 0, so samples pass
        // unchanged.
        const float fraction =
            static_cast<float>(voice.position & 0xffffffffu) * (1.0f / 4294967296.0f);
        if (voice.heard != target) {
            voice.heard = voice.heard < target ? std::min(voice.heard + glide, target)
                                               : std::max(voice.heard - glide, target);
        }
        float sample[2];
        for (int c = 0; c < channels; ++c) {
            const float now = pcm[at * channels + c];
            const float then = next < 0 ? 0.0f : pcm[next * channels + c];
            sample[c] = fraction == 0.0f ? now : now + (then - now) * fraction;
        }
        if (channels == 1) {
            // Equal power: about 0.707 on each side, whose squares add up to the source's power.
            const float middle = sample[0] * voice.heard * kMiddle;
            out[2 * f] += middle;
            out[2 * f + 1] += middle;
        } else {
            out[2 * f] += sample[0] * voice.heard;
            out[2 * f + 1] += sample[1] * voice.heard;
        }
        voice.position += voice.step;
        if (voice.looping) {
            // Subtracts whole loop lengths; a step longer than the loop needs several.
            while ((voice.position >> kFractionBits) >= static_cast<std::uint64_t>(voice.loopEnd)) {
                voice.position -= loopLength;
            }
        }
    }
    // False as soon as a non-looping voice has passed its last frame, so Mix stops it in this call
    // rather than the next.
    return !(voice.position >> kFractionBits >= static_cast<std::uint64_t>(end) && !voice.looping);
}

void VoiceMixer::Mix(short *out, int frames) {
    if (frames <= 0) {
        return;
    }
    // assign zeroes the buffer each call while reusing its storage.
    mix.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (Voice &voice : voices) {
        if (voice.state == VoiceState::Playing && !MixVoice(voice, mix.data(), frames)) {
            voice = Voice{}; // ran to its end
        }
    }
    for (std::size_t i = 0; i < mix.size(); ++i) {
        out[i] = Clip(mix[i]);
    }
}

} // namespace mirelock
