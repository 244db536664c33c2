// What SDL's audio thread spends making one callback's worth of sound (1024 frames of 16-bit
// stereo at 44.1 kHz, about 23 ms) with the voices the game sounds at once at its busiest: the
// music, and effects at their own rate or at another one (resampled).

#include "platform/sdl/VoiceMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kDeviceRate = 44100;
constexpr int kCallbackFrames = 1024;

std::shared_ptr<const mirelock::VoiceMixer::Samples> Tone(int channels, int rate) {
    auto samples = std::make_shared<mirelock::VoiceMixer::Samples>();
    samples->channels = channels;
    samples->rate = rate;
    samples->pcm.resize(static_cast<std::size_t>(rate) * 2 * channels);
    for (std::size_t i = 0; i < samples->pcm.size(); ++i) {
        samples->pcm[i] = static_cast<short>(12000 * std::sin(0.01 * static_cast<double>(i)));
    }
    return samples;
}

// range(0): voices sounding; range(1): the effects' rate.
void MixOneCallback(benchmark::State &state) {
    mirelock::VoiceMixer mixer(kDeviceRate);
    const auto music = Tone(2, kDeviceRate);
    const auto effect = Tone(1, static_cast<int>(state.range(1)));
    mixer.Play(mixer.AddVoice(), music, {.gain = 0.8f, .looping = true, .loopEnd = 2 * 44100});
    for (int i = 1; i < state.range(0); ++i) {
        mixer.Play(mixer.AddVoice(), effect,
                   {.gain = 0.5f, .looping = true, .loopEnd = static_cast<int>(state.range(1))});
    }
    std::vector<short> stream(kCallbackFrames * 2);
    for (auto _ : state) {
        mixer.Mix(stream.data(), kCallbackFrames);
        benchmark::DoNotOptimize(stream.data());
    }
}
BENCHMARK(MixOneCallback)
    ->Args({1, kDeviceRate})
    ->Args({8, kDeviceRate})
    ->Args({8, 22050})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
