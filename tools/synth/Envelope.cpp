#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace mirelock::synth {

namespace {
double Held(const Envelope &e, double t) {
    if (t < e.attack) {
        return t / e.attack;
    }
    double d = std::max(e.decay, 1e-4);
    return e.sustain + (1.0 - e.sustain) * std::exp(-(t - e.attack) * 4.6 / d);
}
} // namespace

double Envelope::Level(double t, double gate) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return Held(*this, t);
    }
    double r = t - gate;
    if (r >= release || release <= 0.0) {
        return 0.0;
    }
    double level = Held(*this, gate) * std::exp(-r * 6.9 / release);
    // The last tenth of the release tapers linearly so the note ends on exact silence.
    double taper = std::min(1.0, (release - r) / (0.1 * release));
    return level * taper;
}

} // namespace mirelock::synth
