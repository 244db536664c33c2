#pragma once

// Plays a score into a finished stereo track: every instrument on its own bus, echo and
// reverb sends, a clean-up high-pass, then the seam: the piece is rendered a few seconds past
// its end, and what rings on there (reverb, echoes, releasing notes) is laid over the start,
// exactly as it would sound when the game jumps back. Loop points inside a piece are written so
// that the bar before each of them is the same as the last bar (see the scores), which makes
// the jump from the end land in the same sound.

#include "Audio.h"
#include "Score.h"

#include <cstdint>
#include <utility>

namespace mirelock::synth {

struct SongReport {
    double loudness = 0.0; // LUFS
    double peakDb = 0.0;
    std::int64_t frames = 0;
};

class SongRenderer {
public:
    explicit SongRenderer(const Score &score) : score(score) {}

    StereoBuffer Render(SongReport &report) const;

private:
    // Renders one instrument's notes into bus; returns the range of frames it touched.
    std::pair<std::size_t, std::size_t> RenderInstrument(int index, StereoBuffer &bus) const;

    const Score &score;
};

} // namespace mirelock::synth
