#include "platform/sdl/DecodedAudio.h"

#include "platform/ScopedEnv.h"
#include "platform/TestSounds.h"
#include "platform/WorkDir.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// The real sound layer, on each of its outputs: OpenAL Soft and SDL's audio with our mixer.
// In-process tests run on OpenAL Soft's null output and SDL's dummy driver (set by the test
// build); the one without any device runs in a child process with the outputs configured for it
// (read once per process). What is heard, sample by sample: HeardSoundTest.

namespace mirelock {
namespace {

using namespace test;

// The rules every output keeps alike.
class DecodedAudioTest : public ::testing::TestWithParam<Output> {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.HasDevice())
            << "run through ctest (ALSOFT_DRIVERS=null, SDL_AUDIODRIVER=dummy)";
    }
    // A sound of the given length in seconds; plays of it in these tests never reach its end.
    int LoadTone(double seconds, int channels = 1) {
        const std::string path = dir.File("tone" + std::to_string(next++) + ".wav");
        WriteSound(path, kWav, channels, Tone(static_cast<int>(seconds * kRate), channels));
        return audio.LoadSound(path, 3);
    }

    WorkDir dir;
    FileLayer files;
    DecodedAudio audio{files, Open(GetParam())};
    int next = 0;
};

INSTANTIATE_TEST_SUITE_P(Outputs, DecodedAudioTest, testing::Values(Output::OpenAl, Output::Sdl),
                         OutputName);

TEST_P(DecodedAudioTest, LoadsWavAndOggAndRefusesWhatItCannotDecode) {
    WriteSound(dir.File("mono.wav"), kWav, 1, Tone(4410, 1));
    WriteSound(dir.File("stereo.ogg"), kOgg, 2, Tone(22050, 2));
    std::ofstream(dir.File("garbage.ogg")) << "OggS but nothing that decodes";
    std::ofstream(dir.File("empty.wav"));
    WriteSound(dir.File("silent.wav"), kWav, 1, {});

    struct Case {
        const char *file;
        bool loads;
    };
    for (const Case &c : {Case{"mono.wav", true}, Case{"stereo.ogg", true},
                          Case{"missing.wav", false}, Case{"garbage.ogg", false},
                          Case{"empty.wav", false}, Case{"silent.wav", false}, Case{"", false}}) {
        SCOPED_TRACE(c.file);
        const int handle = audio.LoadSound(dir.File(c.file), 3);
        if (c.loads) {
            EXPECT_GT(handle, 0);
            EXPECT_EQ(audio.PlaySound(handle, PlayType::Once, PlayStart::FromTop), 0);
        } else {
            EXPECT_EQ(handle, -1);
        }
    }
}

// What opens but cannot be heard, or should never be read: refused at once, never waited on.
TEST_P(DecodedAudioTest, RefusesUndecodableAudioAndFilesThatAreNoSoundFiles) {
    // A FLAC header announcing a second of audio, then noise where its frames should be.
    std::string flac = "fLaC";
    flac += std::string("\x80\x00\x00\x22\x10\x00\x10\x00", 8);
    flac += std::string(6, '\0');
    flac += std::string("\x0a\xc4\x40\xf0\x00\x00\xac\x44", 8);
    flac += std::string(16, '\0') + "\xff\xf8";
    for (int i = 0; i < 4096; ++i) {
        flac += static_cast<char>(i * 37);
    }
    std::ofstream(dir.File("noise.flac"), std::ios::binary) << flac;
    ASSERT_EQ(mkfifo(dir.File("fifo.wav").c_str(), 0644), 0);
    {
        // A WAV header announcing a gigabyte of samples, in a sparse file.
        WriteSound(dir.File("big.wav"), kWav, 1, Tone(4410, 1));
        std::filesystem::resize_file(dir.File("big.wav"), 1LL << 30);
    }
    for (const std::string &path : {dir.File("noise.flac"), dir.File("fifo.wav"),
                                    dir.File("big.wav"), std::string("/dev/zero"), dir.File("")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(audio.LoadSound(path, 3), -1);
    }
}

TEST_P(DecodedAudioTest, TenMinutesOfCdQualityLoadAndALargerFileIsRefusedSayingWhy) {
    {
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 2;
        info.format = kWav;
        SNDFILE *file = sf_open(dir.File("ten-minutes.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        const std::vector<short> second = Tone(kRate, 2);
        for (int i = 0; i < 600; ++i) {
            sf_writef_short(file, second.data(), kRate);
        }
        sf_close(file);
    }
    const int ten = audio.LoadSound(dir.File("ten-minutes.wav"), 1);
    ASSERT_GT(ten, 0);
    audio.WaitForLoads();
    EXPECT_EQ(audio.PlaySound(ten, PlayType::Once, PlayStart::FromTop), 0);
    EXPECT_EQ(audio.PlaybackPositions(ten).size(), 1u);

    WriteSound(dir.File("huge.wav"), kWav, 2, Tone(4410, 2));
    std::filesystem::resize_file(dir.File("huge.wav"), 300LL << 20);
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio.LoadSound(dir.File("huge.wav"), 1), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(dir.File("huge.wav") + " (314572800 bytes, over the 256 MiB"),
              std::string::npos)
        << said;
}

// An Ogg file cut short (a copy or a download that stopped) has no length its header could
// give; what of it decodes plays, as with a WAV file cut short, and nothing says it is too long.
TEST_P(DecodedAudioTest, AnOggFileCutShortPlaysWhatDecodes) {
    std::ifstream track(MIRELOCK_RESOURCE_ROOT "/resource/music/qiv_op.ogg", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(track)),
                            std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 100000u) << "the game's own music, built with the tests";
    std::ofstream(dir.File("cut.ogg"), std::ios::binary) << whole.substr(0, whole.size() / 2);

    testing::internal::CaptureStderr();
    const int sound = audio.LoadSound(dir.File("cut.ogg"), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_GT(sound, 0) << said;
    EXPECT_EQ(said, "");
    audio.WaitForLoads();
    ASSERT_EQ(audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop), 0);
    EXPECT_EQ(audio.PlaybackPositions(sound).size(), 1u);
}

TEST(DecodedAudioFiles, RelativePathsAreResolvedThroughTheFileLayersRoot) {
    WorkDir dir;
    std::filesystem::create_directories(dir.File("music"));
    WriteSound(dir.File("music/tone.wav"), kWav, 1, Tone(4410, 1));
    const FileLayer files(dir.File(""));
    DecodedAudio audio(files, nullptr);
    EXPECT_GT(audio.LoadSound("music/tone.wav", 1), 0);
    EXPECT_GT(audio.LoadSound(dir.File("music/tone.wav"), 1), 0); // absolute: as given
}

TEST_P(DecodedAudioTest, InvalidHandlesGiveMinusOne) {
    const int valid = LoadTone(0.1);
    for (int handle : {0, -1, valid + 1}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(audio.PlaySound(handle, PlayType::Once, PlayStart::FromTop), -1);
        EXPECT_EQ(audio.StopSound(handle), -1);
        EXPECT_EQ(audio.SetSoundVolume(255, handle), -1);
        EXPECT_EQ(audio.SetSoundLoopPosition(100, handle), -1);
        EXPECT_TRUE(audio.PlaybackPositions(handle).empty());
    }
}

TEST_P(DecodedAudioTest, AStoppedSoundResumesWhereItStopped) {
    const int sound = LoadTone(2.0);
    ASSERT_EQ(audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop), 0);
    ASSERT_TRUE(WaitFor([&] { return audio.PlaybackPositions(sound).at(0) >= kRate / 4; }));
    const int beforeStop = audio.PlaybackPositions(sound).at(0);
    ASSERT_EQ(audio.StopSound(sound), 0);
    EXPECT_TRUE(audio.PlaybackPositions(sound).empty());

    ASSERT_EQ(audio.PlaySound(sound, PlayType::Looped, PlayStart::Resume), 0);
    std::vector<int> resumed = audio.PlaybackPositions(sound);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_GE(resumed[0], beforeStop);
    EXPECT_LT(resumed[0], beforeStop + kRate / 5);

    // Resuming while it runs leaves the playback alone: no second one, no jump back.
    ASSERT_EQ(audio.PlaySound(sound, PlayType::Looped, PlayStart::Resume), 0);
    std::vector<int> again = audio.PlaybackPositions(sound);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_GE(again[0], resumed[0]);

    // From the top: after a stop the sound starts over.
    audio.StopSound(sound);
    ASSERT_EQ(audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop), 0);
    EXPECT_LT(audio.PlaybackPositions(sound).at(0), beforeStop);
}

TEST_P(DecodedAudioTest, APlaybackThatRanToItsEndIsResumedFromTheTop) {
    const int sound = LoadTone(0.2);
    audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop);
    ASSERT_TRUE(WaitFor([&] { return audio.PlaybackPositions(sound).at(0) >= kRate / 10; }));
    audio.StopSound(sound); // remembers this position...
    audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop);
    ASSERT_TRUE(WaitFor([&] { return audio.PlaybackPositions(sound).empty(); }));

    // ...but the last playback ran to the end, so the sound starts over.
    audio.PlaySound(sound, PlayType::Once, PlayStart::Resume);
    const std::vector<int> positions = audio.PlaybackPositions(sound);
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_LT(positions[0], kRate / 10);
}

TEST_P(DecodedAudioTest, ThreePlaybacksSoundAtOnceAndAFourthCutsTheOldest) {
    const int sound = LoadTone(2.0, 2);
    ASSERT_EQ(audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop), 0);
    ASSERT_TRUE(WaitFor([&] { return audio.PlaybackPositions(sound).at(0) >= kRate / 4; }));
    audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop);
    audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop);
    std::vector<int> three = audio.PlaybackPositions(sound);
    ASSERT_EQ(three.size(), 3u);
    const int oldest = three[0];
    EXPECT_GE(oldest, kRate / 4);

    audio.PlaySound(sound, PlayType::Once, PlayStart::FromTop);
    std::vector<int> after = audio.PlaybackPositions(sound);
    ASSERT_EQ(after.size(), 3u);
    for (int position : after) {
        EXPECT_LT(position, oldest); // the far-advanced first playback no longer sounds
    }
}

TEST_P(DecodedAudioTest, PlaysWhileOthersAreStillDecodingAndEndsWithDecodesPending) {
    std::vector<int> sounds;
    for (int i = 0; i < 4; ++i) {
        const std::string path = dir.File("music" + std::to_string(i) + ".ogg");
        WriteSound(path, kOgg, 2, Tone(kRate, 2));
        sounds.push_back(audio.LoadSound(path, 3));
        ASSERT_GT(sounds.back(), 0);
    }
    ASSERT_EQ(audio.PlaySound(sounds.back(), PlayType::Looped, PlayStart::FromTop),
              0); // waits for this one sound only
    EXPECT_EQ(audio.PlaybackPositions(sounds.back()).size(), 1u);
    // The fixture's audio now ends with decodes queued or running: nothing may hang or leak.
}

TEST_P(DecodedAudioTest, VolumeAndLoopPointsAreAcceptedBeforeAndDuringPlay) {
    const int sound = LoadTone(0.5);
    for (int volume : {-5, 0, 1, 128, 254, 255, 1000}) {
        EXPECT_EQ(audio.SetSoundVolume(volume, sound), 0);
    }
    for (int milliseconds : {-1, 0, 250, 499, 500, 100000}) {
        EXPECT_EQ(audio.SetSoundLoopPosition(milliseconds, sound), 0);
        EXPECT_EQ(audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop), 0);
    }
    EXPECT_EQ(audio.PlaybackPositions(sound).size(), 3u);
}

// The window hidden: what plays holds where it stands and goes on from there; a sound stopped
// meanwhile stays stopped. Mute silences without holding anything.
TEST_P(DecodedAudioTest, PauseHoldsWhatPlaysAndMuteLetsItRun) {
    const int music = LoadTone(2.0, 2);
    const int effect = LoadTone(2.0);
    audio.PlaySound(music, PlayType::Looped, PlayStart::FromTop);
    audio.PlaySound(effect, PlayType::Once, PlayStart::FromTop);
    ASSERT_TRUE(WaitFor([&] { return audio.PlaybackPositions(music).at(0) >= kRate / 10; }));

    audio.Pause(true);
    const int held = audio.PlaybackPositions(music).at(0);
    audio.StopSound(effect);
    Sleep(150);
    EXPECT_EQ(audio.PlaybackPositions(music), std::vector<int>{held});
    audio.Pause(false);
    EXPECT_TRUE(audio.PlaybackPositions(effect).empty());
    ASSERT_TRUE(WaitFor([&] { return audio.PlaybackPositions(music).at(0) > held; }));
    EXPECT_LT(audio.PlaybackPositions(music).at(0), held + kRate / 2);

    audio.SetMuted(true);
    EXPECT_TRUE(audio.Muted());
    const int muted = audio.PlaybackPositions(music).at(0);
    EXPECT_TRUE(WaitFor([&] { return audio.PlaybackPositions(music).at(0) > muted; }));
    audio.SetMuted(false);
    EXPECT_FALSE(audio.Muted());
}

// ---- Without any audio device -----------------------------------------------------------------

int CheckWithoutDevice(const WorkDir &dir, std::unique_ptr<SoundOutput> output) {
    int failures = 0;
    auto expect = [&failures](bool ok, const char *what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    FileLayer files;
    DecodedAudio audio{files, std::move(output)};
    expect(!audio.HasDevice(), "no device opened");
    const int wav = audio.LoadSound(dir.File("effect.wav"), 3);
    const int ogg = audio.LoadSound(dir.File("music.ogg"), 3);
    expect(wav > 0 && ogg > 0, "sounds load");
    expect(audio.LoadSound(dir.File("missing.ogg"), 3) == -1, "a missing file fails");
    expect(audio.LoadSound(dir.File("garbage.ogg"), 3) == -1, "a garbage file fails");
    audio.SetMuted(true);
    audio.Pause(true);
    for (int sound : {wav, ogg}) {
        expect(audio.SetSoundVolume(0, sound) == 0, "volume");
        expect(audio.SetSoundLoopPosition(50, sound) == 0, "loop point");
        expect(audio.PlaySound(sound, PlayType::Looped, PlayStart::FromTop) == 0, "looped play");
        expect(audio.PlaySound(sound, PlayType::Once, PlayStart::Resume) == 0, "resume");
        expect(audio.PlaybackPositions(sound).empty(), "nothing sounds");
        expect(audio.StopSound(sound) == 0, "stop");
        expect(audio.SetSoundLoopPosition(-1, sound) == 0, "loop point removed");
    }
    audio.Pause(false);
    expect(audio.PlaySound(ogg + 1, PlayType::Once, PlayStart::FromTop) == -1,
           "an invalid handle still fails");
    audio.WaitForLoads();
    return failures == 0 ? 0 : 1;
}

// An output that takes every sound over in kParts steps, as the page's does, around a real one
// (which gets the samples at the last step).
struct UploadCounts {
    int uploads = 0;   // buffers the real output has been given
    int partSteps = 0; // steps of every upload in parts
};

class UploadInParts final : public SoundOutput {
public:
    static constexpr int kParts = 3;
    UploadInParts(std::unique_ptr<SoundOutput> real, UploadCounts &counts)
        : real(std::move(real)), counts(counts) {}

    bool HasDevice() const override { return real->HasDevice(); }
    Buffer Upload(std::vector<short> pcm, int channels, int rate) override {
        ++counts.uploads;
        return real->Upload(std::move(pcm), channels, rate);
    }
    std::unique_ptr<PendingBuffer> BeginUpload(std::vector<short> pcm, int channels,
                                               int rate) override {
        class Parts final : public PendingBuffer {
        public:
            Parts(UploadInParts &output, std::vector<short> pcm, int channels, int rate)
                : output(output), pcm(std::move(pcm)), channels(channels), rate(rate) {}
            bool Step() override {
                ++output.counts.partSteps;
                if (++steps < kParts) {
                    return false;
                }
                buffer = output.Upload(std::move(pcm), channels, rate);
                return true;
            }
            Buffer Result() const override { return buffer; }

        private:
            UploadInParts &output;
            std::vector<short> pcm;
            int channels;
            int rate;
            int steps = 0;
            Buffer buffer = 0;
        };
        return std::make_unique<Parts>(*this, std::move(pcm), channels, rate);
    }
    Voice NewVoice() override { return real->NewVoice(); }
    void Play(Voice voice, const Start &start) override { real->Play(voice, start); }
    void Stop(Voice voice) override { real->Stop(voice); }
    void Pause(Voice voice) override { real->Pause(voice); }
    void Resume(Voice voice) override { real->Resume(voice); }
    VoiceState State(Voice voice) const override { return real->State(voice); }
    int Offset(Voice voice) const override { return real->Offset(voice); }
    void SetGain(Voice voice, float gain) override { real->SetGain(voice, gain); }
    void SetMasterGain(float gain) override { real->SetMasterGain(gain); }

private:
    std::unique_ptr<SoundOutput> real;
    UploadCounts &counts;
};

// A queue the test turns by hand: one step of the oldest job per Turn, as the page's queue runs
// steps between frames.
class HandTurnedQueue final : public TaskQueue {
public:
    std::shared_ptr<Job> Submit(std::function<void()> work) override {
        auto job = std::make_shared<Job>();
        job->work = std::move(work);
        jobs.push_back(job);
        return job;
    }
    std::shared_ptr<Job> SubmitSteps(std::function<bool()> step) override {
        auto job = std::make_shared<Job>();
        job->step = std::move(step);
        jobs.push_back(job);
        return job;
    }
    void Finish(Job &job) override {
        while (!job.done) {
            Advance(job);
        }
    }
    void FinishAll() override {
        for (auto &job : jobs) {
            Finish(*job);
        }
    }
    // False once every job is done.
    bool Turn() {
        for (auto &job : jobs) {
            if (!job->done) {
                Advance(*job);
                return true;
            }
        }
        return false;
    }

private:
    // One step of a job in steps, or the whole of any other.
    static void Advance(Job &job) {
        if (job.step) {
            job.done = job.step();
        } else {
            job.work();
            job.done = true;
        }
    }

    std::vector<std::shared_ptr<Job>> jobs;
};

class DecodedAudioInParts : public ::testing::Test {
protected:
    DecodedAudioInParts() {
        WriteSound(dir.File("music.ogg"), kOgg, 2, Tone(kRate, 2));
        auto parts = std::make_unique<UploadInParts>(Open(Output::OpenAl), counts);
        auto turned = std::make_unique<HandTurnedQueue>();
        queue = turned.get();
        audio = std::make_unique<DecodedAudio>(files, std::move(parts), std::move(turned));
    }

    WorkDir dir;
    FileLayer files;
    UploadCounts counts;
    HandTurnedQueue *queue = nullptr;
    std::unique_ptr<DecodedAudio> audio;
};

TEST_F(DecodedAudioInParts, EachTurnIsOneStepAndAPlayRunsTheRestOnTheSpot) {
    const int first = audio->LoadSound(dir.File("music.ogg"), 1);
    ASSERT_GT(first, 0);
    int turns = 0;
    while (queue->Turn()) {
        ++turns;
    }
    ASSERT_EQ(counts.uploads, 1);
    EXPECT_EQ(counts.partSteps, UploadInParts::kParts); // after the decoding's own steps
    EXPECT_GT(turns, UploadInParts::kParts);

    // The same sound again, stopped one turn short: its upload's last step has not run, and a
    // play runs it at once and is heard.
    const int second = audio->LoadSound(dir.File("music.ogg"), 1);
    ASSERT_GT(second, 0);
    for (int i = 0; i < turns - 1; ++i) {
        ASSERT_TRUE(queue->Turn());
    }
    EXPECT_EQ(counts.uploads, 1);
    ASSERT_EQ(audio->PlaySound(second, PlayType::Looped, PlayStart::FromTop), 0);
    EXPECT_EQ(counts.uploads, 2);
    EXPECT_EQ(audio->PlaybackPositions(second).size(), 1u);
}

TEST_F(DecodedAudioInParts, QuittingInTheMiddleOfAnUploadDropsIt) {
    ASSERT_GT(audio->LoadSound(dir.File("music.ogg"), 1), 0);
    while (counts.partSteps == 0 && queue->Turn()) {
    }
    ASSERT_EQ(counts.partSteps, 1);
    audio.reset(); // the job's next step finds the audio ending
    EXPECT_EQ(counts.uploads, 0);
}

// Each output finds no device; and a backend may give none at all.
TEST(DecodedAudioWithoutDevice, EveryCallSucceedsSilently) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process reads the settings below
    WorkDir dir;
    WriteSound(dir.File("effect.wav"), kWav, 1, Tone(4410, 1));
    WriteSound(dir.File("music.ogg"), kOgg, 2, Tone(kRate, 2));
    std::ofstream(dir.File("garbage.ogg")) << "not a sound";
    {
        ScopedEnv drivers("ALSOFT_DRIVERS", "no-such-driver");
        ScopedEnv config("ALSOFT_CONF", nullptr);
        EXPECT_EXIT(std::exit(CheckWithoutDevice(dir, Open(Output::OpenAl))),
                    ::testing::ExitedWithCode(0), "");
    }
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_EXIT(std::exit(CheckWithoutDevice(dir, Open(Output::Sdl))),
                    ::testing::ExitedWithCode(0), "");
    }
    EXPECT_EQ(CheckWithoutDevice(dir, nullptr), 0);
}

} // namespace
} // namespace mirelock
