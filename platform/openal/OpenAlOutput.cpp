/*
 * Plays decoded 16-bit PCM through OpenAL: Upload turns samples into buffers, NewVoice makes
 * head-relative sources, and Play, Stop, Pause, Resume and SetGain steer them while the
 * constructor's context is current. Each buffer and source made is recorded, and the destructor
 * deletes them before releasing the context and device. Without a device or context the object
 * stays inert: HasDevice is false, and Upload and NewVoice return 0. Loop points are set only
 * where the AL_SOFT_loop_points extension is present.
 */
#include "platform/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>

namespace mirelock {

namespace {

// Any state other than playing or paused, the initial one included, reads as stopped.
SoundOutput::VoiceState SourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING:
        return SoundOutput::VoiceState::Playing;
    case AL_PAUSED:
        return SoundOutput::VoiceState::Paused;
    default:
        return SoundOutput::VoiceState::Stopped;
    }
}

} // namespace

OpenAlOutput::OpenAlOutput() {
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, nullptr);
    }
    // Either failing step tears down what was made, leaving both handles null for HasDevice and
    // the destructor.
    if (!context || !alcMakeContextCurrent(context)) {
        // No sound card, no sound server: nothing is heard.
        if (context) {
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device) {
            alcCloseDevice(device);
            device = nullptr;
        }
        return;
    }
    // With no distance model, a voice's loudness depends only on its gain and the listener's.
    alDistanceModel(AL_NONE);
    loopPoints = alIsExtensionPresent("AL_SOFT_loop_points") == AL_TRUE;
}

OpenAlOutput::~OpenAlOutput() {
    // Without a context no source or buffer was ever made, so there is nothing to release.
    if (!context) {
        return;
    }
    for (ALuint source : sources) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (ALuint buffer : buffers) {
        alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

bool OpenAlOutput::HasDevice() const {
    return context != nullptr;
}

OpenAlOutput::Buffer OpenAlOutput::Upload(std::vector<short> pcm, int channels, int rate) {
    // The size limit keeps pcm.size() * sizeof(short) within ALsizei; 0 means failure.
    if (!context || pcm.empty() || pcm.size() > INT_MAX / sizeof(short)) {
        return 0;
    }
    // OpenAL Soft takes buffer calls from any thread once the context is current for the
    // process.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer == 0) {
        return 0;
    }
    const ALsizei bytes = static_cast<ALsizei>(pcm.size() * sizeof(short));
    // Any channel count other than 1 is uploaded as stereo.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(), bytes,
                 rate);
    // Checked by reading back, not by alGetError: the error slot is shared with the frame
    // thread's calls.
    ALint stored = 0;
    alGetBufferi(buffer, AL_SIZE, &stored);
    // A store that did not take every byte frees the buffer and reports 0.
    if (stored != bytes) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    Keep(buffer);
    return buffer;
}

void OpenAlOutput::Keep(Buffer buffer) {
    // Upload may run on other threads, so the buffer list is guarded by its own mutex.
    const std::lock_guard lock(buffersMutex);
    buffers.push_back(buffer);
}

OpenAlOutput::Voice OpenAlOutput::NewVoice() {
    if (!context) {
        return 0;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    if (source != 0) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // heard as is, never placed
        // Each source is recorded for the loop-point scan and for deletion; 0 is returned when
        // none could be made.
        sources.push_back(source);
    }
    return source;
}

void OpenAlOutput::SetLoopPoints(Buffer buffer, int begin, int end) {
    if (!loopPoints) {
        return; // without the extension a looping source loops the whole sound
    }
    ALint now[2] = {};
    alGetBufferiv(buffer, AL_LOOP_POINTS_SOFT, now);
    // Equal points return early and leave every source attached.
    if (now[0] == begin && now[1] == end) {
        return;
    }
    for (ALuint source : sources) {
        ALint held = 0;
        alGetSourcei(source, AL_BUFFER, &held);
        if (static_cast<Buffer>(held) == buffer) {
            if (SourceState(source) != VoiceState::Stopped) {
                return; // cannot happen: the points change only while none of it sounds
            }
            // Sources holding this buffer are detached before its loop points change.
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    const ALint wanted[2] = {begin, end};
    alBufferiv(buffer, AL_LOOP_POINTS_SOFT, wanted);
}

void OpenAlOutput::Play(Voice voice, const Start &start) {
    // Stopped first, so this voice's own hold on the buffer does not block the loop-point change.
    alSourceStop(voice);
    SetLoopPoints(start.buffer, start.loopBegin, start.loopEnd);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(start.buffer));
    alSourcei(voice, AL_LOOPING, start.looping ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_GAIN, start.gain);
    // The offset counts sample frames: e.g. 44100 starts one second into a 44.1 kHz sound.
    alSourcei(voice, AL_SAMPLE_OFFSET, start.offset);
    alSourcePlay(voice);
}

void OpenAlOutput::Stop(Voice voice) {
    alSourceStop(voice);
}

void OpenAlOutput::Pause(Voice voice) {
    alSourcePause(voice);
}

void OpenAlOutput::Resume(Voice voice) {
    alSourcePlay(voice); // a paused source goes on from where it was held
}

OpenAlOutput::VoiceState OpenAlOutput::State(Voice voice) const {
    return SourceState(voice);
}

int OpenAlOutput::Offset(Voice voice) const {
    ALint offset = 0;
    // A failed query leaves 0.
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void OpenAlOutput::SetGain(Voice voice, float gain) {
    alSourcef(voice, AL_GAIN, gain);
}

void OpenAlOutput::SetMasterGain(float gain) {
    // Without a context there is no listener to set, so the call is skipped.
    if (context) {
        alListenerf(AL_GAIN, gain);
    }
}

} // namespace mirelock
