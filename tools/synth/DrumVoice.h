#pragma once

// Synthesised percussion: kick, snare, hats, clap, rim, shaker, toms and cymbal, each made of
// swept sines, metallic square clusters and filtered noise.

#include "Audio.h"
#include "Note.h"
#include "Patch.h"

namespace mirelock::synth {

class DrumVoice {
public:
    static void Render(const Patch &patch, const Note &note, StereoBuffer &bus);
    // How long a hit sounds, in seconds.
    static double Seconds(const Patch &patch);

private:
    // The oscillators, filters and noise of one hit.
    struct State;
};

} // namespace mirelock::synth
