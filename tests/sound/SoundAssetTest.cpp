// The generated sound set as the game will use it: every name the scenes and the music
// controller play is registered in resource/config/sound.txt and loads, every file decodes,
// effects are short one-shots that start and end in silence, tracks have their lengths, nothing
// clips, and every place a track loops back to joins its end without a click.

#include "platform/fake/FakePlatform.h"
#include "system/Cp932Codec.h"
#include "system/SoundRegistry.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mirelock {
namespace {

const std::string kBuildDir = MIRELOCK_BUILD_DIR;
constexpr int kRate = 44100;

const std::vector<std::string> kEffects = {"attack", "clash", "damege", "door_moving", "explosion",
                                           "fire",   "get",   "item",   "move_rack",   "moving",
                                           "pi",     "spark", "switch", "tyumm",       "water"};

struct Track {
    std::string name;
    double shortest, longest;      // seconds
    std::vector<int> loopPointsMs; // every point the game returns to
};

// qiv_ken returns to 15,360 or 25,666 ms, and to the start when it is requested with loop
// point 0 (the capsule tiger joining).
const std::vector<Track> kTracks = {{"qiv_op", 30.0, 60.0, {0}},
                                    {"babble", 20.0, 40.0, {0}},
                                    {"qiv_ken", 40.0, 600.0, {0, 15360, 25666}},
                                    {"hashi_qiv", 30.0, 60.0, {0}}};

struct Decoded {
    int channels = 0;
    int rate = 0;
    int format = 0;
    std::vector<std::vector<float>> samples; // per channel
    std::size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }
};

// Each file is decoded once for the whole run.
const Decoded &Decode(const std::string &name) {
    static std::map<std::string, Decoded> cache;
    auto it = cache.find(name);
    if (it != cache.end()) {
        return it->second;
    }
    Decoded d;
    std::string path = kBuildDir + "/resource/music/" + name + ".ogg";
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (file) {
        d.channels = info.channels;
        d.rate = info.samplerate;
        d.format = info.format;
        std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
        sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
        sf_close(file);
        d.samples.assign(info.channels, std::vector<float>(static_cast<std::size_t>(got)));
        for (sf_count_t i = 0; i < got; ++i) {
            for (int c = 0; c < info.channels; ++c) {
                d.samples[c][i] = interleaved[i * info.channels + c];
            }
        }
    }
    return cache.emplace(name, std::move(d)).first->second;
}

double Rms(const std::vector<float> &s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / count);
}

// RMS of the sample-to-sample steps: how much the waveform moves per sample (the bright part).
double StepRms(const std::vector<float> &s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from + 1; i < from + count; ++i) {
        double d = static_cast<double>(s[i]) - s[i - 1];
        sum += d * d;
    }
    return std::sqrt(sum / (count - 1));
}

double Db(double ratio) {
    return 20.0 * std::log10(std::max(ratio, 1e-9));
}

TEST(SoundAssetTest, ListRegistersEverySoundTheGamePlays) {
    std::ifstream in(kBuildDir + "/resource/config/sound.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the sound list was not generated";
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    // CR LF lines, name TAB path, the path relative to the directory the game runs in.
    std::vector<std::string> names = kEffects;
    for (const auto &t : kTracks) {
        names.push_back(t.name);
    }
    for (const auto &name : names) {
        std::string row = name + "\tresource/music/" + name + ".ogg\r\n";
        EXPECT_NE(text.find(row), std::string::npos) << "no row for " << name;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a line ends without CR LF";
        }
    }

    // The game's own registry reads the list and loads every row.
    FakePlatform platform(kBuildDir);
    SoundRegistry registry(platform, "resource/music", "resource/config");
    for (const auto &name : names) {
        auto it = registry.handles.find(name);
        ASSERT_NE(it, registry.handles.end()) << name;
        EXPECT_GT(it->second, 0) << name << " failed to load";
    }
    EXPECT_NE(platform.writtenFiles["resource/config/sound_error.txt"].find(
                  Utf8ToCp932("音声の読み込みは正常に行われました")),
              std::string::npos);
}

TEST(SoundAssetTest, EveryFileIsOggVorbisAtTheGameRateAndNeverClips) {
    std::vector<std::string> names = kEffects;
    for (const auto &t : kTracks) {
        names.push_back(t.name);
    }
    for (const auto &name : names) {
        SCOPED_TRACE(name);
        const Decoded &d = Decode(name);
        ASSERT_GT(d.Frames(), 0u) << "does not decode";
        EXPECT_EQ(d.rate, kRate);
        EXPECT_EQ(d.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        float peak = 0.0f;
        for (const auto &channel : d.samples) {
            for (float s : channel) {
                peak = std::max(peak, std::fabs(s));
            }
        }
        EXPECT_LT(peak, 0.99f) << "clips";
        EXPECT_GT(peak, 0.1f) << "nearly silent";
    }
}

TEST(SoundAssetTest, EffectsAreShortAndStartAndEndInSilence) {
    for (const auto &name : kEffects) {
        SCOPED_TRACE(name);
        const Decoded &d = Decode(name);
        ASSERT_GT(d.Frames(), static_cast<std::size_t>(kRate / 50));
        EXPECT_LT(d.Seconds(), 2.0);
        for (const auto &s : d.samples) {
            // A step at either end would be heard as a click.
            EXPECT_LT(std::fabs(s.front()), 0.02f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
            EXPECT_LT(Rms(s, s.size() - kRate / 200, kRate / 200), 0.01) << "cut off at the end";
        }
    }
}

TEST(SoundAssetTest, TracksAreStereoAndAsLongAsAsked) {
    for (const auto &t : kTracks) {
        SCOPED_TRACE(t.name);
        const Decoded &d = Decode(t.name);
        EXPECT_EQ(d.channels, 2);
        EXPECT_GE(d.Seconds(), t.shortest);
        EXPECT_LE(d.Seconds(), t.longest);
        for (int ms : t.loopPointsMs) {
            EXPECT_LT(static_cast<std::size_t>(ms) * kRate / 1000, d.Frames() - kRate);
        }
    }
}

// Playback runs to the last sample and goes on at the loop point: the two must join as if the
// music had never jumped. The first sample after the jump continues the last one within the
// waveform's ordinary movement, the few milliseconds around the seam are no brighter than the
// music on either side (a click is a burst of treble), and the sound does not drop out. Where
// the game returns to a point inside the track, the bar before that point is the same as the
// track's last bar, so the 20 ms before the loop point sound like the 20 ms before the end.
TEST(SoundAssetTest, EveryLoopJoinsItsEndWithoutAClick) {
    const std::size_t window = kRate / 50; // 20 ms
    const std::size_t seam = kRate / 500;  // 2 ms either side of the jump
    for (const auto &t : kTracks) {
        const Decoded &d = Decode(t.name);
        ASSERT_GT(d.Frames(), 2 * window) << t.name;
        std::size_t last = d.Frames() - 1;
        for (int ms : t.loopPointsMs) {
            SCOPED_TRACE(t.name + " looping to " + std::to_string(ms) + " ms");
            std::size_t loop = static_cast<std::size_t>(ms) * kRate / 1000;
            for (const auto &s : d.samples) {
                double movement =
                    std::max(StepRms(s, last + 1 - window, window), StepRms(s, loop, window));
                EXPECT_LT(std::fabs(s[loop] - s[last]), 4.0 * movement + 0.005) << "click";

                // The samples a listener hears across the jump, in playing order.
                std::vector<float> heard(s.end() - static_cast<long>(seam), s.end());
                heard.insert(heard.end(), s.begin() + static_cast<long>(loop),
                             s.begin() + static_cast<long>(loop + seam));
                EXPECT_LT(StepRms(heard, 0, heard.size()), 2.0 * movement + 0.002)
                    << "a burst of treble at the seam";

                double before = Rms(s, last + 1 - window, window);
                double after = Rms(s, loop, window);
                EXPECT_GT(Db(after / before), -10.0) << "the sound drops out";

                // Allowances cover the lossy coding, which never repeats itself exactly; the
                // treble of the stream's last 20 ms, coded at the music's low bit rate against
                // the silence after the end, comes out up to 2.3 dB off.
                if (loop > 0) {
                    EXPECT_LT(std::fabs(s[loop - 1] - s[last]), 0.03);
                    EXPECT_LT(std::fabs(Db(Rms(s, loop - window, window) / before)), 0.5);
                    EXPECT_LT(std::fabs(Db(StepRms(s, loop - window, window) /
                                           StepRms(s, last + 1 - window, window))),
                              3.0);
                }
            }
        }
    }
}

} // namespace
} // namespace mirelock
