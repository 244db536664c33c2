#pragma once

// A sound effect as written in a recipe file: its length and level, and layers that sound
// together: swept tones, coloured noise through a moving filter, and clouds of short grains
// (glass shards, crackles, bubbles). The format is described at the top of each recipe under
// assets/sound/effects/.

#include "Params.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mirelock::synth {

struct EffectReport {
    double momentary = 0.0; // loudest 400 ms, LUFS
    double peakDb = 0.0;
    double seconds = 0.0;
};

class EffectRecipe {
public:
    // Throws std::runtime_error naming the file and line of the first mistake.
    static EffectRecipe Load(const std::string &path);

    // The finished mono effect: levelled, faded in over a millisecond and out over the last few.
    std::vector<float> Render(EffectReport &report) const;

private:
    struct Layer {
        std::string kind; // tone, noise, grains
        Params params;
    };
    void RenderLayer(const Layer &layer, std::size_t index, std::vector<double> &out) const;

    double length = 1.0;     // seconds
    double loudness = -14.0; // loudest 400 ms, LUFS
    double peak = -1.0;      // dBFS, never exceeded
    double drive = 0.0;      // dB the loudest peaks may push into the soft saturation
    double fadeOut = 0.01;   // seconds
    std::uint64_t seed = 1;
    std::vector<Layer> layers;
};

} // namespace mirelock::synth
