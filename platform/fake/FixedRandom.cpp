/*
 * Serves queued test values first, then a repeatable linear congruential sequence.
 */
#include "platform/fake/FixedRandom.h"

namespace mirelock {

int FixedRandom::Random(int max) {
    // A non-positive max returns 0 and leaves the queue untouched.
    if (max <= 0) {
        return 0;
    }
    if (!queued.empty()) {
        const int value = queued.front();
        queued.pop_front();
        return value < 0 ? 0 : (value > max ? max : value);
    }
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(max + 1));
}

} // namespace mirelock
