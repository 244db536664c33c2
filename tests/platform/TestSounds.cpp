/*
 * Builds the samples and sound files the sound tests play, and opens whichever output a test runs
 * on. Ramp and Tone make interleaved 16-bit samples, and WriteSound stores them through libsndfile
 * at kRate. WaitFor and Sleep pace a test's checks against what the output is playing. Open,
 * OutputName and PrintTo let a parameterised test run once per Output and give each run a readable
 * name.
 */
#include "platform/TestSounds.h"

#include "platform/openal/OpenAlOutput.h"
#include "platform/sdl/SdlAudioOutput.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace mirelock::test {

std::vector<short> Ramp(int frames) {
    std::vector<short> samples(frames);
    for (int i = 0; i < frames; ++i) {
        samples[i] = static_cast<short>(i + 1);
    }
    return samples;
}

// All frames * channels samples follow one sine of amplitude 8000, so the channels within a frame
// take consecutive points of the wave, not equal values.
std::vector<short> Tone(int frames, int channels) {
    std::vector<short> samples(static_cast<std::size_t>(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<short>(8000 * std::sin(0.05 * static_cast<double>(i)));
    }
    return samples;
}

void WriteSound(const std::string &path, int format, int channels,
                const std::vector<short> &samples) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal assertion here returns only from this helper; the calling test goes on, already
    // marked failed.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // sf_writef_short counts frames, so the sample count is divided by the channels, and integer
    // division drops any trailing partial frame.
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
}

bool WaitFor(const std::function<bool()> &condition) {
    // steady_clock is used so that changes to the wall clock cannot shorten or stretch the two
    // seconds; with 5 ms sleeps that is roughly 400 polls.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::unique_ptr<SoundOutput> Open(Output output) {
    if (output == Output::OpenAl) {
        return std::make_unique<OpenAlOutput>();
    }
    // Every value other than OpenAl gets the SDL output.
    return std::make_unique<SdlAudioOutput>();
}

std::string OutputName(const testing::TestParamInfo<Output> &info) {
    // These become parameter suffixes in gtest's test names, which accept only letters, digits and
    // underscores; PrintTo gives the longer form for messages.
    return info.param == Output::OpenAl ? "OpenAl" : "Sdl";
}

void PrintTo(Output output, std::ostream *out) {
    *out << (output == Output::OpenAl ? "OpenAL" : "SDL audio");
}

} // namespace mirelock::test
