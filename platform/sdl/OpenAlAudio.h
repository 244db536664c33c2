#pragma once

// The game's ears: in-memory sounds decoded with libsndfile and played with OpenAL Soft.
// SdlPlatform forwards every sound operation of Platform here. A machine without any audio
// device still runs the game: every call then behaves as if the sound had played.

#include <memory>
#include <string>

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

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace mirelock
