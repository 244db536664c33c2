#pragma once

// One background track at a time. A change fades the playing track out over 30 frames, stops
// it, starts the requested one silent and fades it in over the next 30 frames.

#include "platform/Platform.h"

#include <string>

namespace mirelock {

class SoundRegistry;

class BgmController {
public:
    explicit BgmController(SoundRegistry &sounds);

    // Starts the change to track: fade out, then track from the top or where it was left,
    // looped back to loopStartMs at its end or played once.
    void Request(const std::string &track, PlayStart fromTop, PlayType loop, int loopStartMs);
    // One step; GAME runs it every frame, also during scene fades.
    void Update();

    SoundRegistry &sounds;
    int counter = 0;
    bool fadingOut = false;
    bool fadingIn = false;
    std::string currentTrack; // "" is silence: every sound call on it does nothing
    std::string nextTrack;
    PlayStart fromTop = PlayStart::FromTop;
    PlayType loop = PlayType::Looped; // a looped track returns to loopStartMs at its end
    int loopStartMs = 0;
};

} // namespace mirelock
