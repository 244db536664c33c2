#pragma once

// The game's ears: in-memory sounds decoded with libsndfile and played through a SoundOutput
// (OpenAL, or SDL's audio with our mixer; the platform chooses). The audio part of the SDL
// backend: every sound operation of Platform comes here. A machine without any audio device
// still runs the game: every call then behaves as if the sound had played.
//
// LoadSound checks the file and decodes its first frames at once (so the load report names
// every sound that cannot be heard) but decodes the rest on a worker thread: start-up does not wait
// for minutes of music. The first play of a sound that is still decoding waits for that one sound
// only (or decodes it right there when no worker has started on it yet); the music controller
// starts a track half a second after it is asked for, which normally hides that wait.

#include "platform/AudioPart.h"
#include "platform/FileLayer.h"
#include "platform/sdl/SoundOutput.h"
#include "platform/sdl/TaskQueue.h"

#include <memory>
#include <string>
#include <vector>

namespace mirelock {

class DecodedAudio final : public AudioPart {
public:
    // Sound paths are resolved through files, as pictures are. output: where the sounds are
    // heard; null plays everything silently. decoder: where the music is decoded; null for one
    // background thread.
    DecodedAudio(const FileLayer &files, std::unique_ptr<SoundOutput> output,
                 std::unique_ptr<TaskQueue> decoder = nullptr);
    ~DecodedAudio() override;
    DecodedAudio(const DecodedAudio &) = delete;
    DecodedAudio &operator=(const DecodedAudio &) = delete;

    // Same contracts as the sound operations of Platform.
    int LoadSound(const std::string &path, int buffers) override;
    int PlaySound(int sound, PlayType playType, PlayStart fromTop) override;
    int StopSound(int sound) override;
    int SetSoundVolume(int volume, int sound) override;
    int SetSoundLoopPosition(int milliseconds, int sound) override;

    // Silences (or restores) everything at once through the output's master gain; the volume
    // of each sound stays as the game set it. Off at the start.
    void SetMuted(bool muted);
    bool Muted() const;
    // Holds every sound that is playing where it stands (the window cannot be seen), or lets
    // the held ones go on from there. Sounds stopped or started meanwhile are left as they are.
    void Pause(bool paused);

    // False when no audio device could be opened and every sound plays silently.
    bool HasDevice() const;
    // Blocks until every loaded sound is decoded and ready to play.
    void WaitForLoads();
    // Where each playback of the sound that is sounding now stands, in sample frames from the
    // start, oldest playback first. Empty for an invalid handle or without a device.
    std::vector<int> PlaybackPositions(int sound) const;

private:
    struct State;
    const FileLayer &files;
    std::unique_ptr<State> state;
};

} // namespace mirelock
