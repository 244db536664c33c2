#include "platform/sdl/DecodedAudio.h"
#include "platform/openal/OpenAlOutput.h"
#include "platform/sdl/SdlAudioOutput.h"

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
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// The real sound layer, on each of its outputs: OpenAL Soft and SDL's audio with our mixer.
// In-process tests run on OpenAL Soft's null output and SDL's dummy driver (set by the test
// build); the tests that listen to what is played, and the one without any device, run in a
// child process with the output configured for them (read once per process).

namespace mirelock {
namespace {

constexpr int kRate = 44100;
const char *const kSharedDirVariable = "MIRELOCK_AUDIO_TEST_DIR";

// A temporary folder. For a test that starts a child process, the child runs the test's body
// again: it finds the parent's folder through the environment instead of making its own.
class WorkDir {
public:
    WorkDir() {
        if (const char *inherited = std::getenv(kSharedDirVariable)) {
            path = inherited;
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mirelock-audio-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        path = pattern;
        owner = true;
        setenv(kSharedDirVariable, path.c_str(), 1);
    }
    ~WorkDir() {
        if (owner) {
            unsetenv(kSharedDirVariable);
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    std::string File(const std::string &name) const { return path + "/" + name; }

private:
    std::string path;
    bool owner = false;
};

// Sets an environment variable for the child process a death test starts.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : name(name) {
        if (const char *old = std::getenv(name)) {
            previous = old;
            hadValue = true;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { hadValue ? setenv(name, previous.c_str(), 1) : unsetenv(name); }

private:
    const char *name;
    std::string previous;
    bool hadValue = false;
};

// Sample i of a ramp is i + 1: every sample differs and none is silent, so a sample heard in
// the output tells exactly which position of the sound was playing.
std::vector<short> Ramp(int frames) {
    std::vector<short> samples(frames);
    for (int i = 0; i < frames; ++i) {
        samples[i] = static_cast<short>(i + 1);
    }
    return samples;
}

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
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(file);
}

constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

// Polls until the condition holds or two seconds have passed.
bool WaitFor(const std::function<bool()> &condition) {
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

enum class Output { OpenAl, Sdl };

std::unique_ptr<SoundOutput> Open(Output output) {
    if (output == Output::OpenAl) {
        return std::make_unique<OpenAlOutput>();
    }
    return std::make_unique<SdlAudioOutput>();
}

std::string OutputName(const testing::TestParamInfo<Output> &info) {
    return info.param == Output::OpenAl ? "OpenAl" : "Sdl";
}

void PrintTo(Output output, std::ostream *out) {
    *out << (output == Output::OpenAl ? "OpenAL" : "SDL audio");
}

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
