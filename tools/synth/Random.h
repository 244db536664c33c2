#pragma once

// A small deterministic generator: every noise burst, shard and bubble comes from a fixed seed,
// so a rebuild renders the very same files.

#include <cstdint>

namespace mirelock::synth {

class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t Next();
    double Uniform();                                  // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; } // [-1, 1)
    double Range(double low, double high) { return low + (high - low) * Uniform(); }

    // Combines values into one well-mixed seed.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t state;
};

} // namespace mirelock::synth
