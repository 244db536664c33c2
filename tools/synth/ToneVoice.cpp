/*
 * Adds one note of a patch into a stereo bus. Render builds unison oscillators, FM pairs, a
 * plucked string or noise; sums them with a sub and noise layer; filters, scales by the envelope,
 * soft-clips and pans. Bubble patches go instead to RenderBubbles, which scatters short rising
 * sine pings over the gate. Seconds gives the length the renderer will cover. Each note seeds its
 * own Random from note.seed, so the same note renders alike every time, and frames outside the bus
 * are skipped.
 */
#include "ToneVoice.h"

#include "Filter.h"
#include "Oscillator.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mirelock::synth {

namespace {

// A plucked string: a noise burst circulating in a tuned, slowly damped delay line.
class PluckedString {
public:
    PluckedString(double hz, double decaySeconds, double brightness, Random &rng) {
        // One period of hz in samples, less half a sample for the two-tap average in Next.
        delay = std::max(2.0, kSampleRate / hz - 0.5);
        // Four spare slots keep the read position behind the write position.
        line.assign(static_cast<std::size_t>(delay) + 4, 0.0);
        // Per-period gain: after decaySeconds*hz periods the string is down by e^-6.9, about 60
        // dB.
        loss = std::exp(-6.9 / (std::max(decaySeconds, 0.05) * hz));
        // A one-pole smoother over the initial noise; brightness 1 leaves raw noise, low values
        // leave it dull.
        double smooth = 1.0 - std::clamp(brightness, 0.05, 1.0);
        double state = 0.0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            state = smooth * state + (1.0 - smooth) * rng.Bipolar();
            line[i] = state;
        }
        write = 0;
        previous = 0.0;
    }
    double Next() {
        double readPos = static_cast<double>(write) - delay;
        while (readPos < 0.0) {
            readPos += static_cast<double>(line.size());
        }
        std::size_t i0 = static_cast<std::size_t>(readPos);
        double frac = readPos - static_cast<double>(i0);
        std::size_t i1 = (i0 + 1) % line.size();
        // Reads `delay` samples behind the write slot, interpolating linearly.
        double out = line[i0] * (1.0 - frac) + line[i1] * frac;
        // Averaging with the previous output lowpasses each pass, so high partials die first.
        line[write] = loss * 0.5 * (out + previous);
        previous = out;
        write = (write + 1) % line.size();
        return out;
    }

private:
    std::vector<double> line;
    double delay = 2.0, loss = 0.99, previous = 0.0;
    std::size_t write = 0;
};

Wave ToWave(ToneSource s) {
    switch (s) {
    case ToneSource::Triangle:
        return Wave::Triangle;
    case ToneSource::Saw:
        return Wave::Saw;
    case ToneSource::Square:
        return Wave::Square;
    case ToneSource::Pulse:
        return Wave::Pulse;
    // Fm, Pluck and Noise land here, but the render loop never calls the oscillator for them.
    default:
        return Wave::Sine;
    }
}

struct UnisonVoice {
    Oscillator osc;
    double carrierPhase = 0.0, modPhase = 0.0;
    double ratio = 1.0;
    double gainLeft = 0.7, gainRight = 0.7;
};

} // namespace

double ToneVoice::Seconds(const Patch &p, const Note &note) {
    if (p.kind == PatchKind::Bubbles) {
        // The last bubble may start at the end of the gate and live 6.9*tau, with tau at most
        // decay*1.4*2, as in RenderBubbles.
        return note.gate + 6.9 * p.decay * 1.4 * 2.0 + 0.01;
    }
    return p.envelope.End(note.gate) + 0.001;
}

void ToneVoice::Render(const Patch &p, const Note &note, StereoBuffer &bus) {
    if (p.kind == PatchKind::Bubbles) {
        RenderBubbles(p, note, bus);
        return;
    }
    double end = p.envelope.End(note.gate);
    // note.start may be fractional; the first frame rendered is the first at or after it.
    auto first = static_cast<std::int64_t>(std::ceil(note.start));
    auto last = static_cast<std::int64_t>(std::floor(note.start + end * kSampleRate));
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(bus.Frames()) - 1);
    if (first > last) {
        return;
    }
    Random rng(note.seed);
    double hz = MidiToHz(note.midi + p.transpose);
    // Only one string is built, so a pluck never has unison voices.
    int count = p.source == ToneSource::Pluck ? 1 : p.unison;
    std::vector<UnisonVoice> voices(count);
    for (int v = 0; v < count; ++v) {
        // Spreads voices from -1 to +1, e.g. three voices get -1, 0 and 1, setting detune (half of
        // p.detune either way) and pan offset.
        double spread = count > 1 ? static_cast<double>(v) / (count - 1) * 2.0 - 1.0 : 0.0;
        voices[v].osc = Oscillator(ToWave(p.source), count > 1 ? rng.Uniform() : 0.0, p.pulseWidth);
        voices[v].ratio = CentsToRatio(p.detune * 0.5 * spread);
        PanGains(p.pan + p.width * spread, voices[v].gainLeft, voices[v].gainRight);
    }
    bool stereo = count > 1 && p.width > 0.0;
    // Unison voices with random phases add in power, so four voices are scaled by 0.5.
    double norm = 1.0 / std::sqrt(static_cast<double>(count));
    Filter lowLeft(FilterMode::Lowpass, p.resonance), lowRight(FilterMode::Lowpass, p.resonance);
    Filter highLeft(FilterMode::Highpass), highRight(FilterMode::Highpass);
    highLeft.SetCutoff(p.highpass);
    highRight.SetCutoff(p.highpass);
    // The lowpass is skipped when it is fully open and has no envelope.
    bool filtered = p.cutoff < 19999.0 || p.filterEnv != 0.0;
    // Cutoff follows pitch relative to middle C; with keyTrack 1, an octave up doubles it.
    double keyScale = std::pow(hz / 261.63, p.keyTrack);
    PluckedString string(hz, p.pluckDecay, p.pluckTone, rng);
    double subPhase = 0.0;
    // tanh(x*g)/g leaves quiet samples almost unchanged and rounds off loud ones; drive 0.5 gives
    // g 3.
    double driveGain = 1.0 + p.drive * 4.0;
    double monoLeft = 0.0, monoRight = 0.0;
    PanGains(p.pan, monoLeft, monoRight);

    auto vibratoNext = [&](double t) {
        if (p.vibratoDepth <= 0.0) {
            return 1.0;
        }
        // Vibrato depth fades in linearly over vibratoDelay seconds.
        double fadeIn = std::min(1.0, t / std::max(p.vibratoDelay, 1e-3));
        return CentsToRatio(p.vibratoDepth * fadeIn * SineOfPhase(p.vibratoRate * t));
    };
    auto indexAt = [&](double t) {
        // The FM index falls from fmIndex+fmSustain toward fmSustain.
        return p.fmIndex * std::exp(-t / std::max(p.fmDecay, 1e-3)) + p.fmSustain;
    };
    double vibratoNow = 1.0, vibratoStep = 0.0, indexNow = 0.0, indexStep = 0.0;
    double levelNow = 0.0, levelStep = 0.0;

    for (std::int64_t n = first; n <= last; ++n) {
        double t = (static_cast<double>(n) - note.start) / kSampleRate;
        if (filtered && ((n - first) & 15) == 0) {
            double c =
                p.cutoff * keyScale * std::pow(2.0, p.filterEnv * std::exp(-t / p.filterDecay));
            lowLeft.SetCutoff(c);
            lowRight.SetCutoff(c);
        }
        // Slow controls (vibrato, FM brightness, the envelope) are computed every 16 samples
        // and drawn as straight lines in between.
        if (((n - first) & 15) == 0) {
            double tEnd = t + 16.0 / kSampleRate;
            vibratoNow = vibratoNext(t);
            // The end value is the next block's start value, so the lines join without steps.
            vibratoStep = (vibratoNext(tEnd) - vibratoNow) / 16.0;
            indexNow = indexAt(t);
            indexStep = (indexAt(tEnd) - indexNow) / 16.0;
            levelNow = p.envelope.Level(t, note.gate) * note.velocity;
            levelStep = (p.envelope.Level(tEnd, note.gate) * note.velocity - levelNow) / 16.0;
        } else {
            vibratoNow += vibratoStep;
            indexNow += indexStep;
            levelNow += levelStep;
        }
        double vibrato = vibratoNow;
        double index = indexNow;
        double left = 0.0, right = 0.0, mono = 0.0;
        for (auto &v : voices) {
            double f = hz * vibrato * v.ratio;
            double s = 0.0;
            switch (p.source) {
            case ToneSource::Fm: {
                double mod = SineOfPhase(v.modPhase);
                // The index is in radians and the phase in cycles, hence the division by 2π.
                s = SineOfPhase(v.carrierPhase + index * mod / (2.0 * kPi));
                v.modPhase += f * p.fmRatio / kSampleRate;
                v.modPhase -= std::floor(v.modPhase);
                v.carrierPhase += f / kSampleRate;
                v.carrierPhase -= std::floor(v.carrierPhase);
                break;
            }
            case ToneSource::Pluck:
                s = string.Next();
                break;
            case ToneSource::Noise:
                s = rng.Bipolar();
                break;
            default:
                s = v.osc.Next(f);
                break;
            }
            // In stereo each voice is panned; otherwise voices are summed and panned once below.
            if (stereo) {
                left += s * v.gainLeft;
                right += s * v.gainRight;
            } else {
                mono += s;
            }
        }
        double extra = 0.0;
        if (p.sub > 0.0) {
            extra += p.sub * SineOfPhase(subPhase);
            // The sub sine runs an octave below the note.
            subPhase += hz * vibrato * 0.5 / kSampleRate;
            subPhase -= std::floor(subPhase);
        }
        if (p.noise > 0.0) {
            extra += p.noise * rng.Bipolar();
        }
        double level = levelNow;
        if (stereo) {
            // Sub and noise are not spread; they sit at the patch pan.
            left = left * norm + extra * monoLeft;
            right = right * norm + extra * monoRight;
            if (filtered) {
                left = lowLeft.Process(left);
                right = lowRight.Process(right);
            }
            if (p.highpass > 0.0) {
                left = highLeft.Process(left);
                right = highRight.Process(right);
            }
            left *= level;
            right *= level;
            // Drive acts after the envelope, so only loud passages clip.
            if (p.drive > 0.0) {
                left = std::tanh(left * driveGain) / driveGain;
                right = std::tanh(right * driveGain) / driveGain;
            }
        } else {
            mono = mono * norm + extra;
            if (filtered) {
                mono = lowLeft.Process(mono);
            }
            if (p.highpass > 0.0) {
                mono = highLeft.Process(mono);
            }
            mono *= level;
            if (p.drive > 0.0) {
                mono = std::tanh(mono * driveGain) / driveGain;
            }
            left = mono * monoLeft;
            right = mono * monoRight;
        }
        // Adds rather than writes, so overlapping notes mix on the bus.
        bus.left[n] += static_cast<float>(left);
        bus.right[n] += static_cast<float>(right);
    }
}

void ToneVoice::RenderBubbles(const Patch &p, const Note &note, StereoBuffer &bus) {
    Random rng(note.seed);
    double hz = MidiToHz(note.midi + p.transpose);
    // Bubbles scale with gate length, e.g. density 20 and a 0.5 s gate give 10.
    int count = static_cast<int>(std::lround(p.density * note.gate));
    // Each bubble glides up by this fraction as it decays, from 10 % at tone 0 to 90 % at tone 1.
    double rise = 0.1 + 0.8 * p.tone;
    for (int i = 0; i < count; ++i) {
        double at = rng.Uniform() * note.gate;
        // Pitch is scattered up to spread semitones either way.
        double f = hz * std::pow(2.0, rng.Bipolar() * p.spread / 12.0);
        // Loudness follows the envelope at the bubble's own start time.
        double amplitude = note.velocity * rng.Range(0.25, 1.0) * p.envelope.Level(at, note.gate);
        // Small bubbles ring higher and die sooner.
        double tau = p.decay * rng.Range(0.6, 1.4) * std::sqrt(std::clamp(hz / f, 0.25, 4.0));
        double life = 6.9 * tau;
        double left = 0.0, right = 0.0;
        PanGains(p.pan + p.width * rng.Bipolar(), left, right);
        double start = note.start + at * kSampleRate;
        auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(start)));
        auto last = std::min<std::int64_t>(static_cast<std::int64_t>(bus.Frames()) - 1,
                                           static_cast<std::int64_t>(start + life * kSampleRate));
        double phase = 0.0;
        for (std::int64_t n = first; n <= last; ++n) {
            double t = (static_cast<double>(n) - start) / kSampleRate;
            double freq = f * (1.0 + rise * (1.0 - std::exp(-t / tau)));
            // A 0.8 ms ramp softens the onset.
            double env = std::exp(-t / tau) * std::min(1.0, t / 0.0008);
            // The last tenth of each bubble's life fades to zero, so cutting off at `last` is
            // silent.
            double taper = std::min(1.0, (life - t) / (0.1 * life));
            double s = SineOfPhase(phase) * env * taper * amplitude;
            phase += freq / kSampleRate;
            phase -= std::floor(phase);
            bus.left[n] += static_cast<float>(s * left);
            bus.right[n] += static_cast<float>(s * right);
        }
    }
}

} // namespace mirelock::synth
