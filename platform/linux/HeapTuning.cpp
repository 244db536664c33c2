#include "platform/linux/HeapTuning.h"

#include <malloc.h>

namespace mirelock {

void HeapTuning::Configure() {
    // The frame loop keeps its own malloc arena, so it never waits on the decoding threads'
    // allocations; the decoding threads share one more, instead of one each.
    mallopt(M_ARENA_MAX, 2);
    // Pictures and sounds are large blocks decoded once and partly freed soon after (the
    // decoder's own copy of a picture); each goes to the system on its own, so the freed ones
    // leave no holes in the heap that the game can never give back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void HeapTuning::FrameShown() {
    // The start-up decoding threads each leave a malloc arena behind with the memory they
    // freed. Once that work has settled (a few seconds in, while the logo and title show) the
    // free memory goes back to the system, so the game's footprint is what it really uses.
    ++frames;
    if (frames == 180 || frames == 600) {
        malloc_trim(0);
    }
}

} // namespace mirelock
