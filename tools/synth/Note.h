#pragma once

// One note handed to a voice: where it starts (a fractional sample position, so bars of any
// tempo keep their exact length), how long it is held, its pitch and strength, and the seed of
// its noise. Everything a voice renders depends on these alone.

#include <cstdint>

namespace mirelock::synth {

struct Note {
    double start = 0.0;    // sample position
    double gate = 0.0;     // seconds held
    double midi = 60.0;    // pitch as a note number (fractions allowed)
    double velocity = 1.0; // 0..1
    std::uint64_t seed = 1;
};

} // namespace mirelock::synth
