/*
 * Keeps a sorted list of (beat, sample) points and turns a beat into a sample by straight-line
 * interpolation between neighbouring points, extending the first and last segments outward. The
 * constructor always leaves at least two points rising in both values, which SampleAt needs.
 */
#include "TempoMap.h"

#include "Audio.h"

#include <algorithm>
#include <stdexcept>

namespace mirelock::synth {

TempoMap::TempoMap(int beatsPerBar, double bpm,
                   const std::vector<std::pair<int, std::int64_t>> &anchors)
    : beatsPerBar(beatsPerBar) {
    double perBeat = kSampleRate * 60.0 / bpm;
    for (const auto &[bar, ms] : anchors) {
        // With four beats per bar, bar 3 begins at beat 8.
        points.emplace_back(static_cast<double>((bar - 1) * beatsPerBar),
                            static_cast<double>(MillisecondsToSample(ms)));
    }
    std::sort(points.begin(), points.end());
    if (points.empty()) {
        points.emplace_back(0.0, 0.0);
    }
    if (points.size() == 1) {
        // A single point gives no pace, so a second point one beat later at bpm sets it.
        points.emplace_back(points[0].first + 1.0, points[0].second + perBeat);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].first <= points[i - 1].first || points[i].second <= points[i - 1].second) {
            throw std::runtime_error("anchors must move forward in both bars and time");
        }
    }
}

double TempoMap::SampleAt(double beat) const {
    std::size_t i = 1;
    // Stops at the last segment, so later beats keep its pace.
    while (i + 1 < points.size() && beat > points[i].first) {
        ++i;
    }
    const auto &[b0, s0] = points[i - 1];
    const auto &[b1, s1] = points[i];
    return s0 + (beat - b0) * (s1 - s0) / (b1 - b0);
}

double TempoMap::BeatLength(double beat) const {
    return SampleAt(beat + 1.0) - SampleAt(beat);
}

} // namespace mirelock::synth
