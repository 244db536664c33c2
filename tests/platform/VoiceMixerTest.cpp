/*
 * Drives VoiceMixer directly by mixing into a plain interleaved stereo buffer and comparing each
 * side sample by sample. One table of cases covers channel layout, gain, offsets, loops, clipping
 * and resampling, each on a fresh mixer. Two further tests follow a single voice through its
 * states and through gain glides.
 */
#include "platform/sdl/VoiceMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The mixer under SDL's audio, sample by sample: what each voice adds to the stream at the
// device's rate.

namespace mirelock {
namespace {

using VoiceState = SoundOutput::VoiceState;

struct Channels {
    std::vector<short> left;
    std::vector<short> right;
};

Channels Mix(VoiceMixer &mixer, int frames) {
    // Expected silence is 0, never 1234, so Mix must write every frame of the stream rather than
    // add onto what is already there.
    std::vector<short> stream(static_cast<std::size_t>(frames) * 2, 1234); // never left as is
    mixer.Mix(stream.data(), frames);
    Channels out;
    for (int f = 0; f < frames; ++f) {
        out.left.push_back(stream[2 * f]);
        out.right.push_back(stream[2 * f + 1]);
    }
    return out;
}

// Each call makes a new const block of samples, with the channel count and rate that describe the
// pcm.
std::shared_ptr<const VoiceMixer::Samples> Samples(std::vector<short> pcm, int channels, int rate) {
    return std::make_shared<const VoiceMixer::Samples>(
        VoiceMixer::Samples{std::move(pcm), channels, rate});
}

// The same samples on both sides.
std::vector<short> Both(const std::vector<short> &samples) {
    std::vector<short> pcm;
    for (short sample : samples) {
        pcm.push_back(sample);
        pcm.push_back(sample);
    }
    return pcm;
}

// The defaults are stereo at 8 frames a second, the same as kDeviceRate, so only cases that
// resample give another rate.
struct VoiceSetup {
    std::vector<short> pcm;
    int channels = 2;
    int rate = 8;
    SoundOutput::Start start;
};

TEST(VoiceMixer, MixesVoicesIntoTheDeviceStream) {
    // A rate of 8 keeps halving and doubling visible in a few frames.
    constexpr int kDeviceRate = 8;
    struct Case {
        const char *name;
        std::vector<VoiceSetup> voices;
        std::vector<short> left;
        std::vector<short> right;
    };
    const SoundOutput::Start once{};
    // Frames 2 and 3 form the loop, so a five-frame sound playing it never reaches its fifth
    // frame.
    const SoundOutput::Start loop{.looping = true, .loopBegin = 2, .loopEnd = 4};
    // Worked values: mono 1000 * 0.7071 gives 707 and -2000 gives -1414; 30000 + 30000 clips to
    // 32767, and -60000 to -32768; at rate 4 each source frame covers two device frames, so 50
    // lies between 0 and 100, and 100 between 200 and the silence after it; in the resampled loop,
    // 50 lies between its last frame 100 and its first frame 0.
    const Case cases[] = {
        {"stereo at the device's rate goes through unchanged, then silence",
         {{{1, -1, 2, -2, 3, -3}, 2, 8, once}},
         {1, 2, 3, 0, 0},
         {-1, -2, -3, 0, 0}},
        {"a mono voice sits in the middle at -3 dB on each side",
         {{{1000, -2000}, 1, 8, once}},
         {707, -1414, 0},
         {707, -1414, 0}},
        {"the voice's gain scales it",
         {{Both({1000, -1000}), 2, 8, {.gain = 0.5f}}},
         {500, -500, 0},
         {500, -500, 0}},
        {"an offset starts inside the sound",
         {{Both({1, 2, 3, 4}), 2, 8, {.offset = 2}}},
         {3, 4, 0},
         {3, 4, 0}},
        {"an offset past the end starts from the top",
         {{Both({1, 2}), 2, 8, {.offset = 9}}},
         {1, 2, 0},
         {1, 2, 0}},
        {"a looping voice plays to its loop end, then repeats the loop from its start",
         {{Both({1, 2, 3, 4, 5}), 2, 8, loop}},
         {1, 2, 3, 4, 3, 4, 3, 4, 3},
         {1, 2, 3, 4, 3, 4, 3, 4, 3}},
        {"loop points that do not fit the sound loop all of it",
         {{Both({1, 2, 3}), 2, 8, {.looping = true, .loopBegin = 2, .loopEnd = 99}}},
         {1, 2, 3, 1, 2, 3, 1},
         {1, 2, 3, 1, 2, 3, 1}},
        {"voices add up, and a sum past full scale is clipped, not wrapped",
         {{{30000, -30000, 100, 100}, 2, 8, once}, {{30000, -30000, 50, -50}, 2, 8, once}},
         {32767, 150, 0},
         {-32768, 50, 0}},
        {"a voice at half the device's rate is interpolated between its samples",
         {{Both({0, 100, 200}), 2, 4, once}},
         {0, 50, 100, 150, 200, 100, 0, 0},
         {0, 50, 100, 150, 200, 100, 0, 0}},
        {"a voice at twice the device's rate goes through every other sample",
         {{Both({1, 2, 3, 4, 5, 6}), 2, 16, once}},
         {1, 3, 5, 0},
         {1, 3, 5, 0}},
        {"a resampled loop runs on from its end into its start",
         {{Both({0, 100}), 2, 4, {.looping = true, .loopBegin = 0, .loopEnd = 2}}},
         {0, 50, 100, 50, 0, 50, 100, 50},
         {0, 50, 100, 50, 0, 50, 100, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VoiceMixer mixer(kDeviceRate);
        for (const VoiceSetup &setup : c.voices) {
            // AddVoice hands out the voice id that Play then fills.
            mixer.Play(mixer.AddVoice(), Samples(setup.pcm, setup.channels, setup.rate),
                       setup.start);
        }
        // As many frames are mixed as the case expects, so its trailing zeros check the silence
        // after the voice ends.
        const Channels out = Mix(mixer, static_cast<int>(c.left.size()));
        EXPECT_EQ(out.left, c.left);
        EXPECT_EQ(out.right, c.right);
    }
}

TEST(VoiceMixer, AVoiceEndsPausesResumesAndStops) {
    VoiceMixer mixer(8);
    const int voice = mixer.AddVoice();
    EXPECT_EQ(mixer.State(voice), VoiceState::Stopped);
    mixer.Play(voice, Samples(Both({1, 2, 3, 4, 5}), 2, 8), {});
    EXPECT_EQ(Mix(mixer, 2).left, (std::vector<short>{1, 2}));
    // Offset counts the frames already played.
    EXPECT_EQ(mixer.Offset(voice), 2);

    // Paused: silent and standing still, until it goes on from there.
    mixer.Pause(voice);
    EXPECT_EQ(mixer.State(voice), VoiceState::Paused);
    EXPECT_EQ(Mix(mixer, 2).left, (std::vector<short>{0, 0}));
    EXPECT_EQ(mixer.Offset(voice), 2);
    mixer.Resume(voice);
    EXPECT_EQ(mixer.State(voice), VoiceState::Playing);
    // Only frames 3 to 5 were left, so the fourth frame is silent and the voice stops itself.
    EXPECT_EQ(Mix(mixer, 4).left, (std::vector<short>{3, 4, 5, 0}));
    EXPECT_EQ(mixer.State(voice), VoiceState::Stopped); // ran to its end
    mixer.Resume(voice);
    EXPECT_EQ(mixer.State(voice), VoiceState::Stopped); // only a paused voice resumes

    // Stopped in the middle: silent, and back at the top.
    mixer.Play(voice, Samples(Both({1, 2, 3, 4, 5}), 2, 8), {.looping = true, .loopEnd = 5});
    Mix(mixer, 3);
    mixer.Stop(voice);
    EXPECT_EQ(mixer.State(voice), VoiceState::Stopped);
    // Stop sends the looping voice back to the top even though three frames had been mixed.
    EXPECT_EQ(mixer.Offset(voice), 0);
    EXPECT_EQ(Mix(mixer, 2).left, (std::vector<short>{0, 0}));
}

// A change of gain glides, so that a fade in steps or a mute does not click; the voice keeps
// going under it, and once there its samples are exact again.
TEST(VoiceMixer, GainChangesGlideWhileTheVoiceGoesOn) {
    constexpr int kGlide = VoiceMixer::kGainGlideFrames;
    VoiceMixer mixer(8);
    const int voice = mixer.AddVoice();
    // Four glides' worth of frames keeps the voice playing through both glides below, which mix 2
    // * kGlide + 2 frames in all.
    std::vector<short> level(4 * kGlide, 10000);
    mixer.Play(voice, Samples(Both(level), 2, 8), {.gain = 1.0f});

    mixer.SetGain(voice, 0.0f);
    const std::vector<short> fading = Mix(mixer, kGlide).left;
    EXPECT_GT(fading.front(), 9900);
    // Halfway through the glide the level must lie between 4900 and 5100, and no sample may rise
    // above the one before it.
    EXPECT_LT(fading[kGlide / 2], 5100);
    EXPECT_GT(fading[kGlide / 2], 4900);
    EXPECT_EQ(fading.back(), 0);
    for (std::size_t i = 1; i < fading.size(); ++i) {
        EXPECT_LE(fading[i], fading[i - 1]);
    }
    // The voice advanced by all kGlide frames while it faded.
    EXPECT_EQ(mixer.Offset(voice), kGlide);

    // The master gain mutes everything the same way; the voice's own gain is kept under it.
    mixer.SetGain(voice, 1.0f);
    mixer.SetMasterGain(0.0f);
    // The first frame after both changes is silent.
    EXPECT_EQ(Mix(mixer, 1).left, (std::vector<short>{0}));
    mixer.SetMasterGain(1.0f);
    // One frame past the glide, the level is exactly the source's 10000 again.
    const std::vector<short> back = Mix(mixer, kGlide + 1).left;
    EXPECT_LT(back.front(), 100);
    EXPECT_EQ(back.back(), 10000);
    EXPECT_EQ(mixer.State(voice), VoiceState::Playing);
}

} // namespace
} // namespace mirelock
