#include "platform/sdl/DecodedAudio.h"

#include "platform/FileLayer.h"
#include "platform/sdl/WorkerPool.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <utility>

namespace mirelock {

namespace {

using Voice = SoundOutput::Voice;
using VoiceState = SoundOutput::VoiceState;

constexpr sf_count_t kChunkFrames = 4096;
// The most a sound may take once decoded, as 16-bit samples: ten minutes of stereo at 48 kHz,
// far more than any of the game's tracks (and within what an OpenAL buffer's int size holds).
constexpr long long kMaxPcmBytes = 10LL * 60 * 48000 * 2 * 2;

// What the decoding job leaves for the frame thread. Written only by the job; read only after
// the pool said the job is finished.
struct Upload {
    SoundOutput::Buffer buffer = 0; // 0: nothing to sound (no device, or nothing decoded)
    int frames = 0;
};

struct Playback {
    Voice voice = 0;
    std::uint64_t started = 0; // order of starts, to find the oldest playback
};

struct Sound {
    int maxPlaybacks = 1;
    int rate = 0;
    std::shared_ptr<Upload> upload;
    std::shared_ptr<WorkerPool::Job> decoding; // null once the upload has been taken over
    std::vector<Playback> playbacks;           // voices, made as plays need them
    int volume = 255;
    int loopMs = -1;       // the loop point asked for; -1: loop the whole sound
    int loopInUse[2] = {}; // the loop points the playbacks get now
    int resumeAt = 0;      // where a play that does not start from the top begins
};

// Loudness curve: 0 is silent and 255 (or more) full; in between the level is linear in
// decibels, from -50 dB at 1 up to 0 dB at 255. Equal volume steps then sound like equal steps,
// so the music controller's straight 30-frame fades are heard as even fades.
float VolumeGain(int volume) {
    if (volume <= 0) {
        return 0.0f;
    }
    if (volume >= 255) {
        return 1.0f;
    }
    const double decibels = -50.0 * (255 - volume) / 254.0;
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

short ToPcm16(float sample) {
    const float scaled = sample * 32768.0f;
    if (!(scaled == scaled)) {
        return 0; // NaN from a broken stream
    }
    if (scaled >= 32767.0f) {
        return 32767; // clip rather than wrap around: a wrapped overshoot is a loud click
    }
    if (scaled <= -32768.0f) {
        return -32768;
    }
    return static_cast<short>(std::lrint(scaled));
}

// The longest sound the game takes: kMaxPcmBytes once decoded, also when the file decodes to
// more than its header said.
sf_count_t MaxFrames(int channels) {
    static_assert(kMaxPcmBytes <= INT_MAX);
    return kMaxPcmBytes / (2 * channels);
}

// Whether the file says how long it is. libsndfile gives SF_COUNT_MAX for a stream whose end it
// cannot find (an Ogg file cut short): that is decoded as far as it goes, as a WAV file cut
// short is, up to MaxFrames.
bool LengthKnown(const SF_INFO &info) {
    return info.frames != SF_COUNT_MAX;
}

// An open sound file: libsndfile's handle on a descriptor the game opened and checked.
struct OpenSound {
    SNDFILE *file = nullptr;
    int fd = -1;
    ~OpenSound() {
        if (file) {
            sf_close(file);
        }
        if (fd >= 0) {
            close(fd);
        }
    }
};

// Decodes up to kChunkFrames more frames and appends them to pcm as 16-bit samples; the number
// of frames decoded (0 at the end or on a broken stream).
sf_count_t DecodeChunk(SNDFILE *file, int channels, sf_count_t limit, std::vector<float> &chunk,
                       std::vector<short> &pcm) {
    sf_count_t got = sf_readf_float(file, chunk.data(), kChunkFrames);
    got = std::min(got, limit);
    for (sf_count_t i = 0; i < got * channels; ++i) {
        pcm.push_back(ToPcm16(chunk[static_cast<std::size_t>(i)]));
    }
    return std::max<sf_count_t>(got, 0);
}

// Decodes the rest of the file after the frames already in pcm into interleaved 16-bit samples
// and hands them to the output, a few chunks per step, then the output's own upload steps (a
// queue on the frame's own thread runs steps between frames; a worker thread runs them all in
// one go). Outputs take uploads from any thread.
// Stops early (uploading nothing) once `ending` is set: quitting waits for one step at most.
class StepDecoder {
public:
    StepDecoder(std::shared_ptr<OpenSound> sound, const SF_INFO &info, std::vector<short> start,
                SoundOutput &output, std::shared_ptr<Upload> upload,
                std::shared_ptr<const std::atomic<bool>> ending)
        : sound(std::move(sound)), info(info), pcm(std::move(start)), output(output),
          upload(std::move(upload)), ending(std::move(ending)),
          chunk(static_cast<std::size_t>(kChunkFrames) * info.channels),
          frames(static_cast<sf_count_t>(pcm.size()) / info.channels) {
        if (LengthKnown(info)) {
            pcm.reserve(static_cast<std::size_t>(std::min(info.frames, MaxFrames(info.channels))) *
                        info.channels);
        }
    }

    // True once the sound is decoded and uploaded (or found to have nothing more to give).
    bool Step() {
        if (*ending) {
            pcm = {};
            pending.reset();
            return true;
        }
        if (pending) {
            return Uploaded();
        }
        const sf_count_t limit = MaxFrames(info.channels);
        for (int i = 0; i < kChunksPerStep; ++i) {
            if (*ending) {
                pcm = {};
                return true;
            }
            sf_count_t got = 0;
            if (frames < limit &&
                (got = DecodeChunk(sound->file, info.channels, limit - frames, chunk, pcm)) > 0) {
                frames += got;
                continue;
            }
            if (frames == 0) {
                return true; // cannot happen: the load decoded the first frames
            }
            pending = output.BeginUpload(std::exchange(pcm, {}), info.channels, info.samplerate);
            return false; // the upload's steps come next
        }
        return false;
    }

private:
    // About 0.4 s of sound per step: a few milliseconds of decoding.
    static constexpr int kChunksPerStep = 4;

    // One step of the output's taking the samples over; true once it has them.
    bool Uploaded() {
        if (!pending->Step()) {
            return false;
        }
        upload->buffer = pending->Result();
        upload->frames = upload->buffer != 0 ? static_cast<int>(frames) : 0;
        pending.reset();
        return true;
    }

    std::shared_ptr<OpenSound> sound;
    SF_INFO info;
    std::vector<short> pcm;
    SoundOutput &output;
    std::unique_ptr<SoundOutput::PendingBuffer> pending; // the samples on their way to output
    std::shared_ptr<Upload> upload;
    std::shared_ptr<const std::atomic<bool>> ending;
    std::vector<float> chunk;
    sf_count_t frames;
};

} // namespace

struct DecodedAudio::State {
    std::unique_ptr<SoundOutput> output; // null: silent
    std::map<int, Sound> sounds;
    int nextHandle = 1;
    std::uint64_t starts = 0;
    std::unique_ptr<TaskQueue> pool;
    // Set when the audio ends: decoding still under way stops at its next chunk.
    std::shared_ptr<std::atomic<bool>> ending = std::make_shared<std::atomic<bool>>(false);
    bool muted = false;
    std::vector<Voice> held; // the voices Pause(true) held where they stood

    Sound *Find(int handle) {
        auto it = sounds.find(handle);
        return it == sounds.end() ? nullptr : &it->second;
    }

    bool Sounding(const Playback &playback) const {
        const VoiceState now = output->State(playback.voice);
        return now == VoiceState::Playing || now == VoiceState::Paused;
    }

    bool AnySounding(const Sound &sound) const {
        return std::any_of(sound.playbacks.begin(), sound.playbacks.end(),
                           [this](const Playback &playback) { return Sounding(playback); });
    }

    // Makes sure the sound's decoding is over, so its upload may be read.
    void Ready(Sound &sound) {
        if (!sound.decoding) {
            return;
        }
        pool->Finish(*sound.decoding);
        sound.decoding.reset();
        sound.loopInUse[0] = 0;
        sound.loopInUse[1] = sound.upload->frames;
    }

    // The loop points the sound's next playback gets. They change only while no playback of
    // the sound is sounding (OpenAL keeps them on the buffer, which cannot change while a
    // source holds it); otherwise the change waits for a later play.
    void UpdateLoopPoints(Sound &sound) const {
        const int frames = sound.upload->frames;
        int wanted[2] = {0, frames};
        if (sound.loopMs >= 0) {
            const long long start = static_cast<long long>(sound.loopMs) * sound.rate / 1000;
            if (start < frames) {
                wanted[0] = static_cast<int>(start); // a point past the end loops it all
            }
        }
        if (!AnySounding(sound)) {
            sound.loopInUse[0] = wanted[0];
            sound.loopInUse[1] = wanted[1];
        }
    }

    // A voice for a new playback: an idle one, a new one while there are fewer than the
    // sound's playbacks, or else the oldest one, cut off. nullptr when the output has no voice
    // left.
    Playback *FreePlayback(Sound &sound) {
        for (Playback &playback : sound.playbacks) {
            if (!Sounding(playback)) {
                return &playback;
            }
        }
        if (static_cast<int>(sound.playbacks.size()) < sound.maxPlaybacks) {
            if (const Voice voice = output->NewVoice(); voice != 0) {
                sound.playbacks.push_back(Playback{voice, 0});
                return &sound.playbacks.back();
            }
        }
        if (sound.playbacks.empty()) {
            return nullptr;
        }
        Playback *oldest = &*std::min_element(
            sound.playbacks.begin(), sound.playbacks.end(),
            [](const Playback &a, const Playback &b) { return a.started < b.started; });
        output->Stop(oldest->voice);
        return oldest;
    }
};

DecodedAudio::DecodedAudio(const FileLayer &files, std::unique_ptr<SoundOutput> output,
                           std::unique_ptr<TaskQueue> decoder)
    : files(files), state(std::make_unique<State>()) {
    if (!output || !output->HasDevice()) {
        return; // no sound card, no sound server: the game runs silently
    }
    state->output = std::move(output);
    // One decoder: the music is needed only seconds after the start (the title), and one
    // track's samples at a time keep the start-up's peak memory low (an OpenAL output holds a
    // track twice while it takes it over).
    state->pool = decoder ? std::move(decoder) : std::make_unique<WorkerPool>(1);
}

DecodedAudio::~DecodedAudio() {
    // Decoding still under way stops at its next chunk (quitting does not wait for a track);
    // then no decoder uses the output any more, which releases every buffer and voice.
    *state->ending = true;
    if (state->pool) {
        state->pool->FinishAll();
    }
    state->pool.reset();
    state->output.reset();
}

void DecodedAudio::SetMuted(bool muted) {
    state->muted = muted;
    if (state->output) {
        state->output->SetMasterGain(muted ? 0.0f : 1.0f);
    }
}

bool DecodedAudio::Muted() const {
    return state->muted;
}

void DecodedAudio::Pause(bool paused) {
    if (!state->output) {
        return;
    }
    SoundOutput &output = *state->output;
    if (!paused) {
        for (Voice voice : state->held) {
            if (output.State(voice) == VoiceState::Paused) {
                output.Resume(voice); // a paused voice goes on from where it was held
            }
        }
        state->held.clear();
        return;
    }
    for (const auto &[handle, sound] : state->sounds) {
        for (const Playback &playback : sound.playbacks) {
            if (output.State(playback.voice) == VoiceState::Playing) {
                output.Pause(playback.voice);
                state->held.push_back(playback.voice);
            }
        }
    }
}

bool DecodedAudio::HasDevice() const {
    return state->output != nullptr;
}

int DecodedAudio::LoadSound(const std::string &path, int buffers) {
    // Checked here, while the caller waits for the answer: the file is a regular file of a
    // sensible size (never a FIFO to wait on), its format is one libsndfile decodes (it has
    // read the headers, for Ogg Vorbis the codec setup too), and its first frames decode: a
    // sound that cannot be heard is a failed load, for the report to name.
    auto sound = std::make_shared<OpenSound>();
    const std::string resolved = files.Resolve(path);
    FileRefusal refusal;
    sound->fd = FileLayer::OpenRegularFile(resolved, FileLayer::kMaxSoundBytes, &refusal);
    if (sound->fd < 0) {
        // The load report names it like a missing sound; only this line says why.
        if (refusal.kind != FileRefusal::Kind::Missing) {
            std::fprintf(stderr, "mirelock: cannot use the sound %s (%s)\n", resolved.c_str(),
                         refusal.Describe().c_str());
            std::fflush(stderr);
        }
        return -1;
    }
    SF_INFO info{};
    sound->file = sf_open_fd(sound->fd, SFM_READ, &info, SF_FALSE);
    if (!sound->file) {
        return -1;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
        return -1; // nothing to play, or a layout the game has no use for
    }
    if (LengthKnown(info) && info.frames > MaxFrames(info.channels)) {
        std::fprintf(stderr,
                     "mirelock: cannot use the sound %s (%lld sample frames, over the %lld "
                     "the game takes)\n",
                     resolved.c_str(), static_cast<long long>(info.frames),
                     static_cast<long long>(MaxFrames(info.channels)));
        std::fflush(stderr);
        return -1;
    }
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * info.channels);
    std::vector<short> start;
    if (DecodeChunk(sound->file, info.channels, info.frames, chunk, start) == 0) {
        return -1;
    }

    Sound loaded;
    loaded.maxPlaybacks = std::max(1, buffers);
    loaded.rate = info.samplerate;
    loaded.upload = std::make_shared<Upload>();
    if (state->output) {
        auto decoder = std::make_shared<StepDecoder>(sound, info, std::move(start), *state->output,
                                                     loaded.upload, state->ending);
        loaded.decoding = state->pool->SubmitSteps([decoder] { return decoder->Step(); });
    }
    const int handle = state->nextHandle++;
    state->sounds.emplace(handle, std::move(loaded));
    return handle;
}

int DecodedAudio::PlaySound(int sound, PlayType playType, PlayStart fromTop) {
    Sound *found = state->Find(sound);
    if (!found) {
        return -1;
    }
    state->Ready(*found);
    const Upload &upload = *found->upload;
    if (upload.buffer == 0) {
        return 0; // silent: no device, or nothing could be decoded
    }
    int offset = 0;
    if (fromTop == PlayStart::Resume) {
        if (state->AnySounding(*found)) {
            return 0; // resuming a playback that is still running: leave it alone
        }
        offset = found->resumeAt < upload.frames ? found->resumeAt : 0;
    }
    state->UpdateLoopPoints(*found);
    Playback *playback = state->FreePlayback(*found);
    if (!playback) {
        return 0;
    }
    // Every type but the looped one plays once in the background; the frame loop never waits
    // for a sound to end.
    state->output->Play(playback->voice, SoundOutput::Start{
                                             .buffer = upload.buffer,
                                             .gain = VolumeGain(found->volume),
                                             .looping = playType == PlayType::Looped,
                                             .loopBegin = found->loopInUse[0],
                                             .loopEnd = found->loopInUse[1],
                                             .offset = offset,
                                         });
    playback->started = ++state->starts;
    // This is the sound's last playback now: should it run to its end, a resume starts over.
    found->resumeAt = 0;
    return 0;
}

int DecodedAudio::StopSound(int sound) {
    Sound *found = state->Find(sound);
    if (!found) {
        return -1;
    }
    if (!state->output) {
        return 0;
    }
    // Remember where the latest playback stood, for a play that does not start from the top.
    // The offset must be read before the stop, which resets it.
    const Playback *latest = nullptr;
    for (const Playback &playback : found->playbacks) {
        if (state->Sounding(playback) && (!latest || playback.started > latest->started)) {
            latest = &playback;
        }
    }
    if (latest) {
        found->resumeAt = state->output->Offset(latest->voice);
    }
    for (const Playback &playback : found->playbacks) {
        state->output->Stop(playback.voice);
    }
    return 0;
}

int DecodedAudio::SetSoundVolume(int volume, int sound) {
    Sound *found = state->Find(sound);
    if (!found) {
        return -1;
    }
    found->volume = std::clamp(volume, 0, 255);
    for (const Playback &playback : found->playbacks) {
        state->output->SetGain(playback.voice, VolumeGain(found->volume)); // silent, still going
    }
    return 0;
}

int DecodedAudio::SetSoundLoopPosition(int milliseconds, int sound) {
    Sound *found = state->Find(sound);
    if (!found) {
        return -1;
    }
    found->loopMs = milliseconds < 0 ? -1 : milliseconds; // applied at the next play
    return 0;
}

void DecodedAudio::WaitForLoads() {
    if (!state->pool) {
        return;
    }
    state->pool->FinishAll();
    for (auto &[handle, sound] : state->sounds) {
        state->Ready(sound);
    }
}

std::vector<int> DecodedAudio::PlaybackPositions(int sound) const {
    std::vector<std::pair<std::uint64_t, int>> sounding;
    Sound *found = state->Find(sound);
    if (found) {
        for (const Playback &playback : found->playbacks) {
            if (state->Sounding(playback)) {
                sounding.emplace_back(playback.started, state->output->Offset(playback.voice));
            }
        }
    }
    std::sort(sounding.begin(), sounding.end());
    std::vector<int> positions;
    for (const auto &[started, offset] : sounding) {
        positions.push_back(offset);
    }
    return positions;
}

} // namespace mirelock
