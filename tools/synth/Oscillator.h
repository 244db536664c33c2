#pragma once

// A band-limited oscillator (poly-BLEP edges for saw and pulse) so bright tones stay clean at
// the top of the keyboard.

#include "Audio.h"

#include <array>
#include <cmath>

namespace mirelock::synth {

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

namespace detail {
constexpr int kSineTableSize = 4096;
std::array<double, kSineTableSize + 1> MakeSineTable();
inline const std::array<double, kSineTableSize + 1> kSineTable = MakeSineTable();
} // namespace detail

// sin(2 pi phase) from a table with linear interpolation (error below 3e-7): sines are most of
// the generator's work.
inline double SineOfPhase(double phase) {
    double x = (phase - std::floor(phase)) * detail::kSineTableSize;
    int i = static_cast<int>(x);
    double frac = x - i;
    return detail::kSineTable[i] + (detail::kSineTable[i + 1] - detail::kSineTable[i]) * frac;
}

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0, double pulseWidth = 0.5)
        : phase(phase), wave(wave), width(pulseWidth) {}

    // The current value, then one sample's step at the given frequency.
    double Next(double hz);

    double phase; // 0..1

private:
    Wave wave;
    double width;
};

namespace detail {
// Smooths the jump of a discontinuity at phase 0 over one sample on either side.
inline double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace detail

inline double Oscillator::Next(double hz) {
    double dt = hz / kSampleRate;
    if (dt > 0.49) {
        dt = 0.49;
    }
    double t = phase;
    double value = 0.0;
    switch (wave) {
    case Wave::Sine:
        value = SineOfPhase(t);
        break;
    case Wave::Triangle:
        // Rises from zero at phase 0, so a note starts without a step.
        value = (t < 0.25) ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
        break;
    case Wave::Saw:
        value = 2.0 * t - 1.0 - detail::Blep(t, dt);
        break;
    case Wave::Square:
    case Wave::Pulse: {
        double w = wave == Wave::Square ? 0.5 : width;
        value = (t < w ? 1.0 : -1.0) + detail::Blep(t, dt);
        double u = t + 1.0 - w;
        u -= std::floor(u);
        value -= detail::Blep(u, dt);
        break;
    }
    }
    phase += dt;
    if (phase >= 1.0) {
        phase -= 1.0;
    }
    return value;
}

} // namespace mirelock::synth
