#pragma once

// One background track at a time. A change fades the playing track out over 30 frames, stops
// it, starts the requested one silent and fades it in over the next 30 frames.

#include "platform/Platform.h"

#include <string>

namespace mirelock {

class GAME;

class BgmController {
public:
    explicit BgmController(GAME *owner);

    // One step; GAME runs it every frame, also during scene fades.
    void Update();

    GAME *owner;
    int counter = 0;
    int fadingOut = 0;
    int fadingIn = 0;
    std::string currentTrack; // "" is silence: every sound call on it does nothing
    std::string nextTrack;
    PlayStart fromTop = PlayStart::FromTop;
    PlayType loop = PlayType::Looped; // a looped track returns to loopStartMs at its end
    int loopStartMs = 0;
};

} // namespace mirelock
