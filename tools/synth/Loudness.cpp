/*
 * Measures loudness by K-weighting each channel, adding its squared samples into one running
 * energy sum shared by all channels, and cutting that into overlapping 400 ms blocks; Integrated
 * gates the block powers, MaxMomentary takes the largest.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace mirelock::synth {

namespace {

// Transposed direct form: z1 and z2 carry state between calls, so one instance must see a
// channel's samples in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Process(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages designed for the generator's sample rate.
std::vector<double> KWeighted(const std::vector<float> &in) {
    // A high-shelf stage then a high-pass stage, built fresh per call from these constants, so
    // every channel starts from silence.
    const double fs = kSampleRate;
    double gain = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
    double a = std::pow(10.0, gain / 40.0), w = 2.0 * kPi * fc / fs;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), sa = 2.0 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + sa;
    Biquad shelf{a * ((a + 1) + (a - 1) * c + sa) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                 a * ((a + 1) + (a - 1) * c - sa) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                 ((a + 1) - (a - 1) * c - sa) / a0};
    fc = 38.13547087602444, q = 0.5003270373238773, w = 2.0 * kPi * fc / fs;
    alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    a0 = 1 + alpha;
    Biquad high{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    std::vector<double> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[i] = high.Process(shelf.Process(in[i]));
    }
    return out;
}

// The floor keeps log10 finite: silence gives -0.691 - 120 = -120.691 LUFS.
double ToLufs(double power) {
    return -0.691 + 10.0 * std::log10(std::max(power, 1e-12));
}

} // namespace

std::vector<double> Loudness::BlockPowers(const std::vector<const std::vector<float> *> &channels) {
    const std::size_t block = kSampleRate * 4 / 10, hop = kSampleRate / 10;
    // Every channel must be at least as long as the first, which sets the frame count.
    std::size_t frames = channels.empty() ? 0 : channels[0]->size();
    // Running sums of the weighted energy make every block a subtraction.
    std::vector<double> energy(frames + 1, 0.0);
    for (const auto *channel : channels) {
        std::vector<double> w = KWeighted(*channel);
        double sum = 0.0;
        for (std::size_t i = 0; i < frames; ++i) {
            sum += w[i] * w[i];
            energy[i + 1] += sum;
        }
    }
    std::vector<double> powers;
    // start == 0 always yields one block, even with fewer frames than a block; it is still divided
    // by the full block, so a 0.2 s sound is averaged over 0.4 s.
    for (std::size_t start = 0; start == 0 || start + block <= frames; start += hop) {
        std::size_t end = std::min(frames, start + block);
        powers.push_back((energy[end] - energy[start]) / static_cast<double>(block));
    }
    return powers;
}

double Loudness::Integrated(const std::vector<const std::vector<float> *> &channels) {
    auto powers = BlockPowers(channels);
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double p : powers) {
            if (ToLufs(p) > threshold) {
                sum += p, ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    // Absolute gate at -70 LUFS, then a relative gate 10 LU below the mean power of the blocks
    // that passed; none passing gives -70.
    double absolute = gatedMean(-70.0);
    if (absolute <= 0.0) {
        return -70.0;
    }
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

double Loudness::MaxMomentary(const std::vector<const std::vector<float> *> &channels) {
    auto powers = BlockPowers(channels);
    // BlockPowers never returns an empty list, so the dereference is always valid.
    return ToLufs(*std::max_element(powers.begin(), powers.end()));
}

} // namespace mirelock::synth
