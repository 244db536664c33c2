/*
 * Synthesises one drum hit and adds it to a stereo bus. Render builds a fresh State from the patch
 * and the note's seed, so a given seed gives the same noise each time. It then calls State::Sample
 * once per output sample with rising t. The filters, oscillators and phase inside State carry over
 * between those calls, so samples must be taken in order. Each sample is scaled by velocity and a
 * 5 ms end taper, then panned.
 */
#include "DrumVoice.h"

#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mirelock::synth {

struct DrumVoice::State {
    State(const Patch &p, std::uint64_t seed)
        : patch(p), rng(seed), band(FilterMode::Bandpass, 0.35), high(FilterMode::Highpass, 0.1),
          high2(FilterMode::Highpass, 0.0) {
        // Inharmonic ratios of a struck metal plate (the classic six-square cymbal).
        const double ratios[6] = {1.0, 1.4471, 1.6170, 1.9265, 2.5028, 2.6637};
        // The squares sit at pitch / 20 × ratio × 2: pitch 8000 puts them from 800 Hz up to about
        // 2131 Hz.
        double base = p.pitch / 20.0;
        for (int i = 0; i < 6; ++i) {
            metal[i] = Oscillator(Wave::Square, rng.Uniform());
            metalHz[i] = base * ratios[i] * 2.0;
        }
        // Only the filters a kind uses get a cutoff; kick and tom fall to the default, where the
        // high-pass shapes their noise click.
        switch (p.kind) {
        case PatchKind::Snare:
            // Tone moves the snare wires' high-pass: tone 0.4 gives 2200 Hz.
            high.SetCutoff(1200.0 + 2500.0 * p.tone);
            break;
        case PatchKind::Hat:
        case PatchKind::OpenHat:
        case PatchKind::Cymbal:
            band.SetCutoff(p.pitch);
            high.SetCutoff(p.pitch * 0.75);
            high2.SetCutoff(p.pitch * 0.6);
            break;
        case PatchKind::Clap:
        case PatchKind::Shaker:
        case PatchKind::Rim:
            band.SetCutoff(p.pitch);
            high.SetCutoff(300.0);
            break;
        default:
            high.SetCutoff(2000.0);
            break;
        }
    }

    // Seconds the hit lasts.
    double Length() const {
        // The clap's four bursts spread over 32 ms before its tail, so it gets extra time.
        switch (patch.kind) {
        case PatchKind::Clap:
            return patch.decay + 0.04;
        default:
            return patch.decay + 0.01;
        }
    }

    // Reaches about 0.001 (−60 dB) at t = decay; decay is floored at 1 ms so a zero decay does not
    // divide by zero here.
    double Fall(double t) const { return std::exp(-6.9 * t / std::max(patch.decay, 1e-3)); }

    double Metal() {
        double sum = 0.0;
        for (int i = 0; i < 6; ++i) {
            sum += metal[i].Next(metalHz[i]);
        }
        return sum / 6.0;
    }

    double Sample(double t) {
        // A 0.7 ms ramp brings each hit in from zero: at 0.35 ms it is 0.5.
        const double attack = std::min(1.0, t / 0.0007);
        switch (patch.kind) {
        case PatchKind::Kick: {
            // The kick starts at four times its pitch and falls back with a 30 ms time constant:
            // pitch 50 gives 200 Hz at the hit and about 105 Hz after 30 ms.
            double hz = patch.pitch * (1.0 + 3.0 * std::exp(-t / 0.03));
            phase += hz / kSampleRate;
            double body = std::sin(2.0 * kPi * phase);
            double hold = t < 0.012 ? 1.0 : std::exp(-6.9 * (t - 0.012) / patch.decay);
            double click = high.Process(rng.Bipolar()) * std::exp(-t / 0.003) * 0.4 * patch.tone;
            return std::tanh(1.6 * (body * hold + click)) * attack;
        }
        case PatchKind::Snare: {
            phase += patch.pitch / kSampleRate;
            double drum = (std::sin(2.0 * kPi * phase) + 0.5 * std::sin(2.0 * kPi * phase * 1.62)) *
                          std::exp(-t / 0.045);
            double wires = high.Process(rng.Bipolar()) * Fall(t);
            return (0.55 * drum + (0.7 + 0.5 * patch.tone) * wires) * attack;
        }
        case PatchKind::Hat:
        case PatchKind::OpenHat:
        case PatchKind::Cymbal: {
            double shimmer =
                band.Process(Metal()) * 1.6 + high2.Process(rng.Bipolar()) * 0.5 * patch.tone;
            return high.Process(shimmer) * Fall(t) * attack;
        }
        case PatchKind::Clap: {
            // Several hands a few milliseconds apart, then the room.
            double env = 0.0;
            // Each hand is a 6 ms burst; taking the max rather than the sum keeps overlapping
            // bursts from stacking.
            for (double at : {0.0, 0.011, 0.021, 0.032}) {
                if (t >= at) {
                    env = std::max(env, std::exp(-(t - at) / 0.006));
                }
            }
            if (t >= 0.032) {
                env = std::max(env, 0.55 * std::exp(-6.9 * (t - 0.032) / patch.decay));
            }
            return band.Process(rng.Bipolar()) * 2.2 * env * attack;
        }
        case PatchKind::Rim: {
            phase += patch.pitch / kSampleRate;
            double knock = std::sin(2.0 * kPi * phase) * 0.6 + band.Process(rng.Bipolar()) * 1.2;
            return knock * Fall(t) * attack;
        }
        case PatchKind::Shaker: {
            double swell = std::min(1.0, t / 0.018);
            double fall = t < 0.018 ? 1.0 : std::exp(-6.9 * (t - 0.018) / patch.decay);
            return band.Process(rng.Bipolar()) * 1.8 * swell * fall;
        }
        case PatchKind::Tom: {
            double hz = patch.pitch * (1.0 + 0.6 * std::exp(-t / 0.04));
            phase += hz / kSampleRate;
            double body = std::sin(2.0 * kPi * phase) * Fall(t);
            double skin = high.Process(rng.Bipolar()) * std::exp(-t / 0.01) * 0.25 * patch.tone;
            return std::tanh(1.3 * (body + skin)) * attack;
        }
        default:
            return 0.0;
        }
    }

    const Patch &patch;
    Random rng;
    Filter band, high, high2;
    std::array<Oscillator, 6> metal;
    std::array<double, 6> metalHz{};
    double phase = 0.0;
};

// Longer than Length for every kind (decay + 0.04 at most), so a buffer sized from it holds the
// whole hit.
double DrumVoice::Seconds(const Patch &p) {
    return p.decay + 0.05;
}

void DrumVoice::Render(const Patch &p, const Note &note, StereoBuffer &bus) {
    State state(p, note.seed);
    double length = state.Length();
    // note.start is a fractional sample position; t is measured from it exactly, so the hit keeps
    // sub-sample timing, and samples before the bus start or past its end are skipped.
    auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(note.start)));
    auto last =
        std::min<std::int64_t>(static_cast<std::int64_t>(bus.Frames()) - 1,
                               static_cast<std::int64_t>(note.start + length * kSampleRate));
    double left = 0.0, right = 0.0;
    PanGains(p.pan, left, right);
    for (std::int64_t n = first; n <= last; ++n) {
        double t = (static_cast<double>(n) - note.start) / kSampleRate;
        // The last 5 ms fade to exact silence.
        double taper = std::min(1.0, (length - t) / 0.005);
        double s = state.Sample(t) * note.velocity * std::max(0.0, taper);
        bus.left[n] += static_cast<float>(s * left);
        bus.right[n] += static_cast<float>(s * right);
    }
}

} // namespace mirelock::synth
