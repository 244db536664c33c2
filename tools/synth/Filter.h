#pragma once

// A state-variable filter (trapezoidal, stable under fast cutoff sweeps) used for every tone
// colour: low-pass for warmth, high-pass to clear the bass range, band-pass for noise colours.

namespace mirelock::synth {

enum class FilterMode { Lowpass, Highpass, Bandpass };

class Filter {
public:
    // resonance 0 (gentle, Q 0.5) .. 1 (sharp, Q 10)
    explicit Filter(FilterMode mode = FilterMode::Lowpass, double resonance = 0.0);

    void SetCutoff(double hz);
    double Process(double x);

private:
    FilterMode mode;
    double k;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

} // namespace mirelock::synth
