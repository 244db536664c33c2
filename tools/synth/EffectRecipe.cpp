/*
 * Turns a text recipe into a mono sound effect. Load reads one directive per line, keeping global
 * settings and a list of tone, noise or grains layers with their parameters, and rejects unknown
 * words. Render mixes every layer into a double buffer through RenderLayer, removes DC and sets
 * the gain from measured loudness, capped by the peak. It then soft-clips, fades both ends and
 * reports what it produced.
 */
#include "EffectRecipe.h"

#include "Audio.h"
#include "Envelope.h"
#include "Filter.h"
#include "Loudness.h"
#include "Mastering.h"
#include "NoteName.h"
#include "Oscillator.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace mirelock::synth {

namespace {

Envelope ReadEnvelope(const Params &p) {
    Envelope e;
    e.attack = p.Number("attack", 0.002);
    e.decay = p.Number("decay", 0.1);
    e.sustain = p.Number("sustain", 1.0);
    e.release = p.Number("release", 0.05);
    return e;
}

// Exponential sweep from a to b over span seconds, then held.
double Sweep(double a, double b, double t, double span) {
    // Non-positive ends or span skip the sweep and return b; Sweep(200, 3200, 0.25, 0.5) gives 200
    // × 16^0.5 = 800.
    if (span <= 0.0 || a <= 0.0 || b <= 0.0) {
        return b;
    }
    double x = std::clamp(t / span, 0.0, 1.0);
    return a * std::pow(b / a, x);
}

FilterMode ReadFilterMode(const Params &p, const std::string &fallback) {
    static const std::map<std::string, FilterMode> modes = {{"lowpass", FilterMode::Lowpass},
                                                            {"highpass", FilterMode::Highpass},
                                                            {"bandpass", FilterMode::Bandpass}};
    auto it = modes.find(p.Text("filter", fallback));
    if (it == modes.end()) {
        throw std::runtime_error(p.Where() + ": unknown filter");
    }
    return it->second;
}

// Slowly wandering gain (scraping, stick-slip): random targets at a rate, smoothed.
class Wobble {
public:
    Wobble(double rate, double depth, Random &rng) : rate(rate), depth(depth), rng(rng) {}
    double Next() {
        if (depth <= 0.0 || rate <= 0.0) {
            return 1.0;
        }
        // countdown starts at 0, so the first call already picks a target; at rate 10 the next
        // pick comes after 2205 to 6615 samples.
        if (--countdown <= 0) {
            countdown = static_cast<int>(kSampleRate / rate * rng.Range(0.5, 1.5));
            target = 1.0 - depth * rng.Uniform();
        }
        // Moves 0.4 % of the gap each sample, so the gain glides toward targets between 1 − depth
        // and 1 instead of jumping.
        value += (target - value) * 0.004;
        return value;
    }

private:
    double rate, depth;
    Random &rng;
    int countdown = 0;
    double target = 1.0, value = 1.0;
};

} // namespace

// Each setting reads its number from the second token with std::stod, which throws on text that is
// not a number; a repeated setting overwrites the earlier one, and a recipe with no layer at all
// is rejected.
EffectRecipe EffectRecipe::Load(const std::string &path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open recipe " + path);
    }
    EffectRecipe recipe;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string where = path + ":" + std::to_string(number);
        auto tokens = Tokenize(line);
        if (tokens.empty()) {
            continue;
        }
        auto value = [&] {
            if (tokens.size() < 2) {
                throw std::runtime_error(where + ": '" + tokens[0] + "' needs a value");
            }
            return std::stod(tokens[1]);
        };
        if (tokens[0] == "length") {
            recipe.length = value();
        } else if (tokens[0] == "loudness") {
            recipe.loudness = value();
        } else if (tokens[0] == "peak") {
            recipe.peak = value();
        } else if (tokens[0] == "drive") {
            recipe.drive = value();
        } else if (tokens[0] == "fade") {
            recipe.fadeOut = value();
        } else if (tokens[0] == "seed") {
            recipe.seed = static_cast<std::uint64_t>(value());
        } else if (tokens[0] == "layer") {
            if (tokens.size() < 2) {
                throw std::runtime_error(where + ": 'layer' needs a kind");
            }
            const std::string &kind = tokens[1];
            if (kind != "tone" && kind != "noise" && kind != "grains") {
                throw std::runtime_error(where + ": unknown layer '" + kind + "'");
            }
            // Everything after the kind stays in Params together with the line's location, used
            // later in error messages.
            recipe.layers.push_back({kind, Params(tokens, 2, where)});
        } else {
            throw std::runtime_error(where + ": unknown directive '" + tokens[0] + "'");
        }
    }
    if (recipe.layers.empty()) {
        throw std::runtime_error(path + ": no layers");
    }
    return recipe;
}

void EffectRecipe::RenderLayer(const Layer &layer, std::size_t index,
                               std::vector<double> &out) const {
    const Params &p = layer.params;
    // Each layer has its own random stream, seeded from the recipe seed and its index, so draws in
    // one layer do not shift those of another.
    Random rng(Random::Mix(seed, index));
    double at = p.Number("at", 0.0);
    double gain = DbToGain(p.Number("gain", 0.0));
    double highpass = p.Number("hp", 0.0);
    auto frames = static_cast<std::int64_t>(out.size());

    if (layer.kind == "grains") {
        int count = static_cast<int>(p.Number("count", 20));
        auto [from, to] = p.Range("window", 0.0, 0.5);
        auto [lowHz, highHz] = p.Range("freq", 1000.0, 4000.0);
        auto [shortDecay, longDecay] = p.Range("decay", 0.02, 0.1);
        auto [quiet, loud] = p.Range("level", -12.0, 0.0);
        double chirp = p.Number("chirp", 0.0);
        double crowd = p.Number("crowd", 1.0); // >1 gathers the grains near the window's start
        double fall = p.Number("fall", 0.0);   // dB per second lost by later grains
        double ratio2 = p.Number("ratio2", 0.0), level2 = DbToGain(p.Number("level2", -6.0));
        std::string wave = p.Text("wave", "sine");
        if (wave != "sine" && wave != "click") {
            throw std::runtime_error(p.Where() + ": grains wave is sine or click");
        }
        p.CheckAllUsed();
        for (int g = 0; g < count; ++g) {
            // crowd 1 spreads grains evenly over the window; crowd 2 squares the draw, so half the
            // grains land in the first quarter.
            double when = from + (to - from) * std::pow(rng.Uniform(), crowd);
            // Frequency and decay are drawn on a log scale, so 1000–4000 Hz puts the median near
            // 2000 Hz.
            double hz = lowHz * std::pow(highHz / lowHz, rng.Uniform());
            double tau = shortDecay * std::pow(longDecay / shortDecay, rng.Uniform());
            double amp = gain * DbToGain(rng.Range(quiet, loud) - fall * (when - from));
            // After 6.9 time constants the decay is down to about 0.001, so a grain stops there:
            // tau 0.02 gives 0.138 s.
            double life = 6.9 * tau;
            double start = (at + when) * kSampleRate;
            Filter band(FilterMode::Bandpass, 0.5);
            band.SetCutoff(hz);
            Filter high(FilterMode::Highpass, 0.0);
            high.SetCutoff(std::max(highpass, 20.0));
            double phase = 0.0, phase2 = rng.Uniform();
            auto first = static_cast<std::int64_t>(std::ceil(start));
            auto last = std::min(frames - 1, static_cast<std::int64_t>(start + life * kSampleRate));
            for (std::int64_t n = std::max<std::int64_t>(first, 0); n <= last; ++n) {
                double t = (static_cast<double>(n) - start) / kSampleRate;
                // A 0.5 ms attack ramp and a linear fade over the last tenth of the grain's life
                // bring it in and out at zero.
                double env = std::exp(-t / tau) * std::min(1.0, t / 0.0005) *
                             std::min(1.0, (life - t) / (0.1 * life));
                double s;
                if (wave == "sine") {
                    double f = hz * (1.0 + chirp * (1.0 - std::exp(-t / tau)));
                    s = std::sin(2.0 * kPi * phase);
                    phase += f / kSampleRate;
                    // The upper partial is left out where it would fold back below Nyquist.
                    if (ratio2 > 0.0 && f * ratio2 < 0.45 * kSampleRate) {
                        s += level2 * std::sin(2.0 * kPi * phase2);
                        phase2 += f * ratio2 / kSampleRate;
                    }
                } else {
                    // Click grains are noise band-passed at the grain's frequency, not a tone.
                    s = band.Process(rng.Bipolar()) * 2.0;
                }
                if (highpass > 0.0) {
                    s = high.Process(s);
                }
                out[n] += s * env * amp;
            }
        }
        return;
    }

    // Tone and noise layers share the envelope, optional swept filter, high-pass, tremolo and
    // wobble; only the source differs.
    Envelope envelope = ReadEnvelope(p);
    double dur = p.Number("dur", 0.2);
    double end = envelope.End(dur);
    Filter filter(ReadFilterMode(p, "lowpass"), p.Number("reso", 0.0));
    // The default 0–0 range leaves the swept filter off, since it runs only when the start cutoff
    // is above zero.
    auto [cutFrom, cutTo] = p.Range("cutoff", 0.0, 0.0);
    double cutSpan = p.Number("cut_time", end);
    Filter high(FilterMode::Highpass, 0.0);
    high.SetCutoff(std::max(highpass, 10.0));
    double amRate = p.Number("am_rate", 0.0), amDepth = p.Number("am_depth", 0.0);
    // Wobble draws from the same stream as the noise, and a single Wobble runs on through every
    // note of the tune.
    Wobble wobble(p.Number("wobble", 0.0), p.Number("wobble_depth", 0.0), rng);

    // A tone may play a little tune: notes=e6,g#6 with step= seconds between them.
    std::vector<double> pitches;
    double step = p.Number("step", 0.1);
    Wave wave = Wave::Sine;
    bool fm = false;
    std::string color;
    double fmRatio = 1.0, fmIndex = 0.0, fmDecay = 0.2, vibRate = 0.0, vibDepth = 0.0;
    double freqFrom = 440.0, freqTo = 440.0, glide = 0.0;
    if (layer.kind == "tone") {
        std::string notes = p.Text("notes", "");
        std::stringstream list(notes);
        std::string item;
        while (std::getline(list, item, ',')) {
            pitches.push_back(MidiToHz(ParseNoteName(item, p.Where())));
        }
        auto range = p.Range("freq", 440.0, 440.0);
        freqFrom = range.first, freqTo = range.second;
        glide = p.Number("glide", end);
        static const std::map<std::string, Wave> waves = {
            {"sine", Wave::Sine},     {"tri", Wave::Triangle}, {"saw", Wave::Saw},
            {"square", Wave::Square}, {"pulse", Wave::Pulse},  {"fm", Wave::Sine}};
        std::string name = p.Text("wave", "sine");
        auto it = waves.find(name);
        if (it == waves.end()) {
            throw std::runtime_error(p.Where() + ": unknown wave '" + name + "'");
        }
        wave = it->second;
        fm = name == "fm";
        fmRatio = p.Number("fm_ratio", 1.0);
        fmIndex = p.Number("fm_index", 0.0);
        fmDecay = p.Number("fm_decay", 0.2);
        vibRate = p.Number("vib_rate", 0.0);
        vibDepth = p.Number("vib_depth", 0.0);
    } else {
        color = p.Text("color", "white");
        if (color != "white" && color != "pink" && color != "brown") {
            throw std::runtime_error(p.Where() + ": unknown color '" + color + "'");
        }
    }
    p.CheckAllUsed();
    // With no notes, one pass runs with pitch 0, which the loop takes as the freq sweep.
    if (pitches.empty()) {
        pitches.push_back(0.0); // a single sound with the freq sweep
    }

    for (std::size_t k = 0; k < pitches.size(); ++k) {
        // Note k starts step × k after at: notes=e6,g#6 with step 0.1 puts the second note 4410
        // samples in.
        double start = (at + step * static_cast<double>(k)) * kSampleRate;
        Oscillator osc(wave, 0.0, 0.3);
        double carrier = 0.0, modulator = 0.0;
        double pink[3] = {0.0, 0.0, 0.0}, brown = 0.0;
        auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(start)));
        auto last = std::min(frames - 1, static_cast<std::int64_t>(start + end * kSampleRate));
        for (std::int64_t n = first; n <= last; ++n) {
            double t = (static_cast<double>(n) - start) / kSampleRate;
            // The cutoff is recomputed once every 8 samples, counted from the note's first sample,
            // which saves the pow in Sweep on the others.
            if (cutFrom > 0.0 && ((n - first) & 7) == 0) {
                filter.SetCutoff(Sweep(cutFrom, cutTo, t, cutSpan));
            }
            double s;
            if (layer.kind == "tone") {
                double hz = pitches[k] > 0.0 ? pitches[k] : Sweep(freqFrom, freqTo, t, glide);
                if (vibDepth > 0.0) {
                    // vib_depth is the peak swing in cents: 50 bends the pitch up and down by a
                    // quarter tone.
                    hz *= CentsToRatio(vibDepth * std::sin(2.0 * kPi * vibRate * t));
                }
                if (fm) {
                    // The FM index fades with time constant fm_decay, so the tone starts bright
                    // and settles toward a plain sine.
                    double index = fmIndex * std::exp(-t / fmDecay);
                    s = std::sin(2.0 * kPi * carrier + index * std::sin(2.0 * kPi * modulator));
                    carrier += hz / kSampleRate;
                    modulator += hz * fmRatio / kSampleRate;
                    // Phases are kept in [0, 1) so they never grow large enough to lose precision
                    // over a long sound.
                    carrier -= std::floor(carrier);
                    modulator -= std::floor(modulator);
                } else {
                    s = osc.Next(hz);
                }
            } else {
                double white = rng.Bipolar();
                if (color == "white") {
                    s = white;
                } else if (color == "pink") {
                    // Three one-pole bands approximate a -3 dB/octave slope.
                    pink[0] = 0.99765 * pink[0] + white * 0.0990460;
                    pink[1] = 0.96300 * pink[1] + white * 0.2965164;
                    pink[2] = 0.57000 * pink[2] + white * 1.0526913;
                    s = (pink[0] + pink[1] + pink[2] + white * 0.1848) * 0.25;
                } else {
                    // Brown noise is leaky-integrated white noise; the 0.995 leak keeps it from
                    // drifting without bound.
                    brown = 0.995 * brown + white * 0.1;
                    s = brown * 1.5;
                }
            }
            if (cutFrom > 0.0) {
                s = filter.Process(s);
            }
            if (highpass > 0.0) {
                s = high.Process(s);
            }
            // Tremolo runs from 1 at t = 0 down to 1 − am_depth at each dip: depth 0.5 halves the
            // level twice a second at am_rate 2.
            double am =
                amRate > 0.0 ? 1.0 - amDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * amRate * t)) : 1.0;
            out[n] += s * envelope.Level(t, dur) * gain * am * wobble.Next();
        }
    }
}

std::vector<float> EffectRecipe::Render(EffectReport &report) const {
    // Length is truncated to whole samples: 0.5 s gives 22050. The layers add into doubles, so
    // overlapping layers sum at full precision before the single conversion to float.
    auto frames = static_cast<std::size_t>(length * kSampleRate);
    std::vector<double> mix(frames, 0.0);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        RenderLayer(layers[i], i, mix);
    }
    // Remove any offset the layers left, then level: loud enough to read over the music, never
    // above the peak ceiling.
    Filter dc(FilterMode::Highpass, 0.0);
    dc.SetCutoff(20.0);
    std::vector<float> out(frames);
    double peakValue = 0.0;
    for (std::size_t n = 0; n < frames; ++n) {
        // The peak is taken after the 20 Hz high-pass, since removing the offset changes it.
        out[n] = static_cast<float>(dc.Process(mix[n]));
        peakValue = std::max(peakValue, std::fabs(static_cast<double>(out[n])));
    }
    // A sharp transient may drive a few dB into the soft saturation: it stays under the
    // ceiling and lets a blast sound as big as it should.
    double gain = DbToGain(loudness - Loudness::MaxMomentary({&out}));
    // Loudness sets the gain, but the peak may land at most drive dB above the ceiling. Target −14
    // over a measured −20 asks +6 dB (about 2.0), while peak −1, drive 3 and a peak of 0.8 cap it
    // at 1.259 / 0.8 ≈ 1.57.
    gain = std::min(gain, DbToGain(peak + drive) / std::max(peakValue, 1e-9));
    double ceiling = DbToGain(peak);
    // A 1 ms raised-cosine fade-in, 44 samples, starts the sound at exactly zero.
    auto fadeIn = static_cast<std::size_t>(0.001 * kSampleRate);
    auto fadeEnd = static_cast<std::size_t>(fadeOut * kSampleRate);
    for (std::size_t n = 0; n < frames; ++n) {
        double shape = 1.0;
        if (n < fadeIn) {
            shape = 0.5 - 0.5 * std::cos(kPi * n / fadeIn);
        }
        // fromEnd counts the samples left, so the last sample gets shape 0; a fade of 0 never
        // enters the branch and so never divides by zero.
        std::size_t fromEnd = frames - 1 - n;
        if (fromEnd < fadeEnd) {
            shape *= 0.5 - 0.5 * std::cos(kPi * fromEnd / fadeEnd);
        }
        out[n] = static_cast<float>(Mastering::SoftClip(out[n] * gain, ceiling) * shape);
    }
    // The report measures the finished samples, after the gain, clipping and fades.
    report.momentary = Loudness::MaxMomentary({&out});
    float top = 0.0f;
    for (float s : out) {
        top = std::max(top, std::fabs(s));
    }
    report.peakDb = GainToDb(top);
    report.seconds = static_cast<double>(frames) / kSampleRate;
    return out;
}

} // namespace mirelock::synth
