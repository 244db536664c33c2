#pragma once

// Dice that repeat exactly: queued results first (clamped to the range asked for), then a
// fixed sequence, so that a test or a replay runs the same way every time.

#include "platform/RandomPart.h"

#include <deque>

namespace mirelock {

class FixedRandom final : public RandomPart {
public:
    void Queue(int value) { queued.push_back(value); }

    int Random(int max) override;

private:
    std::deque<int> queued;
    unsigned state = 12345;
};

} // namespace mirelock
