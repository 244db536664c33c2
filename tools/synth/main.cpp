// mirelock_synth: renders the game's music and sound effects at build time.
//
//   mirelock_synth music  SCORE  OUT.ogg    a looped track from a score file
//   mirelock_synth effect RECIPE OUT.ogg    a one-shot effect from a recipe file
//   mirelock_synth list   OUT.txt DIR NAME...
//                                          the sound list: "NAME<TAB>DIR/NAME.ogg" CR LF rows
//
// Exit code 0 on success, 1 with a message naming the file and line on any mistake.

#include "EffectRecipe.h"
#include "OggWriter.h"
#include "Score.h"
#include "SongRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mirelock::synth;

namespace {

// No decoded sample may come closer to full scale than this.
constexpr double kSafePeak = 0.95;

// Vorbis quality (libsndfile's 0..1 scale, 0 = Vorbis q0, about 64 kbps stereo). The music is
// synthesised: at q0 every band below 15 kHz keeps its level within 0.7 dB of a 160 kbps
// encoding and only the faint top above it goes, while the files shrink to 40 % (the web page
// downloads them). The short effects keep a higher quality: they are small and their attacks
// are sharp.
constexpr double kMusicQuality = 0.0;
constexpr double kEffectQuality = 0.6;

std::string BaseName(const std::string &path) {
    return std::filesystem::path(path).stem().string();
}

// How far the waveform jumps when playback returns from the last sample to a loop point,
// compared with the largest step between neighbouring samples around the seam.
void ReportSeam(const StereoBuffer &b, std::int64_t loopMs) {
    std::size_t n = b.Frames();
    std::size_t loop = static_cast<std::size_t>(MillisecondsToSample(loopMs));
    double jump = std::max(std::fabs(b.left[loop] - b.left[n - 1]),
                           std::fabs(b.right[loop] - b.right[n - 1]));
    double step = 0.0;
    for (std::size_t i = loop; i < loop + 64 && i + 1 < n; ++i) {
        step = std::max(step, static_cast<double>(std::fabs(b.left[i + 1] - b.left[i])));
    }
    double before = loop > 0 ? std::max(std::fabs(b.left[loop - 1] - b.left[n - 1]),
                                        std::fabs(b.right[loop - 1] - b.right[n - 1]))
                             : 0.0;
    std::printf("  seam to %lld ms: jump %.4f (largest nearby step %.4f), end vs sample before "
                "the loop point %.5f\n",
                static_cast<long long>(loopMs), jump, step, before);
}

int Music(const std::string &scorePath, const std::string &out) {
    auto began = std::chrono::steady_clock::now();
    Score score = Score::Load(scorePath);
    SongReport report;
    StereoBuffer track = SongRenderer(score).Render(report);
    OggWriter::WriteStereo(out, track, kMusicQuality);
    // Lossy coding can push a peak past the one rendered; if the decoded file would come
    // near full scale, the whole track is turned down a little and written again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        double peak = OggWriter::DecodedPeak(out);
        if (peak < kSafePeak) {
            break;
        }
        float scale = static_cast<float>(kSafePeak * 0.97 / peak);
        for (std::size_t i = 0; i < track.Frames(); ++i) {
            track.left[i] *= scale;
            track.right[i] *= scale;
        }
        report.loudness += GainToDb(scale);
        OggWriter::WriteStereo(out, track, kMusicQuality);
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%s: %.3f s, %.1f LUFS, peak %.1f dBFS, made in %.2f s\n", BaseName(out).c_str(),
                static_cast<double>(report.frames) / kSampleRate, report.loudness, report.peakDb,
                seconds);
    // The seam to the start is reported for every track: the game loops some tracks whole.
    std::vector<std::int64_t> loops = score.loopMs;
    if (std::find(loops.begin(), loops.end(), 0) == loops.end()) {
        loops.insert(loops.begin(), 0);
    }
    for (std::int64_t ms : loops) {
        ReportSeam(track, ms);
    }
    return 0;
}

int Effect(const std::string &recipePath, const std::string &out) {
    EffectRecipe recipe = EffectRecipe::Load(recipePath);
    EffectReport report;
    std::vector<float> samples = recipe.Render(report);
    OggWriter::WriteMono(out, samples, kEffectQuality);
    for (int attempt = 0; attempt < 3; ++attempt) {
        double peak = OggWriter::DecodedPeak(out);
        if (peak < kSafePeak) {
            break;
        }
        float scale = static_cast<float>(kSafePeak * 0.97 / peak);
        for (float &sample : samples) {
            sample *= scale;
        }
        OggWriter::WriteMono(out, samples, kEffectQuality);
    }
    std::printf("%s: %.3f s, loudest %.1f LUFS, peak %.1f dBFS\n", BaseName(out).c_str(),
                report.seconds, report.momentary, report.peakDb);
    return 0;
}

int List(const std::string &out, const std::string &directory,
         const std::vector<std::string> &names) {
    std::filesystem::path target(out);
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path());
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    for (const auto &name : names) {
        file << name << '\t' << directory << '/' << name << ".ogg\r\n";
    }
    if (!file) {
        throw std::runtime_error("cannot write " + out);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "music") {
            return Music(args[1], args[2]);
        }
        if (args.size() == 3 && args[0] == "effect") {
            return Effect(args[1], args[2]);
        }
        if (args.size() >= 3 && args[0] == "list") {
            return List(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
        }
        std::fprintf(stderr, "usage: mirelock_synth music SCORE OUT.ogg | effect RECIPE OUT.ogg "
                             "| list OUT.txt DIR NAME...\n");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "mirelock_synth: %s\n", error.what());
    }
    return 1;
}
