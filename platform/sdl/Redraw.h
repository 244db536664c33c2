#pragma once

// How much of each frame the real backend's video draws: a setting of its own, apart from the
// frame pace.

namespace mirelock {

enum class Redraw {
    OnlyChanges, // the game: skip repeated frames, draw only the areas that changed
    Everything,  // tools and benchmarks: every request of every frame is drawn
};

} // namespace mirelock
