#pragma once

// The last stage of every file: a gain that brings it to its loudness, and a soft saturation
// that rounds off the rare peak below the ceiling. Both are memoryless, so a looped track keeps
// its seam exactly as rendered.

#include "Audio.h"

#include <vector>

namespace mirelock::synth {

class Mastering {
public:
    // Identity below 60 % of the ceiling, then a smooth bend that never reaches it.
    static double SoftClip(double x, double ceiling);

    // Finds the gain that brings the soft-clipped track to the target loudness and applies it.
    // Returns the loudness reached.
    static double Finish(StereoBuffer &buffer, double targetLufs, double ceilingDb);

    static double PeakDb(const std::vector<float> &samples);
};

} // namespace mirelock::synth
