/*
 * Tracks loaded sounds by handle without producing any sound. LoadSound only checks that the file
 * opens, then hands out the next number from a counter starting at 1 and records the path under
 * it. Every other operation returns 0 for a recorded handle and -1 for any other.
 */
#include "platform/sdl/OpenAlAudio.h"

// Placeholder until the OpenAL Soft backend lands: every sound "plays" silently.

#include <fstream>
#include <map>

namespace mirelock {

struct OpenAlAudio::State {
    int next = 1;
    std::map<int, std::string> paths;
};

OpenAlAudio::OpenAlAudio() : state(std::make_unique<State>()) {}
OpenAlAudio::~OpenAlAudio() = default;

int OpenAlAudio::LoadSound(const std::string &path, int buffers) {
    (void)buffers;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return -1;
    }
    // A failed load uses up no number, and handles are never reused.
    int handle = state->next++;
    state->paths[handle] = path;
    return handle;
}

int OpenAlAudio::PlaySound(int sound, int, int) { return state->paths.count(sound) ? 0 : -1; }
int OpenAlAudio::StopSound(int sound) { return state->paths.count(sound) ? 0 : -1; }
int OpenAlAudio::SetSoundVolume(int, int sound) { return state->paths.count(sound) ? 0 : -1; }
int OpenAlAudio::SetSoundLoopPosition(int, int sound) {
    return state->paths.count(sound) ? 0 : -1;
}

} // namespace mirelock
