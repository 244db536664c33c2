#pragma once

// The game's dice on a real machine: seeded once from the clock, the performance counter and
// the system's entropy source where there is one, so every run plays differently.

#include "platform/RandomPart.h"

#include <random>

namespace mirelock {

class SystemRandom final : public RandomPart {
public:
    SystemRandom();
    int Random(int max) override;

private:
    std::mt19937 dice;
};

} // namespace mirelock
