#pragma once

// Where the decoded sounds are heard: the device under DecodedAudio. DecodedAudio keeps every
// rule of the game's sound (handles, playbacks per sound, resuming, loop points, the volume
// curve, mute, pause); an output only keeps samples and plays them. Each platform picks its
// output: OpenAL (the Linux desktop, the web page) or SDL's own audio with our mixer (Windows).
//
// A buffer holds one sound's samples; a voice plays one buffer at a time. Handles are never 0:
// 0 means none. Every call but Upload comes from the frame's thread.

#include <memory>
#include <utility>
#include <vector>

namespace mirelock {

class SoundOutput {
public:
    using Buffer = unsigned;
    using Voice = unsigned;

    enum class VoiceState {
        Stopped, // never started, stopped, or ran to its end
        Playing,
        Paused, // holds where it stands until Resume
    };

    // How a voice starts.
    struct Start {
        Buffer buffer = 0;
        float gain = 1.0f; // 0 silent, 1 the samples as they are
        bool looping = false;
        // The part a looping voice repeats, in sample frames: [loopBegin, loopEnd), with
        // 0 <= loopBegin < loopEnd <= the buffer's frames. DecodedAudio changes a buffer's loop
        // points only while no voice of that buffer is sounding (OpenAL can do it only then).
        // An output that cannot loop a part loops the whole buffer.
        int loopBegin = 0;
        int loopEnd = 0;
        int offset = 0; // the first frame played
    };

    // Releases every buffer and voice.
    virtual ~SoundOutput() = default;

    // False when no device could be opened: nothing needs uploading, nothing will be heard.
    virtual bool HasDevice() const = 0;

    // Keeps a sound's samples: interleaved 16-bit frames of 1 or 2 channels at rate frames per
    // second. May be called from any thread (the decoders upload as they finish). 0 when the
    // samples cannot be kept.
    virtual Buffer Upload(std::vector<short> pcm, int channels, int rate) = 0;

    // A buffer being filled in parts. Each Step does a bounded part and returns true once the
    // buffer is complete; Result then gives it (0 when the samples could not be kept).
    class PendingBuffer {
    public:
        virtual ~PendingBuffer() = default;
        virtual bool Step() = 0;
        virtual Buffer Result() const = 0;
    };
    // Upload in parts, for an output whose taking over a whole track would hold up a frame (the
    // page converts every sample for the browser's audio on its only thread). The same thread
    // calls every step. By default the whole upload is the first step.
    virtual std::unique_ptr<PendingBuffer> BeginUpload(std::vector<short> pcm, int channels,
                                                       int rate) {
        class AtOnce final : public PendingBuffer {
        public:
            AtOnce(SoundOutput &output, std::vector<short> pcm, int channels, int rate)
                : output(output), pcm(std::move(pcm)), channels(channels), rate(rate) {}
            bool Step() override {
                buffer = output.Upload(std::move(pcm), channels, rate);
                return true;
            }
            Buffer Result() const override { return buffer; }

        private:
            SoundOutput &output;
            std::vector<short> pcm;
            int channels;
            int rate;
            Buffer buffer = 0;
        };
        return std::make_unique<AtOnce>(*this, std::move(pcm), channels, rate);
    }

    // A new voice, stopped; 0 when the device has no more.
    virtual Voice NewVoice() = 0;
    // Starts the voice from start.offset, cutting off whatever it played.
    virtual void Play(Voice voice, const Start &start) = 0;
    virtual void Stop(Voice voice) = 0;
    // Holds a playing voice where it stands; Resume lets a paused one go on from there.
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual VoiceState State(Voice voice) const = 0;
    // Where a sounding voice stands, in sample frames from the buffer's start.
    virtual int Offset(Voice voice) const = 0;
    // The voice's gain from now on; it keeps playing.
    virtual void SetGain(Voice voice, float gain) = 0;
    // A gain over every voice (0 mutes all).
    virtual void SetMasterGain(float gain) = 0;
};

} // namespace mirelock
