#pragma once

// The game's ears: in-memory sounds decoded with libsndfile and played with OpenAL Soft.
// SdlPlatform forwards every sound operation of Platform here. A machine without any audio
// device still runs the game: every call then behaves as if the sound had played.
//
// LoadSound checks the file and decodes its first frames at once (so the load report names
// every sound that cannot be heard) but decodes the rest on a worker thread: start-up does not wait
// for minutes of music. The first play of a sound that is still decoding waits for that one sound
// only (or decodes it right there when no worker has started on it yet); the music controller
// starts a track half a second after it is asked for, which normally hides that wait.
//
// One instance at a time: the device's context is made current for the whole process.

#include <memory>
#include <string>
#include <vector>

namespace mirelock {

class OpenAlAudio {
public:
    OpenAlAudio();
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio &) = delete;
    OpenAlAudio &operator=(const OpenAlAudio &) = delete;

    // Same contracts as the sound operations of Platform.
    int LoadSound(const std::string &path, int buffers);
    int PlaySound(int sound, int playType, int fromTop);
    int StopSound(int sound);
    int SetSoundVolume(int volume, int sound);
    int SetSoundLoopPosition(int milliseconds, int sound);

    // False when no audio device could be opened and every sound plays silently.
    bool HasDevice() const;
    // Blocks until every loaded sound is decoded and ready to play.
    void WaitForLoads();
    // Where each playback of the sound that is sounding now stands, in sample frames from the
    // start, oldest playback first. Empty for an invalid handle or without a device.
    std::vector<int> PlaybackPositions(int sound) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace mirelock
