#pragma once

// One bubble rising through the water in front of the floor 1 glass pane.

namespace mirelock {

struct Bubble {
    int x = 0;          // centre x in pixels
    int y = 0;          // centre y in pixels; falls as the bubble rises
    bool alive = false; // while rising; no longer once it has passed the top
    float speed = 0.f;  // pixels per frame; grows every frame
    float scale = 0.f;  // drawing scale, fixed when the bubble is made
};

} // namespace mirelock
