#pragma once

// Wheel movement in notches, as fine as the device reports it: trackpads and high-resolution
// wheels send fractions of a notch. The game asks for whole notches once per frame; what is left
// below one notch waits for the next frame, so slow scrolling still turns the skill wheel.

namespace mirelock {

class WheelAccumulator {
public:
    // notches > 0 is away from the player. Non-finite values are ignored.
    void Add(double notches);
    // Whole notches gathered so far, rounded towards zero; the remainder stays.
    int Consume();

private:
    double pending = 0.0;
};

} // namespace mirelock
