// Any bytes as the sound list, over a few sound files: the registry and its load report must
// follow the rows exactly, and playing by name must never register a name.

#include "fuzz/FuzzSupport.h"
#include "platform/fake/FakePlatform.h"
#include "system/ListFile.h"
#include "system/SoundRegistry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace mirelock::fuzz {
namespace {

ScratchDir &Scratch() {
    static ScratchDir scratch;
    return scratch;
}

// The directories the registry is built with, chosen by the input's first byte so that the
// trailing-slash rule and an empty directory are covered.
struct Directories {
    const char *music;
    const char *config;
    const char *listPath;   // where the list is written, in the scratch folder
    const char *reportPath; // where the report is expected
};

const Directories kDirectories[] = {
    {"music", "config", "config/sound.txt", "config/sound_error.txt"},
    {"music/", "config/", "config/sound.txt", "config/sound_error.txt"},
    {"", "", "sound.txt", "sound_error.txt"},
    {"resource/music", "config", "config/sound.txt", "config/sound_error.txt"},
};

// What loading path must give: true for a non-empty sound file, false for a missing or empty
// one or a folder; the registry's handle has to agree.
bool Loads(const std::string &path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path file = fs::path(Scratch().Path() + "/" + AsCPath(path));
    return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0;
}

// The report as the rows and the stored handles say it must read. Line feeds are written as
// CR LF, as a text-mode file would. The texts are compiled here with the same literal encoding
// as the registry's own in this build.
std::string ExpectedReport(const std::vector<ListRow> &rows, const SoundRegistry &registry,
                           const std::string &music) {
    std::string text = "2015/03/02/09:05:03\n"; // the recording backend's clock
    if (rows.empty()) {
        text += "読み込める音声は\n" + music + "\nにはありませんでした\n";
    } else {
        std::map<std::string, bool> seen;
        std::string failures;
        for (const ListRow &row : rows) {
            if (row.size() < 2) {
                continue; // a name without a path is skipped, not reported
            }
            const std::string &path = row[1];
            if (seen.count(row[0]) || registry.handles.at(row[0]) <= 0) {
                failures += path + "\n";
            }
            seen[row[0]] = true;
        }
        text += failures.empty() ? "音声の読み込みは正常に行われました\n"
                                 : "以下の音声ファイルの読み込みに失敗\n" + failures;
    }
    std::string crlf;
    for (char c : text) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    return crlf;
}

} // namespace
} // namespace mirelock::fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    using namespace mirelock::fuzz;
    Scratch().Write("se/clash.wav", "RIFF....WAVEfmt ");
    Scratch().Write("se/get.wav", "RIFF....WAVEfmt ");
    Scratch().Write("bgm/title.ogg", "OggS");
    Scratch().Write("se/empty.wav", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace mirelock;
    using namespace mirelock::fuzz;
    if (size == 0) {
        return 0;
    }
    const Directories &dirs = kDirectories[data[0] % std::size(kDirectories)];
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    Scratch().Write(dirs.listPath, bytes);
    Scratch().Write(dirs.reportPath, "stale report of an earlier start");

    FakePlatform platform(Scratch().Path());
    std::vector<ListRow> rows;
    Require(ReadListFile(platform, dirs.listPath, rows) == 1, "the list is read");
    for (const ListRow &row : rows) {
        if (row.size() >= 2 && LeavesScratch(row[1])) {
            return 0; // a path outside the scratch folder could name a device that blocks
        }
    }

    SoundRegistry registry(platform, dirs.music, dirs.config);

    // Every name given with a path is registered, under the handle of its first such row; a
    // name without a path names nothing to load and is skipped.
    std::map<std::string, const ListRow *> firstRows;
    for (const ListRow &row : rows) {
        if (row.size() >= 2) {
            firstRows.emplace(row[0], &row);
        }
    }
    Require(registry.handles.size() == firstRows.size(), "one handle per distinct name");
    for (const auto &[name, row] : firstRows) {
        auto stored = registry.handles.find(name);
        Require(stored != registry.handles.end(), "every listed name is registered");
        bool loads = Loads((*row)[1]);
        Require((stored->second > 0) == loads, "a name plays exactly when its file loads");
    }

    const std::string report = Scratch().Read(dirs.reportPath);
    Require(report.compare(0, 21, "2015/03/02/09:05:03\r\n") == 0,
            "the report starts with the time stamp line");
    Require(report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0,
            "the report ends with CR LF");
    std::string music = dirs.music;
    if (!music.empty() && music.back() != '/') {
        music += '/';
    }
    Require(report == ExpectedReport(rows, registry, music),
            "the report lists every failed path in file order");

    // Playing, stopping and tuning by any name never registers it.
    const std::map<std::string, int> before = registry.handles;
    std::vector<std::string> probes = {"", "clash", "\x83\x41", bytes.substr(0, 16)};
    for (const ListRow &row : rows) {
        probes.push_back(row[0]);
        probes.push_back(row[0] + "_");
        probes.push_back(row.back());
    }
    for (const std::string &name : probes) {
        auto stored = before.find(name);
        const std::size_t calls = platform.audio.sounds.size();
        int expected = stored == before.end() ? -1 : (stored->second > 0 ? 0 : -1);
        Require(registry.Play(name, PlayType::Once, PlayStart::FromTop) == expected,
                "play answers by the stored handle");
        Require(registry.SetVolume(0, name) == expected, "volume answers by the stored handle");
        Require(registry.SetLoopPosition(-1, name) == expected,
                "loop point answers by the stored handle");
        Require(registry.Stop(name) == expected, "stop answers by the stored handle");
        Require(platform.audio.sounds.size() == calls + (stored == before.end() ? 0 : 4),
                "an unknown name reaches no sound");
    }
    Require(registry.handles == before, "playing by name never registers a name");
    return 0;
}
