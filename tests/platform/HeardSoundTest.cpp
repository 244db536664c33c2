#include "platform/ScopedEnv.h"
#include "platform/TestSounds.h"
#include "platform/WorkDir.h"
#include "platform/sdl/DecodedAudio.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// What the real sound layer plays, sample by sample, through each output's way of writing what it
// would have sounded into a file; each runs in a child process with its output configured for it.

namespace mirelock {
namespace {

using namespace test;

// ---- What is heard: OpenAL Soft's wave-file writer ---------------------------------------------
//
// The writer mixes in real time into a mono float file at the sounds' own rate, so the mixer
// copies samples unchanged and every output sample can be traced back to a sound position.

// The child's part: plays into the wave file, which is finished when the device closes.
void PlayIntoWaveFile(const std::function<void(DecodedAudio &)> &play) {
    FileLayer files;
    DecodedAudio audio{files, Open(Output::OpenAl)};
    if (!audio.HasDevice()) {
        std::fprintf(stderr, "the wave writer did not open\n");
        std::exit(1);
    }
    play(audio);
}

// Runs play in a child process whose OpenAL writes everything it plays to heard.wav, then
// returns those samples scaled back to 16-bit sample values.
std::vector<double> Heard(const WorkDir &dir, const std::function<void(DecodedAudio &)> &play) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::ofstream(dir.File("alsoft.conf"))
        << "drivers = wave\nfrequency = " << kRate
        << "\nchannels = mono\nsample-type = float32\n[wave]\nfile = " << dir.File("heard.wav")
        << "\n";
    {
        ScopedEnv drivers("ALSOFT_DRIVERS", "wave");
        ScopedEnv config("ALSOFT_CONF", dir.File("alsoft.conf").c_str());
        EXPECT_EXIT(
            {
                PlayIntoWaveFile(play);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    SF_INFO info{};
    SNDFILE *file = sf_open(dir.File("heard.wav").c_str(), SFM_READ, &info);
    if (!file) {
        ADD_FAILURE() << "no wave output";
        return {};
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * info.channels);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    std::vector<double> heard;
    for (float sample : samples) {
        heard.push_back(static_cast<double>(sample) * 32768.0);
    }
    return heard;
}

// How many samples from heard[start] on are exactly expected(0), expected(1), ...
std::size_t Matching(const std::vector<double> &heard, std::size_t start,
                     const std::function<double(std::size_t)> &expected) {
    std::size_t k = 0;
    while (start + k < heard.size() && heard[start + k] == expected(k)) {
        ++k;
    }
    return k;
}

std::size_t FirstSound(const std::vector<double> &heard, std::size_t from) {
    while (from < heard.size() && heard[from] == 0.0) {
        ++from;
    }
    return from;
}

// The mixer's timing follows the wall clock only loosely (the writer renders in bursts), so the
// checks below rest on which samples are heard and in what order, not on how many of each.

TEST(OpenAlHeard, ALoopReturnsToItsPointSampleExactly) {
    constexpr int kFrames = kRate / 20;     // 50 ms
    constexpr int kLoopStart = kRate / 100; // 10 ms
    WorkDir dir;
    WriteSound(dir.File("ramp.wav"), kWav, 1, Ramp(kFrames));

    const std::vector<double> heard = Heard(dir, [&](DecodedAudio &audio) {
        const int sound = audio.LoadSound(dir.File("ramp.wav"), 3);
        audio.SetSoundLoopPosition(10, sound);
        audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop);
        Sleep(250);
        audio.StopSound(sound);
        Sleep(50);
        audio.SetSoundLoopPosition(-1, sound); // the stopped source still holds the buffer
        audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop);
        Sleep(250);
        audio.StopSound(sound);
        Sleep(30);
    });
    ASSERT_FALSE(heard.empty());

    // First playback: the whole sound once, then from the loop point to the end, again and
    // again, without a sample lost, doubled or changed at the seam, up to the stop.
    const std::size_t first = FirstSound(heard, 0);
    const std::size_t looped = Matching(heard, first, [](std::size_t k) {
        const std::size_t position =
            k < kFrames ? k : kLoopStart + (k - kFrames) % (kFrames - kLoopStart);
        return static_cast<double>(position + 1);
    });
    EXPECT_GE(looped, static_cast<std::size_t>(kFrames + 2 * (kFrames - kLoopStart)));

    // Second playback, loop point removed: the whole sound over and over, up to the stop, and
    // nothing after it.
    const std::size_t second = FirstSound(heard, first + looped);
    const std::size_t whole =
        Matching(heard, second, [](std::size_t k) { return static_cast<double>(k % kFrames + 1); });
    EXPECT_GE(whole, static_cast<std::size_t>(2 * kFrames));
    EXPECT_EQ(FirstSound(heard, second + whole), heard.size());
}

TEST(OpenAlHeard, VolumeZeroIsSilentWhileTheSoundGoesOnAndStaysForTheNextPlay) {
    constexpr int kFrames = 30000;
    constexpr std::size_t kFade = 1024; // a volume change glides over one mixer update
    WorkDir dir;
    WriteSound(dir.File("ramp.wav"), kWav, 1, Ramp(kFrames));

    const std::vector<double> heard = Heard(dir, [&](DecodedAudio &audio) {
        const int sound = audio.LoadSound(dir.File("ramp.wav"), 3);
        audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop);
        Sleep(80);
        audio.SetSoundVolume(0, sound);
        Sleep(80);
        audio.SetSoundVolume(255, sound);
        Sleep(80);
        audio.SetSoundVolume(0, sound);
        audio.StopSound(sound);
        audio.PlaySound(sound, PlayType::Looped,
                        PlayStart::FromTop); // from the top, still at volume 0
        Sleep(80);
        audio.StopSound(sound);
        Sleep(30);
    });
    ASSERT_FALSE(heard.empty());

    // Full volume plays the samples unchanged.
    const std::size_t start = FirstSound(heard, 0);
    const auto ramp = [](std::size_t k) { return static_cast<double>(k % kFrames + 1); };
    const std::size_t loud = Matching(heard, start, ramp);
    EXPECT_GE(loud, kFade);

    // Volume 0: silence, and then the samples are exactly those of a sound that kept going.
    const std::size_t silence = start + loud + kFade;
    ASSERT_LT(silence, heard.size());
    EXPECT_EQ(heard[silence], 0.0);
    const std::size_t back = FirstSound(heard, silence) + kFade;
    ASSERT_LT(back, heard.size());
    const std::size_t again =
        Matching(heard, back, [&](std::size_t k) { return ramp(back - start + k); });
    EXPECT_GE(again, kFade);

    // Volume 0 again, then a new playback: it keeps the volume, so nothing is heard any more.
    EXPECT_EQ(FirstSound(heard, back + again + kFade), heard.size());
}

// ---- What is heard: SDL's disk driver ---------------------------------------------------------
//
// The driver writes what the mixer makes, in real time, as raw 16-bit stereo at the rate asked
// for (the sounds' own), so every output sample can be traced back to a sound position.

// The child's part: plays a looped ramp into the file. 1 when the driver did not open.
int PlayLoopOnDisk(const WorkDir &dir) {
    FileLayer files;
    DecodedAudio audio{files, Open(Output::Sdl)};
    const int sound = audio.LoadSound(dir.File("ramp.wav"), 3);
    audio.SetSoundLoopPosition(10, sound);
    audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop);
    Sleep(250);
    audio.StopSound(sound);
    Sleep(50);
    return audio.HasDevice() ? 0 : 1;
}

TEST(SdlHeard, ALoopReturnsToItsPointSampleExactlyOnEachSide) {
    constexpr int kFrames = kRate / 20;     // 50 ms
    constexpr int kLoopStart = kRate / 100; // 10 ms
    WorkDir dir;
    // Left the ramp, right the ramp negated: a swapped or shifted channel cannot match.
    std::vector<short> ramp;
    for (short sample : Ramp(kFrames)) {
        ramp.push_back(sample);
        ramp.push_back(static_cast<short>(-sample));
    }
    WriteSound(dir.File("ramp.wav"), kWav, 2, ramp);
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", dir.File("heard.raw").c_str());
        EXPECT_EXIT(std::exit(PlayLoopOnDisk(dir)), ::testing::ExitedWithCode(0), "");
    }
    std::ifstream raw(dir.File("heard.raw"), std::ios::binary);
    std::vector<short> samples;
    for (short sample; raw.read(reinterpret_cast<char *>(&sample), sizeof sample);) {
        samples.push_back(sample);
    }
    std::vector<double> left;
    std::vector<double> right;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        left.push_back(samples[i]);
        right.push_back(samples[i + 1]);
    }
    ASSERT_FALSE(left.empty());

    // The whole sound once, then from the loop point to the end, again and again, up to the
    // stop, and nothing after it.
    const auto position = [](std::size_t k) {
        return k < kFrames ? k : kLoopStart + (k - kFrames) % (kFrames - kLoopStart);
    };
    const std::size_t first = FirstSound(left, 0);
    const std::size_t looped =
        Matching(left, first, [&](std::size_t k) { return static_cast<double>(position(k) + 1); });
    EXPECT_GE(looped, static_cast<std::size_t>(kFrames + 2 * (kFrames - kLoopStart)));
    EXPECT_EQ(Matching(right, first,
                       [&](std::size_t k) { return -static_cast<double>(position(k) + 1); }),
              looped);
    EXPECT_EQ(FirstSound(left, first + looped), left.size());
}

} // namespace
} // namespace mirelock
