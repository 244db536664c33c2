#pragma once

// How the desktop game keeps its memory small with glibc's malloc: few arenas, large decoded
// blocks mapped on their own, and the memory freed by the start-up decoding handed back to
// the system once that work has settled.

namespace mirelock {

class HeapTuning {
public:
    // Before anything is decoded.
    static void Configure();
    // After every frame presented; trims twice in the first seconds.
    void FrameShown();

private:
    long frames = 0;
};

} // namespace mirelock
