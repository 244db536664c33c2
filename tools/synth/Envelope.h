#pragma once

// Attack, decay, sustain, release as a function of the time since the note began, so a note
// renders the same wherever it stands in a piece (repeated bars come out sample-identical).

namespace mirelock::synth {

struct Envelope {
    double attack = 0.005; // seconds, linear rise
    double decay = 0.1;    // seconds to settle (to 1 %) on the sustain level
    double sustain = 1.0;  // 0..1
    double release = 0.05; // seconds from the end of the note to silence (-60 dB, then zero)

    // Level at time t after the start of a note held for gate seconds.
    double Level(double t, double gate) const;
    // Time after which the level is zero for good.
    double End(double gate) const { return gate + release; }
};

} // namespace mirelock::synth
