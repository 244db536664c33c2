#pragma once

// Small readings of the recording backend shared by the room tests: which sounds were started,
// what the music was last asked to do, and in which order a frame drew its pictures.

#include "game/GAME.h"
#include "platform/fake/FakePlatform.h"
#include "support/GameDriver.h"

#include <string>
#include <tuple>
#include <vector>

namespace mirelock::test {
namespace {

// How many times the sound or track `name` was started since the game began.
inline int Plays(GameDriver &d, const std::string &name) {
    int count = 0;
    for (const SoundCall &call : d.Platform().audio.sounds) {
        if (call.op == "play" && call.path == "resource/music/" + name + ".ogg") {
            ++count;
        }
    }
    return count;
}

// The last music request: track, fromTop, loop, loopStartMs.
using BgmRequest = std::tuple<std::string, PlayStart, PlayType, int>;

inline BgmRequest LastBgmRequest(GAME &game) {
    return {game.bgm->nextTrack, game.bgm->fromTop, game.bgm->loop, game.bgm->loopStartMs};
}

// True while a music change is under way (a request within the last 61 frames).
inline bool MusicChanging(GAME &game) {
    return game.bgm->fadingOut != 0 || game.bgm->fadingIn != 0;
}

// "resource/image/glass0.png#2" -> "glass0#2", "resource/image/door.png" -> "door".
inline std::string PictureName(const std::string &path) {
    std::string name = path.substr(path.rfind('/') + 1);
    const auto dot = name.find(".png");
    if (dot != std::string::npos) {
        name.erase(dot, 4);
    }
    return name;
}

// The pictures of the last frame, in drawing order (placed and rotated draws alike).
inline std::vector<std::string> PicturesDrawn(GameDriver &d) {
    const RecordingVideo &video = d.Platform().video;
    std::vector<std::string> names;
    for (const DrawCommand &command : video.lastFrame) {
        const std::string path = video.ImagePath(command);
        if (!path.empty()) {
            names.push_back(PictureName(path));
        }
    }
    return names;
}

// The first n pictures of the last frame: the room's own, before the overlay draws.
inline std::vector<std::string> FirstPictures(GameDriver &d, std::size_t n) {
    std::vector<std::string> names = PicturesDrawn(d);
    if (names.size() > n) {
        names.resize(n);
    }
    return names;
}

// A press of the right button held for one frame; the frame is run and the button let go.
inline void RightPress(GameDriver &d) {
    d.Hold(kMouseRight);
    d.Frame();
    d.Release();
}

} // namespace
} // namespace mirelock::test
