// What the sound list costs at start-up: a set like the game's, two music tracks of a minute and
// a half each in Ogg Vorbis plus short effects in WAV and Ogg, generated once per run.
//
// - LoadSoundList: the time the start-up waits for, one LoadSound per list row (each file is
//   checked at once; decoding goes on in the background).
// - LoadAndDecodeEverything: until every sound is decoded and handed to OpenAL.
// - FirstPlayOfTheLastTrack: loading the list, then playing the last-listed music at once, the
//   worst wait a first play can meet.
//
// Sounds play on OpenAL Soft's null output, so the figures hold on a machine without sound card.

#include "platform/openal/OpenAlOutput.h"
#include "platform/sdl/DecodedAudio.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;

void WriteSound(const std::string &path, int format, int channels, double seconds, double pitch) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
    // Chords with a slow swell and a little noise: enough going on that the encoder and the
    // decoder do the work real music gives them.
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> hiss(-0.02f, 0.02f);
    const sf_count_t frames = static_cast<sf_count_t>(seconds * kRate);
    std::vector<float> block(4096 * channels);
    for (sf_count_t done = 0; done < frames;) {
        const sf_count_t count = std::min<sf_count_t>(4096, frames - done);
        for (sf_count_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(done + i) / kRate;
            const double chord = std::sin(2 * M_PI * pitch * t) +
                                 0.6 * std::sin(2 * M_PI * pitch * 1.25 * t) +
                                 0.4 * std::sin(2 * M_PI * pitch * 1.5 * t);
            const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * 0.25 * t);
            for (int c = 0; c < channels; ++c) {
                block[i * channels + c] = static_cast<float>(0.25 * swell * chord) + hiss(noise);
            }
        }
        sf_writef_float(file, block.data(), count);
        done += count;
    }
    sf_close(file);
}

struct SoundSet {
    SoundSet() {
        // Before the first OpenAL call of the process: play on the null output unless told
        // otherwise.
        setenv("ALSOFT_DRIVERS", "null", 0);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mirelock-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        directory = pattern;
        const int ogg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        const int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        for (int i = 0; i < 15; ++i) {
            const std::string name = directory + "/effect" + std::to_string(i);
            const bool asOgg = i % 3 == 0;
            files.push_back(name + (asOgg ? ".ogg" : ".wav"));
            WriteSound(files.back(), asOgg ? ogg : wav, 1, 0.3 + 0.1 * i, 400.0 + 40 * i);
        }
        for (int i = 0; i < 2; ++i) {
            files.push_back(directory + "/music" + std::to_string(i) + ".ogg");
            WriteSound(files.back(), ogg, 2, 90.0, 220.0 + 55 * i);
        }
    }
    ~SoundSet() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::string directory;
    std::vector<std::string> files; // in list order: effects, then the music
};

const SoundSet &Sounds() {
    static const SoundSet set;
    return set;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LoadSoundList(benchmark::State &state) {
    const SoundSet &set = Sounds();
    for (auto _ : state) {
        const mirelock::FileLayer files;
        mirelock::DecodedAudio audio(files, std::make_unique<mirelock::OpenAlOutput>());
        const auto start = std::chrono::steady_clock::now();
        for (const std::string &file : set.files) {
            benchmark::DoNotOptimize(audio.LoadSound(file, 3));
        }
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(LoadSoundList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void LoadAndDecodeEverything(benchmark::State &state) {
    const SoundSet &set = Sounds();
    for (auto _ : state) {
        const mirelock::FileLayer files;
        mirelock::DecodedAudio audio(files, std::make_unique<mirelock::OpenAlOutput>());
        const auto start = std::chrono::steady_clock::now();
        for (const std::string &file : set.files) {
            audio.LoadSound(file, 3);
        }
        audio.WaitForLoads();
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(LoadAndDecodeEverything)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void FirstPlayOfTheLastTrack(benchmark::State &state) {
    const SoundSet &set = Sounds();
    for (auto _ : state) {
        const mirelock::FileLayer files;
        mirelock::DecodedAudio audio(files, std::make_unique<mirelock::OpenAlOutput>());
        int last = 0;
        for (const std::string &file : set.files) {
            last = audio.LoadSound(file, 3);
        }
        const auto start = std::chrono::steady_clock::now();
        audio.PlaySound(last, mirelock::PlayType::Looped, mirelock::PlayStart::FromTop);
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(FirstPlayOfTheLastTrack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
