#pragma once

// A ping-pong echo: each repeat crosses to the other side and loses some treble.

#include "Audio.h"

namespace mirelock::synth {

struct EchoSettings {
    double seconds = 0.375; // time between repeats
    double feedback = 0.3;  // 0..0.9
    double tone = 3500.0;   // Hz: low-pass in the feedback path
};

class EchoDelay {
public:
    explicit EchoDelay(const EchoSettings &settings) : settings(settings) {}

    // Adds the echoes of send to out (same length).
    void Process(const StereoBuffer &send, StereoBuffer &out) const;

private:
    EchoSettings settings;
};

} // namespace mirelock::synth
