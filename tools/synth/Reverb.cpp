/*
 * Builds two reverb networks, one per output side. Each network sends the input through parallel
 * damped feedback combs, sums them, and passes the sum through a chain of all-passes. The right
 * network's delays are longer by a fixed spread. Process runs both networks frame by frame and
 * cross-blends them into the output by width. Delay state persists in the members, so a second
 * Process call continues the tail of the first.
 */
#include "Reverb.h"

#include <algorithm>
#include <cmath>

namespace mirelock::synth {

namespace {
const int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllPassTuning[] = {556, 441, 341, 225};
const int kStereoSpread = 23;
} // namespace

// room 0..1 maps feedback to 0.7..0.98, and damp 0..1 maps damping to 0..0.4.
Reverb::Reverb(const ReverbSettings &settings)
    : settings(settings), feedback(static_cast<float>(0.7 + 0.28 * settings.room)),
      damping(static_cast<float>(0.4 * settings.damp)) {
    for (int side = 0; side < 2; ++side) {
        for (int t : kCombTuning) {
            Comb c;
            // Each delay is the tuning plus the spread on the right side, times size: the first
            // comb is 1116 samples left and 1139 right at size 1.
            c.line.assign(static_cast<std::size_t>((t + side * kStereoSpread) * settings.size),
                          0.0f);
            combs[side].push_back(std::move(c));
        }
        for (int t : kAllPassTuning) {
            AllPass a;
            a.line.assign(static_cast<std::size_t>((t + side * kStereoSpread) * settings.size),
                          0.0f);
            allPasses[side].push_back(std::move(a));
        }
    }
}

float Reverb::RunComb(Comb &c, float input) {
    float out = c.line[c.index];
    // A one-pole lowpass inside the loop makes highs fade faster than lows as damping rises.
    c.store = out * (1.0f - damping) + c.store * damping;
    c.line[c.index] = input + c.store * feedback;
    if (++c.index >= c.line.size()) {
        c.index = 0;
    }
    return out;
}

float Reverb::RunAllPass(AllPass &a, float input) {
    float buffered = a.line[a.index];
    float out = buffered - input;
    a.line[a.index] = input + buffered * 0.5f;
    if (++a.index >= a.line.size()) {
        a.index = 0;
    }
    return out;
}

void Reverb::Process(const StereoBuffer &send, StereoBuffer &out) {
    std::size_t frames = std::min(send.Frames(), out.Frames());
    // With predelay 0.02 s, the first 0.02 * kSampleRate frames get no send.
    std::size_t pre = static_cast<std::size_t>(settings.predelay * kSampleRate);
    Filter lowcut(FilterMode::Highpass, 0.0);
    lowcut.SetCutoff(settings.lowcut);
    // width 1 gives wet1 0.5 and wet2 0, so the sides stay apart. Width 0 gives 0.25 for both, so
    // the two sides sum to mono.
    float wet1 = static_cast<float>(0.5 * (settings.width / 2.0 + 0.5));
    float wet2 = static_cast<float>(0.5 * ((1.0 - settings.width) / 2.0));
    for (std::size_t n = 0; n < frames; ++n) {
        float input = 0.0f;
        if (n >= pre) {
            input = static_cast<float>(
                lowcut.Process(0.015 * (send.left[n - pre] + send.right[n - pre])));
        } else {
            // Zeros still step the filter, so it advances once per frame whether or not input has
            // started.
            lowcut.Process(0.0);
        }
        float sides[2];
        for (int side = 0; side < 2; ++side) {
            float acc = 0.0f;
            for (auto &c : combs[side]) {
                acc += RunComb(c, input);
            }
            for (auto &a : allPasses[side]) {
                acc = RunAllPass(a, acc);
            }
            sides[side] = acc;
        }
        out.left[n] += sides[0] * wet1 + sides[1] * wet2;
        out.right[n] += sides[1] * wet1 + sides[0] * wet2;
    }
}

} // namespace mirelock::synth
