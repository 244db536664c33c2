#pragma once

// Where each beat of a piece falls, in samples. A piece either runs at one tempo from bar 1 at
// the start of the file, or is pinned by anchors: bars that must begin exactly where the game
// returns to when it loops (whole milliseconds, turned into samples as the audio layer does).
// Between two anchors the pace is constant; outside them the nearest pace carries on, so bar 1
// may begin slightly before the file does.

#include <cstdint>
#include <utility>
#include <vector>

namespace mirelock::synth {

class TempoMap {
public:
    // anchors: (bar number from 1, milliseconds).
    TempoMap(int beatsPerBar, double bpm, const std::vector<std::pair<int, std::int64_t>> &anchors);

    // Sample position of a beat counted from the start of bar 1.
    double SampleAt(double beat) const;
    double BarStart(int bar) const {
        return SampleAt(static_cast<double>((bar - 1) * beatsPerBar));
    }
    // Samples per beat around a beat.
    double BeatLength(double beat) const;

private:
    int beatsPerBar;
    std::vector<std::pair<double, double>> points; // (beat, sample), ascending
};

} // namespace mirelock::synth
