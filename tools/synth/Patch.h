#pragma once

// One instrument of a score: how its notes are made (oscillators, FM, plucked string, drum
// model, bubble cloud), shaped (envelope, filter) and placed in the mix (level, pan, sends).

#include "Envelope.h"
#include "Params.h"

#include <string>

namespace mirelock::synth {

enum class PatchKind { Tone, Kick, Snare, Hat, OpenHat, Clap, Rim, Shaker, Tom, Cymbal, Bubbles };
enum class ToneSource { Sine, Triangle, Saw, Square, Pulse, Fm, Pluck, Noise };
enum class ArpMode { None, Up, Down, UpDown };

struct Patch {
    std::string name;
    PatchKind kind = PatchKind::Tone;

    // Tone instruments.
    ToneSource source = ToneSource::Saw;
    int unison = 1;         // voices per note
    double detune = 0.0;    // cents between the outermost unison voices
    double transpose = 0.0; // semitones
    Envelope envelope;
    double cutoff = 20000.0; // Hz, low-pass
    double resonance = 0.0;
    double filterEnv = 0.0; // octaves added to the cutoff at the start of a note
    double filterDecay = 0.3;
    double keyTrack = 0.0; // 1: the cutoff follows the pitch
    double highpass = 0.0; // Hz, 0 for none
    double fmRatio = 1.0, fmIndex = 0.0, fmDecay = 0.5, fmSustain = 0.0;
    double pulseWidth = 0.3;
    double vibratoRate = 5.0, vibratoDepth = 0.0, vibratoDelay = 0.3; // depth in cents
    double sub = 0.0;                                                 // a sine an octave below
    double noise = 0.0;      // breath mixed into the source
    double drive = 0.0;      // soft saturation of each note
    double pluckDecay = 1.5; // seconds for a plucked string to fall by 60 dB
    double pluckTone = 0.5;  // 0 dull .. 1 bright excitation

    // Drums: the pitch in Hz, decay in seconds, tone 0..1.
    double pitch = 0.0, decay = 0.0, tone = 0.5;

    // Bubble clouds: bubbles per second, pitch spread in semitones.
    double density = 8.0, spread = 12.0;

    // Performance.
    double legato = 1.0; // sounding part of each written note
    ArpMode arp = ArpMode::None;
    double arpStep = 0.25; // beats
    int arpOctaves = 1;
    int chordOctave = 3; // where a chord symbol's root is voiced

    // Mix.
    double gain = 0.0;   // dB
    double pan = 0.0;    // -1..1
    double width = 0.0;  // spread of the unison voices, 0..1
    double reverb = 0.0; // send level, linear
    double echo = 0.0;   // send level, linear

    static Patch FromParams(const std::string &name, const Params &params);
    bool IsDrum() const { return kind != PatchKind::Tone && kind != PatchKind::Bubbles; }
};

} // namespace mirelock::synth
