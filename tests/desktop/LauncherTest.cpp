// The installed launcher, run from a made-up installation whose "game" is a stand-in that says
// where it was started and what it was told. Whatever state the player's folders are in, the
// game starts from a folder that holds the installed resources: a folder set up earlier is used
// as it is, one that cannot be set up gives way to a temporary folder said in one line, and
// screenshots are sent to the pictures folder. The launcher runs as "nobody" under root, so
// that read-only folders are read-only for it.

#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelock::test {
namespace {

namespace fs = std::filesystem;

const char *const kStandIn = R"sh(#!/bin/sh
echo "folder=$(pwd -P)"
echo "screenshots=${MIRELOCK_SCREENSHOT_DIR:-}"
if [ -f resource/image/title.png ] && [ -f resource/music/title.ogg ] &&
    [ -f resource/config/image.txt ] && [ -f resource/config/sound.txt ]; then
    echo "resources=found"
fi
)sh";

const char *const kImageList = "title,resource/image/title.png,1,1,1\r\n";

// A prefix as `cmake --install` lays it out: the launcher in games/, the data and the game
// where the launcher looks for them.
class Installation {
public:
    Installation() {
        const fs::path prefix = dir.Path();
        fs::create_directories(prefix / "games");
        data = (prefix / "games" / MIRELOCK_DATA_FROM_BIN).lexically_normal();
        dir.Write(Relative(data / "resource/image/title.png"), "picture");
        dir.Write(Relative(data / "resource/music/title.ogg"), "music");
        dir.Write(Relative(data / "resource/config/image.txt"), kImageList);
        dir.Write(Relative(data / "resource/config/sound.txt"),
                  "title,resource/music/title.ogg\r\n");
        const fs::path game = (prefix / "games" / MIRELOCK_BINARY_FROM_BIN).lexically_normal();
        dir.Write(Relative(game), kStandIn);
        fs::copy_file(MIRELOCK_LAUNCHER, prefix / "games/mirelock");
        // Everything readable by everyone, as an installation is.
        for (const auto &entry : fs::recursive_directory_iterator(prefix)) {
            chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        }
        chmod(prefix.c_str(), 0755);
        chmod(game.c_str(), 0755);
        chmod((prefix / "games/mirelock").c_str(), 0755);
    }
    std::string Launcher() const { return dir.Path() + "/games/mirelock"; }
    const fs::path &Data() const { return data; }

private:
    std::string Relative(const fs::path &path) const {
        return path.lexically_relative(dir.Path()).string();
    }

    TempDir dir;
    fs::path data;
};

// A player's home folder, owned by the user the launcher runs as.
class Home {
public:
    Home() {
        chmod(dir.Path().c_str(), 0755);
        fs::create_directories(Path());
        fs::create_directories(Temporary());
        chmod(Temporary().c_str(), 01777);
    }
    ~Home() {
        // Read-only folders would stop the clean-up of a user who is not root.
        for (const auto &entry : fs::recursive_directory_iterator(dir.Path())) {
            if (entry.is_directory() && !entry.is_symlink()) {
                chmod(entry.path().c_str(), 0755);
            }
        }
    }
    std::string Path() const { return dir.Path() + "/home"; }
    std::string Temporary() const { return dir.Path() + "/tmp"; }
    std::string At(const std::string &relative) const { return Path() + "/" + relative; }
    void Write(const std::string &relative, const std::string &bytes) const {
        dir.Write("home/" + relative, bytes);
    }
    std::string Read(const std::string &relative) const { return dir.Read("home/" + relative); }
    // Hands everything made so far to the user the launcher runs as.
    void HandOver() const {
        if (GameProcess::UnprivilegedUid() < 0) {
            return;
        }
        for (const auto &entry : fs::recursive_directory_iterator(Path())) {
            lchown(entry.path().c_str(), GameProcess::UnprivilegedUid(),
                   GameProcess::UnprivilegedGid());
        }
        chown(Path().c_str(), GameProcess::UnprivilegedUid(), GameProcess::UnprivilegedGid());
    }
    void MakeReadOnly(const std::string &relative) const {
        chmod((relative.empty() ? Path() : At(relative)).c_str(), 0555);
    }

private:
    TempDir dir;
};

// The folder the launcher makes, made as an earlier run of it did.
void SetUpAsBefore(const Home &home, const Installation &installed, const std::string &folder) {
    fs::create_directories(home.At(folder + "/resource/config"));
    for (const char *media : {"image", "music"}) {
        fs::create_directory_symlink(installed.Data() / "resource" / media,
                                     home.At(folder + "/resource/" + media));
    }
    for (const char *list : {"image.txt", "sound.txt"}) {
        fs::copy_file(installed.Data() / "resource/config" / list,
                      home.At(folder + "/resource/config/" + list));
    }
}

struct Outcome {
    std::map<std::string, std::string> said; // the stand-in's key=value lines
    std::string stderrText;
    int exitCode = -1;
};

Outcome RunLauncher(const Installation &installed, const Home &home,
                    const std::vector<std::pair<std::string, std::string>> &environment) {
    GameProcess::Options options;
    options.workingDirectory = home.Path();
    options.unset = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "MIRELOCK_SCREENSHOT_DIR"};
    options.environment = {{"HOME", home.Path()}, {"TMPDIR", home.Temporary()}};
    for (const auto &[name, value] : environment) {
        if (value.empty()) {
            options.unset.push_back(name);
            std::erase_if(options.environment, [&](const auto &set) { return set.first == name; });
        } else {
            options.environment.emplace_back(name, value);
        }
    }
    options.uid = GameProcess::UnprivilegedUid();
    options.gid = GameProcess::UnprivilegedGid();
    GameProcess launcher(installed.Launcher(), options);
    Outcome outcome;
    if (!launcher.WaitForExit(30000)) {
        launcher.Kill();
        return outcome;
    }
    outcome.exitCode = launcher.ExitCode();
    outcome.stderrText = launcher.Stderr();
    std::istringstream lines(launcher.Stdout());
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            outcome.said[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return outcome;
}

constexpr const char *kTemporary = "(a temporary folder)";

struct LauncherCase {
    const char *name;
    // Lays out the player's folders before the launcher runs.
    std::function<void(const Home &, const Installation &)> prepare;
    // Besides HOME; "{home}" stands for the home folder, an empty value unsets.
    std::vector<std::pair<std::string, std::string>> environment;
    const char *folder;      // where the game runs, under home, or kTemporary
    const char *screenshots; // where they go, under home; empty: not told
};

// The path with every link resolved, as `pwd -P` prints it.
std::string Real(const std::string &path) {
    return fs::weakly_canonical(path).string();
}

std::string Expand(std::string text, const Home &home) {
    for (std::size_t at; (at = text.find("{home}")) != std::string::npos;) {
        text.replace(at, 6, home.Path());
    }
    return text;
}

const LauncherCase kCases[] = {
    {"a first start", nullptr, {}, ".local/share/mirelock", "Pictures/MIRELOCK"},
    {"an absolute XDG_DATA_HOME",
     nullptr,
     {{"XDG_DATA_HOME", "{home}/data"}},
     "data/mirelock",
     "Pictures/MIRELOCK"},
    {"a relative XDG_DATA_HOME is ignored",
     nullptr,
     {{"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", "relative"}},
     ".local/share/mirelock",
     "Pictures/MIRELOCK"},
    {"a file where the folder goes",
     [](const Home &home, const Installation &) {
         home.Write(".local/share/mirelock", "the player's own file");
     },
     {},
     kTemporary,
     "Pictures/MIRELOCK"},
    {"an empty read-only folder",
     [](const Home &home, const Installation &) {
         fs::create_directories(home.At(".local/share/mirelock"));
         home.HandOver();
         home.MakeReadOnly(".local/share/mirelock");
     },
     {},
     kTemporary,
     "Pictures/MIRELOCK"},
    {"a read-only home",
     [](const Home &home, const Installation &) { home.MakeReadOnly(""); },
     {},
     kTemporary,
     ""},
    {"a folder set up earlier, then made read-only",
     [](const Home &home, const Installation &installed) {
         SetUpAsBefore(home, installed, ".local/share/mirelock");
         home.HandOver();
         for (const char *folder : {"", "/resource", "/resource/config"}) {
             home.MakeReadOnly(std::string(".local/share/mirelock") + folder);
         }
     },
     {},
     ".local/share/mirelock",
     "Pictures/MIRELOCK"},
    {"a folder set up by an older version",
     [](const Home &home, const Installation &installed) {
         SetUpAsBefore(home, installed, ".local/share/mirelock");
         home.Write(".local/share/mirelock/resource/config/image.txt", "an older list\r\n");
     },
     {},
     ".local/share/mirelock",
     "Pictures/MIRELOCK"},
    {"the pictures folder named by the desktop",
     [](const Home &home, const Installation &) {
         home.Write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
     },
     {},
     ".local/share/mirelock",
     "Bilder/MIRELOCK"},
    {"no home folder", nullptr, {{"HOME", ""}}, kTemporary, ""},
};

TEST(Launcher, StartsTheGameWhateverStateThePlayersFoldersAreIn) {
    if (geteuid() == 0 && GameProcess::UnprivilegedUid() < 0) {
        GTEST_SKIP() << "no unprivileged user to run the launcher as";
    }
    const Installation installed;
    for (const LauncherCase &test : kCases) {
        SCOPED_TRACE(test.name);
        const Home home;
        if (test.prepare) {
            test.prepare(home, installed);
        }
        home.HandOver();
        const std::string before = fs::is_regular_file(home.At(".local/share/mirelock"))
                                       ? home.Read(".local/share/mirelock")
                                       : "";
        std::vector<std::pair<std::string, std::string>> environment;
        for (const auto &[name, value] : test.environment) {
            environment.emplace_back(name, Expand(value, home));
        }
        const Outcome outcome = RunLauncher(installed, home, environment);

        EXPECT_EQ(outcome.exitCode, 0) << outcome.stderrText;
        EXPECT_EQ(outcome.said.count("resources"), 1u) << "the game found no resources";
        const std::string folder = outcome.said.count("folder") ? outcome.said.at("folder") : "";
        if (test.folder == kTemporary) {
            EXPECT_EQ(folder.rfind(Real(home.Temporary()) + "/mirelock.", 0), 0u) << folder;
            // One line, naming the folder the game plays from this time.
            EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1)
                << outcome.stderrText;
            EXPECT_NE(outcome.stderrText.find(folder), std::string::npos) << outcome.stderrText;
        } else {
            EXPECT_EQ(folder, Real(home.At(test.folder)));
            EXPECT_EQ(outcome.stderrText, "");
            EXPECT_EQ(home.Read(std::string(test.folder) + "/resource/config/image.txt"),
                      kImageList);
        }
        const std::string screenshots = *test.screenshots ? home.At(test.screenshots) : "";
        EXPECT_EQ(outcome.said.count("screenshots") ? outcome.said.at("screenshots") : "?",
                  screenshots);
        if (!screenshots.empty()) {
            EXPECT_TRUE(fs::is_directory(screenshots));
        }
        // Nothing of the player's is replaced, nothing lands where a relative path points.
        if (!before.empty()) {
            EXPECT_EQ(home.Read(".local/share/mirelock"), before);
        }
        EXPECT_FALSE(fs::exists(home.At("relative")));
    }
}

} // namespace
} // namespace mirelock::test
