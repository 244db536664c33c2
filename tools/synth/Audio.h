#pragma once

// Shared audio types and small conversions of the sound generator: one sample rate for every
// file the game loads, float buffers, decibels, note numbers and equal-power panning.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirelock::synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct StereoBuffer {
    explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t Frames() const { return left.size(); }
    void Resize(std::size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
    std::vector<float> left;
    std::vector<float> right;
};

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return 20.0 * std::log10(gain > 1e-12 ? gain : 1e-12);
}
inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double CentsToRatio(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Equal-power pan law: pan -1 is hard left, 0 the centre, +1 hard right.
inline void PanGains(double pan, double &left, double &right) {
    double p = pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
    double angle = (p + 1.0) * kPi / 4.0;
    left = std::cos(angle);
    right = std::sin(angle);
}

// The game's loop points are whole milliseconds; the audio layer turns them into whole samples.
inline std::int64_t MillisecondsToSample(std::int64_t ms) {
    return ms * kSampleRate / 1000;
}

} // namespace mirelock::synth
