/*
 * Stands in for the audio part in tests. LoadSound hands out a new handle for any sound file that
 * opens through FileLayer and yields at least one byte. Every later request is first logged by
 * Record and only then checked against soundPaths, so a request on an unknown handle still shows
 * up in sounds, returns -1 and changes no other map.
 */
#include "platform/fake/RecordingAudio.h"

#include <unistd.h>

namespace mirelock {

SoundCall &RecordingAudio::Record(const std::string &op, int sound) {
    auto path = soundPaths.find(sound);
    sounds.push_back(SoundCall{op, sound, path == soundPaths.end() ? "" : path->second});
    return sounds.back();
}

int RecordingAudio::LoadSound(const std::string &path, int buffers) {
    (void)buffers;
    const int fd = FileLayer::OpenRegularFile(files.Resolve(path), FileLayer::kMaxSoundBytes);
    char first = 0;
    const bool readable = fd >= 0 && read(fd, &first, 1) == 1;
    if (fd >= 0) {
        close(fd);
    }
    if (!readable) {
        return -1; // missing, empty, or not a regular file
    }
    // Handles start at 1 and are never reused. A sound that loads starts at volume 255, and a file
    // that fails gets no handle and does not move the counter.
    const int handle = nextSound++;
    soundPaths[handle] = path;
    soundVolumes[handle] = 255;
    return handle;
}

int RecordingAudio::PlaySound(int sound, PlayType playType, PlayStart fromTop) {
    SoundCall &call = Record("play", sound);
    call.playType = playType, call.fromTop = fromTop;
    // The request is already in sounds at this point, so a bad handle is recorded too, with an
    // empty path.
    if (!soundPaths.count(sound)) {
        return -1;
    }
    soundPlaying[sound] = true;
    return 0;
}

int RecordingAudio::StopSound(int sound) {
    Record("stop", sound);
    if (!soundPaths.count(sound)) {
        return -1;
    }
    soundPlaying[sound] = false;
    return 0;
}

int RecordingAudio::SetSoundVolume(int volume, int sound) {
    Record("volume", sound).volume = volume;
    if (!soundPaths.count(sound)) {
        return -1;
    }
    soundVolumes[sound] = volume;
    return 0;
}

int RecordingAudio::SetSoundLoopPosition(int milliseconds, int sound) {
    Record("loop", sound).milliseconds = milliseconds;
    return soundPaths.count(sound) ? 0 : -1;
}

} // namespace mirelock
