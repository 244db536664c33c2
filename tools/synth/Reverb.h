#pragma once

// A stereo room reverb (parallel damped combs into series all-passes, the left and right
// networks slightly detuned for width). Linear and time-invariant, so a loop's tail can be
// folded back onto its start.

#include "Audio.h"
#include "Filter.h"

#include <vector>

namespace mirelock::synth {

struct ReverbSettings {
    double room = 0.8;      // 0..1: decay length
    double damp = 0.4;      // 0..1: how fast the highs die
    double width = 1.0;     // 0..1: stereo width of the tail
    double size = 1.0;      // scales the delay lengths (a larger hall)
    double predelay = 0.02; // seconds before the tail starts
    double lowcut = 180.0;  // Hz: the bass stays dry and clear
};

class Reverb {
public:
    explicit Reverb(const ReverbSettings &settings);

    // Adds the reverberated send to out (same length).
    void Process(const StereoBuffer &send, StereoBuffer &out);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };
    float RunComb(Comb &c, float input);
    static float RunAllPass(AllPass &a, float input);

    ReverbSettings settings;
    float feedback, damping;
    std::vector<Comb> combs[2];
    std::vector<AllPass> allPasses[2];
};

} // namespace mirelock::synth
