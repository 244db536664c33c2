#pragma once

// Audio that plays nothing and remembers everything: every sound request with the file its
// handle was loaded from, each sound's last volume and whether a playback of it is running. A
// sound "loads" when its file exists and is not empty.

#include "platform/AudioPart.h"
#include "platform/FileLayer.h"

#include <map>
#include <string>
#include <vector>

namespace mirelock {

// One sound request, after the name was turned into a handle by the game.
struct SoundCall {
    std::string op; // "play", "stop", "volume", "loop"
    int sound = 0;
    std::string path; // the file the handle was loaded from
    PlayType playType = PlayType::Once;
    PlayStart fromTop = PlayStart::FromTop;
    int volume = 0, milliseconds = 0;
};

class RecordingAudio final : public AudioPart {
public:
    explicit RecordingAudio(const FileLayer &files) : files(files) {}

    std::vector<SoundCall> sounds;         // every sound request since the start
    std::map<int, std::string> soundPaths; // handle to file
    std::map<int, int> soundVolumes;       // handle to last volume
    std::map<int, bool> soundPlaying;      // handle to "started and not stopped"

    int LoadSound(const std::string &path, int buffers) override;
    int PlaySound(int sound, PlayType playType, PlayStart fromTop) override;
    int StopSound(int sound) override;
    int SetSoundVolume(int volume, int sound) override;
    int SetSoundLoopPosition(int milliseconds, int sound) override;

private:
    // A request on sound, with the file it was loaded from ("" for a bad handle).
    SoundCall &Record(const std::string &op, int sound);

    const FileLayer &files;
    int nextSound = 1;
};

} // namespace mirelock
