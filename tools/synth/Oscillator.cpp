/*
 * Fills the shared sine table with one extra entry, so interpolation can read index i + 1 without
 * wrapping.
 */
#include "Oscillator.h"

namespace mirelock::synth::detail {

std::array<double, kSineTableSize + 1> MakeSineTable() {
    std::array<double, kSineTableSize + 1> table{};
    for (int i = 0; i <= kSineTableSize; ++i) {
        table[i] = std::sin(2.0 * kPi * i / kSineTableSize);
    }
    return table;
}

} // namespace mirelock::synth::detail
