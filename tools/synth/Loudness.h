#pragma once

// Programme loudness after ITU-R BS.1770 (K-weighting, 400 ms blocks, gating), so every track
// and effect can be brought to a level that sits well with the others.

#include "Audio.h"

#include <vector>

namespace mirelock::synth {

class Loudness {
public:
    // Gated integrated loudness in LUFS (-70 for silence).
    static double Integrated(const std::vector<const std::vector<float> *> &channels);
    // The loudest 400 ms block in LUFS; a sound shorter than a block counts as one block.
    static double MaxMomentary(const std::vector<const std::vector<float> *> &channels);

    static double Integrated(const StereoBuffer &b) { return Integrated({&b.left, &b.right}); }
    static double MaxMomentary(const StereoBuffer &b) { return MaxMomentary({&b.left, &b.right}); }

private:
    // Mean square of each 400 ms block (summed over channels), blocks 100 ms apart.
    static std::vector<double> BlockPowers(const std::vector<const std::vector<float> *> &channels);
};

} // namespace mirelock::synth
