#pragma once

// How the real backend opens its window, chosen by the entry function from the remembered
// settings and the command line, and how it tells the entry function about a change the player
// makes while playing so that it can be remembered.

#include "platform/Look.h"

#include <functional>

namespace mirelock {

// Every member has its default here, so that a caller names only what it sets.
struct StartOptions {
    bool fullscreen = false;
    // The window as scale x 640 x 480, at most the largest that fits the desktop; 0: that
    // largest.
    int scale = 0;
    // Told the new state each time the player switches between window and full screen.
    std::function<void(bool fullscreen)> fullscreenChanged{};
    // All sound silenced from the start (the player muted it last time).
    bool muted = false;
    // Told the new state each time the player mutes or unmutes the sound (M).
    std::function<void(bool muted)> mutedChanged{};
    // Sharp (drawn at the screen's resolution) or classic (the 640 x 480 frame scaled).
    Look look = Look::Sharp;
    // Told the new look each time the player switches it (C).
    std::function<void(Look look)> lookChanged{};
};

} // namespace mirelock
