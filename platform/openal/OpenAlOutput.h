#pragma once

// Sounds heard through OpenAL Soft (the Linux desktop; the web page through emscripten's
// OpenAL): a buffer is an AL buffer, a voice an AL source heard as is, never placed. Loop
// points are the buffer's own (AL_SOFT_loop_points, where the library has it; elsewhere a
// looping voice loops the whole sound), so they change only while no source holds the buffer.
//
// One instance at a time: the device's context is made current for the whole process.

#include "platform/sdl/SoundOutput.h"

#include <AL/alc.h>

#include <mutex>
#include <vector>

namespace mirelock {

class OpenAlOutput : public SoundOutput {
public:
    // Opens the default device; without one, HasDevice is false and nothing is heard.
    OpenAlOutput();
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput &) = delete;
    OpenAlOutput &operator=(const OpenAlOutput &) = delete;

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

protected:
    // Takes a buffer made outside Upload into the ones released at the end.
    void Keep(Buffer buffer);

private:
    // Sets the buffer's loop points when they differ, taking the buffer off the sources that
    // hold it without sounding.
    void SetLoopPoints(Buffer buffer, int begin, int end);

    ALCdevice *device = nullptr;
    ALCcontext *context = nullptr;
    bool loopPoints = false; // AL_SOFT_loop_points is there
    std::vector<Voice> sources;
    std::mutex buffersMutex; // uploads come from the decoders' threads
    std::vector<Buffer> buffers;
};

} // namespace mirelock
