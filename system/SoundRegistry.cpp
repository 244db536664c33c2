#include "system/SoundRegistry.h"

#include "platform/Platform.h"
#include "system/Cp932Codec.h"
#include "system/ImageRegistry.h"
#include "system/ListFile.h"

#include <cstdio>
#include <vector>

namespace mirelock {

namespace {

constexpr int kPlaybackBuffers = 3;

// The report is a text file for players to open in any editor: every line feed goes out as
// CR LF, also one inside a path (a list saved with LF-only line ends runs its rows into one
// path).
void AppendLine(std::string &report, const std::string &line) {
    for (char c : line) {
        if (c == '\n') {
            report += '\r';
        }
        report += c;
    }
    report += "\r\n";
}

} // namespace

SoundRegistry::SoundRegistry(Platform &platform, const std::string &musicDirectory,
                             const std::string &configDirectory, const Catalogue &catalogue)
    : platform(platform) {
    const std::string music = WithTrailingSlash(musicDirectory);
    const std::string config = WithTrailingSlash(configDirectory);
    const std::string listPath = config + "sound.txt";

    std::vector<ListRow> rows;
    if (!ReadListFile(platform, listPath, rows)) {
        platform.FatalError(ListOpenErrorMessage(listPath, catalogue));
    }

    std::string report;
    DateTime now = platform.LocalTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d/%02d:%02d:%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    AppendLine(report, stamp);

    if (rows.empty()) {
        AppendLine(report, "読み込める音声は");
        AppendLine(report, music);
        AppendLine(report, "にはありませんでした");
    } else {
        bool anyFailed = false;
        auto fail = [&](const std::string &path) {
            if (!anyFailed) {
                AppendLine(report, "以下の音声ファイルの読み込みに失敗");
                anyFailed = true;
            }
            AppendLine(report, path);
        };
        for (const ListRow &row : rows) {
            if (row.size() < 2) {
                continue; // a name without a path names nothing to load, as in the image list
            }
            const std::string &name = row[0];
            const std::string &path = row[1];
            if (handles.count(name)) {
                fail(path); // a duplicate: the first row of a name keeps playing
                continue;
            }
            int handle = platform.LoadSound(path, kPlaybackBuffers);
            handles[name] = handle;
            if (handle <= 0) {
                fail(path);
            }
        }
        if (!anyFailed) {
            AppendLine(report, "音声の読み込みは正常に行われました");
        }
    }
    // Stored in CP932, as the programs that read it expect. A report that cannot be written does
    // not stop the game; the platform says so on stderr and sees that an older report does not
    // pass for this one.
    platform.WriteFile(config + "sound_error.txt", Utf8ToCp932(report));
}

const int *SoundRegistry::Find(const std::string &name) const {
    auto it = handles.find(name);
    return it == handles.end() ? nullptr : &it->second;
}

int SoundRegistry::Play(const std::string &name, PlayType playType, PlayStart fromTop) {
    const int *handle = Find(name);
    return handle ? platform.PlaySound(*handle, playType, fromTop) : -1;
}

int SoundRegistry::Stop(const std::string &name) {
    const int *handle = Find(name);
    return handle ? platform.StopSound(*handle) : -1;
}

int SoundRegistry::SetVolume(int volume, const std::string &name) {
    const int *handle = Find(name);
    return handle ? platform.SetSoundVolume(volume, *handle) : -1;
}

int SoundRegistry::SetLoopPosition(int milliseconds, const std::string &name) {
    const int *handle = Find(name);
    return handle ? platform.SetSoundLoopPosition(milliseconds, *handle) : -1;
}

} // namespace mirelock
