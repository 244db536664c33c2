/*
 * Seeds one xorshift64* state from a scrambled seed. Every draw advances that state, so the order
 * of calls fixes each number. Mix derives new seeds without drawing.
 */
#include "Random.h"

namespace mirelock::synth {

namespace {
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
} // namespace

// Or-ing in 1 keeps the state nonzero, since xorshift maps zero to zero forever.
Random::Random(std::uint64_t seed) : state(SplitMix(seed) | 1ull) {}

std::uint64_t Random::Next() {
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

double Random::Uniform() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t Random::Mix(std::uint64_t a, std::uint64_t b) {
    return SplitMix(a ^ SplitMix(b));
}

} // namespace mirelock::synth
