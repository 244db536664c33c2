/*
 * A trapezoidal state-variable filter: mode and damping are fixed at construction, SetCutoff
 * recomputes three coefficients, and Process advances two integrator states, so the cutoff may
 * change between any two samples.
 */
#include "Filter.h"

#include "Audio.h"

#include <algorithm>
#include <cmath>

namespace mirelock::synth {

Filter::Filter(FilterMode mode, double resonance)
    : mode(mode), k(2.0 - 1.9 * std::clamp(resonance, 0.0, 1.0)) {
    SetCutoff(1000.0);
}

void Filter::SetCutoff(double hz) {
    double f = std::clamp(hz, 10.0, 0.45 * kSampleRate);
    double g = std::tan(kPi * f / kSampleRate);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

double Filter::Process(double x) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    switch (mode) {
    case FilterMode::Lowpass:
        return v2;
    case FilterMode::Highpass:
        return x - k * v1 - v2;
    case FilterMode::Bandpass:
        return k * v1;
    }
    return v2;
}

} // namespace mirelock::synth
