#pragma once

// Renders the notes of tone instruments (oscillators, FM, plucked strings, noise) and of
// bubble clouds into an instrument's stereo bus.

#include "Audio.h"
#include "Note.h"
#include "Patch.h"

namespace mirelock::synth {

class ToneVoice {
public:
    static void Render(const Patch &patch, const Note &note, StereoBuffer &bus);
    // How long a note sounds, in seconds from its start.
    static double Seconds(const Patch &patch, const Note &note);

private:
    static void RenderBubbles(const Patch &patch, const Note &note, StereoBuffer &bus);
};

} // namespace mirelock::synth
