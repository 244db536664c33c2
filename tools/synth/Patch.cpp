/*
 * Builds a Patch from one line's Params: each setting is read with its default, enumerations are
 * looked up by name through Pick, drum kinds take pitch, decay and tone defaults from a table, and
 * CheckAllUsed then rejects any key left unread. Several keys differ from the field they fill:
 * voices, reso, fenv, wave, breath, pw.
 */
#include "Patch.h"

#include <map>
#include <stdexcept>

namespace mirelock::synth {

namespace {
template <typename T>
T Pick(const Params &params, const std::string &key, const std::string &fallback,
       const std::map<std::string, T> &choices) {
    // Text marks the key used, so a key read here is never reported unknown; a value not among the
    // choices throws, naming the key and the text.
    std::string text = params.Text(key, fallback);
    auto it = choices.find(text);
    if (it == choices.end()) {
        throw std::runtime_error(params.Where() + ": unknown " + key + " '" + text + "'");
    }
    return it->second;
}

// Drum defaults: pitch, decay, tone.
struct DrumDefaults {
    double pitch, decay, tone;
};
} // namespace

Patch Patch::FromParams(const std::string &name, const Params &p) {
    Patch patch;
    patch.name = name;
    patch.kind = Pick<PatchKind>(p, "kind", "tone",
                                 {{"tone", PatchKind::Tone},
                                  {"kick", PatchKind::Kick},
                                  {"snare", PatchKind::Snare},
                                  {"hat", PatchKind::Hat},
                                  {"openhat", PatchKind::OpenHat},
                                  {"clap", PatchKind::Clap},
                                  {"rim", PatchKind::Rim},
                                  {"shaker", PatchKind::Shaker},
                                  {"tom", PatchKind::Tom},
                                  {"cymbal", PatchKind::Cymbal},
                                  {"bubbles", PatchKind::Bubbles}});
    // Kinds missing from this table, Tone and Bubbles, keep pitch 0, decay 0 and tone 0.5 as
    // defaults.
    static const std::map<PatchKind, DrumDefaults> drums = {
        {PatchKind::Kick, {52.0, 0.45, 0.5}},     {PatchKind::Snare, {190.0, 0.18, 0.5}},
        {PatchKind::Hat, {8000.0, 0.05, 0.5}},    {PatchKind::OpenHat, {8000.0, 0.35, 0.5}},
        {PatchKind::Clap, {1200.0, 0.2, 0.5}},    {PatchKind::Rim, {1700.0, 0.05, 0.5}},
        {PatchKind::Shaker, {6500.0, 0.07, 0.5}}, {PatchKind::Tom, {110.0, 0.35, 0.5}},
        {PatchKind::Cymbal, {7000.0, 1.6, 0.5}}};
    DrumDefaults d{0.0, 0.0, 0.5};
    if (auto it = drums.find(patch.kind); it != drums.end()) {
        d = it->second;
    }
    // pitch and tone are read for every kind, so a tone patch may carry them without an error.
    patch.pitch = p.Number("pitch", d.pitch);
    patch.tone = p.Number("tone", d.tone);
    // "decay" is the ring of a drum or a bubble, and the settling time of a tone's envelope.
    if (patch.IsDrum()) {
        // decay fills a different field per kind: a snare with no decay gets 0.18 s, bubbles 0.035
        // s, a tone's envelope 0.2 s.
        patch.decay = p.Number("decay", d.decay);
    } else if (patch.kind == PatchKind::Bubbles) {
        patch.decay = p.Number("decay", 0.035);
    } else {
        patch.envelope.decay = p.Number("decay", 0.2);
    }

    // A patch with no wave key plays a saw.
    patch.source = Pick<ToneSource>(p, "wave", "saw",
                                    {{"sine", ToneSource::Sine},
                                     {"tri", ToneSource::Triangle},
                                     {"saw", ToneSource::Saw},
                                     {"square", ToneSource::Square},
                                     {"pulse", ToneSource::Pulse},
                                     {"fm", ToneSource::Fm},
                                     {"pluck", ToneSource::Pluck},
                                     {"noise", ToneSource::Noise}});
    // The cast truncates: voices=2.7 gives 2 unison voices.
    patch.unison = static_cast<int>(p.Number("voices", 1));
    patch.detune = p.Number("detune", 0.0);
    patch.transpose = p.Number("transpose", 0.0);
    patch.envelope.attack = p.Number("attack", 0.005);
    patch.envelope.sustain = p.Number("sustain", 1.0);
    patch.envelope.release = p.Number("release", 0.08);
    patch.cutoff = p.Number("cutoff", 20000.0);
    patch.resonance = p.Number("reso", 0.0);
    patch.filterEnv = p.Number("fenv", 0.0);
    patch.filterDecay = p.Number("fdecay", 0.3);
    patch.keyTrack = p.Number("keytrack", 0.0);
    patch.highpass = p.Number("highpass", 0.0);
    patch.fmRatio = p.Number("fm_ratio", 1.0);
    patch.fmIndex = p.Number("fm_index", 0.0);
    patch.fmDecay = p.Number("fm_decay", 0.5);
    patch.fmSustain = p.Number("fm_sustain", 0.0);
    patch.pulseWidth = p.Number("pw", 0.3);
    patch.vibratoRate = p.Number("vib_rate", 5.0);
    patch.vibratoDepth = p.Number("vib_depth", 0.0);
    patch.vibratoDelay = p.Number("vib_delay", 0.3);
    patch.sub = p.Number("sub", 0.0);
    patch.noise = p.Number("breath", 0.0);
    patch.drive = p.Number("drive", 0.0);
    patch.pluckDecay = p.Number("pluck_decay", 1.5);
    patch.pluckTone = p.Number("pluck_tone", 0.5);
    patch.density = p.Number("density", 8.0);
    patch.spread = p.Number("spread", 12.0);
    patch.legato = p.Number("legato", 1.0);
    patch.arp = Pick<ArpMode>(p, "arp", "none",
                              {{"none", ArpMode::None},
                               {"up", ArpMode::Up},
                               {"down", ArpMode::Down},
                               {"updown", ArpMode::UpDown}});
    patch.arpStep = p.Number("arp_step", 0.25);
    // Octave counts truncate the same way; arp_step stays fractional, in beats.
    patch.arpOctaves = static_cast<int>(p.Number("arp_octaves", 1));
    patch.chordOctave = static_cast<int>(p.Number("chord_octave", 3));
    patch.gain = p.Number("gain", 0.0);
    patch.pan = p.Number("pan", 0.0);
    patch.width = p.Number("width", 0.0);
    patch.reverb = p.Number("reverb", 0.0);
    patch.echo = p.Number("echo", 0.0);
    // Every key must be read before this line: a field whose key is read after it, or not at all,
    // makes any recipe that sets that key fail as unknown.
    p.CheckAllUsed();
    // The voice range is checked after the unknown-key check, so a misspelt key is reported before
    // a bad voices value.
    if (patch.unison < 1 || patch.unison > 8) {
        throw std::runtime_error(p.Where() + ": voices must be 1..8");
    }
    return patch;
}

} // namespace mirelock::synth
