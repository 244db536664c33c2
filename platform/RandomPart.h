#pragma once

// The dice of a backend: every random choice of the game comes from here. The system dice
// give a different game every run; the fixed dice of the tests and replays repeat exactly.

namespace mirelock {

class RandomPart {
public:
    virtual ~RandomPart() = default;

    // A uniform integer from 0 to max inclusive; 0 when max is not positive.
    virtual int Random(int max) = 0;
};

} // namespace mirelock
