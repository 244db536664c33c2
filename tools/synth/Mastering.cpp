/*
 * Levels a finished buffer: Finish searches for a gain whose soft-clipped result meets the target
 * loudness, measuring trial copies so the input stays untouched until the final apply.
 */
#include "Mastering.h"

#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace mirelock::synth {

double Mastering::SoftClip(double x, double ceiling) {
    double knee = 0.6 * ceiling;
    double a = std::fabs(x);
    if (a <= knee) {
        return x;
    }
    // Above the knee, tanh bends toward the ceiling without reaching it: with ceiling 1, x = 1
    // gives 0.6 + 0.4 * tanh(1) ≈ 0.905.
    double bent = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    return x < 0.0 ? -bent : bent;
}

double Mastering::Finish(StereoBuffer &buffer, double targetLufs, double ceilingDb) {
    double ceiling = DbToGain(ceilingDb);
    StereoBuffer trial(buffer.Frames());
    auto apply = [&](double gain, StereoBuffer &out) {
        for (std::size_t i = 0; i < buffer.Frames(); ++i) {
            out.left[i] = static_cast<float>(SoftClip(buffer.left[i] * gain, ceiling));
            out.right[i] = static_cast<float>(SoftClip(buffer.right[i] * gain, ceiling));
        }
    };
    double gain = DbToGain(targetLufs - Loudness::Integrated(buffer));
    double reached = targetLufs;
    // Clipping lowers loudness, so the guess from the unclipped measure can fall short; up to two
    // passes correct it, each step clamped to ±6 dB.
    for (int pass = 0; pass < 2; ++pass) {
        apply(gain, trial);
        reached = Loudness::Integrated(trial);
        if (std::fabs(targetLufs - reached) < 0.05) {
            break;
        }
        gain *= DbToGain(std::clamp(targetLufs - reached, -6.0, 6.0));
    }
    apply(gain, buffer);
    return Loudness::Integrated(buffer);
}

double Mastering::PeakDb(const std::vector<float> &samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return GainToDb(peak);
}

} // namespace mirelock::synth
