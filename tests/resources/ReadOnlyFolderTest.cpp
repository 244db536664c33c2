// The real game run by a user who cannot write the folder it runs from (root ignores
// permissions, so the game runs as "nobody" here). It starts and plays; the sound load report
// it cannot write is said once on stderr, and the report of an earlier run is not left looking
// like this run's; a screenshot fails with -1 and the game goes on.

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "resources/HeadlessGame.h"
#include "resources/ResourceSet.h"
#include "scenes/SceneTable.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "system/Cp932Codec.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelock {
namespace {

using test::GameBinary;
using test::GameProcess;
using test::ResourceSet;
using test::TempDir;

const std::string kStaleReport =
    "2001/01/01/00:00:00\r\n" + Utf8ToCp932("音声の読み込みは正常に行われました") + "\r\n";

// The screenshot test's child process runs the test's body again: it finds the parent's
// folder through the environment instead of making (and leaving behind) one of its own.
const char *const kFolderVariable = "MIRELOCK_READ_ONLY_TEST_DIR";

// A game folder that only its owner (root, or the user running the tests) can write: the
// lists and a report from an earlier run in resource/config.
class ReadOnlyFolder {
public:
    ReadOnlyFolder() {
        if (const char *inherited = std::getenv(kFolderVariable)) {
            path = inherited;
            return;
        }
        owned = std::make_unique<TempDir>();
        path = owned->Path();
        ResourceSet().Write(*owned, "resource/config");
        owned->Write("resource/config/sound_error.txt", kStaleReport);
        for (const char *folder : {"", "/resource", "/resource/config"}) {
            chmod((path + folder).c_str(), 0755);
        }
        setenv(kFolderVariable, path.c_str(), 1);
    }
    ~ReadOnlyFolder() {
        if (owned) {
            unsetenv(kFolderVariable);
        }
    }
    const std::string &Path() const { return path; }
    bool Exists(const std::string &relative) const {
        return std::filesystem::exists(path + "/" + relative);
    }
    std::vector<std::string> Entries(const std::string &relative) const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path + relative)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::unique_ptr<TempDir> owned; // null in the child process
    std::string path;
};

// The game must run as another user than the folder's owner: as root the test drops to
// "nobody" for it. Without root there is no other user to become.
bool CanTestPermissions(std::string &why) {
    if (geteuid() != 0) {
        why = "needs root, to run the game as another user than the folder's owner";
        return false;
    }
    return true;
}

TEST(ReadOnlyFolder, TheGamePlaysAndSaysOnceThatTheReportCannotBeReplaced) {
    ASSERT_FALSE(GameBinary().empty());
    std::string why;
    if (!CanTestPermissions(why)) {
        GTEST_SKIP() << why;
    }
    ReadOnlyFolder folder;
    const std::vector<std::string> before = folder.Entries("/resource/config");

    GameProcess::Options options = test::HeadlessGameOptions(folder.Path());
    options.environment.emplace_back("HOME", folder.Path());
    options.uid = GameProcess::UnprivilegedUid();
    options.gid = GameProcess::UnprivilegedGid();
    GameProcess game(GameBinary(), options);
    ASSERT_TRUE(game.Started());

    // The report is the last thing the start writes: its line appears, and the game goes on.
    const bool said = test::WaitForStartThenPlay(
        game, [&] { return game.Stderr().find("sound_error.txt") != std::string::npos; });
    EXPECT_TRUE(game.Running()) << "exit code " << game.ExitCode() << "; stderr:\n"
                                << game.Stderr();
    test::EndGame(game);

    const std::string err = game.Stderr();
    ASSERT_TRUE(said) << "nothing said about the report within 10 s; stderr:\n" << err;
    const std::size_t first = err.find("sound_error.txt");
    EXPECT_EQ(err.find("sound_error.txt", first + 1), std::string::npos) << "said more than once:\n"
                                                                         << err;
    // The old report could not be removed either: the line says it is not this run's.
    const std::string line =
        err.substr(err.rfind('\n', first) + 1, err.find('\n', first) - err.rfind('\n', first) - 1);
    if (folder.Exists("resource/config/sound_error.txt")) {
        EXPECT_NE(line.find("earlier run"), std::string::npos) << line;
    }
    EXPECT_EQ(folder.Entries("/resource/config"), before) << "nothing new, nothing half-written";
}

// A screenshot in a folder the game cannot write: -1, no file, and the next frames run as
// usual. In a child process that drops to "nobody" (the real backend once per process).
TEST(ReadOnlyFolder, AFailedScreenshotReturnsMinusOneAndTheGameGoesOn) {
    std::string why;
    if (!CanTestPermissions(why)) {
        GTEST_SKIP() << why;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ReadOnlyFolder folder;
    const std::vector<std::string> before = folder.Entries("");
    auto playAsNobody = [&] {
        if (chdir(folder.Path().c_str()) != 0 || setgroups(0, nullptr) != 0 ||
            setgid(GameProcess::UnprivilegedGid()) != 0 ||
            setuid(GameProcess::UnprivilegedUid()) != 0) {
            std::_Exit(3);
        }
        LinuxPlatform platform(FramePacing::Unpaced);
        if (platform.Start() != 0) {
            std::_Exit(4);
        }
        GAME game(platform, "resource/image", "resource/music", "resource/config");
        BuildScenes(game);
        for (int i = 0; i < 30; ++i) {
            RunOneFrame(game);
        }
        if (game.SaveScreenshot("SS") != -1) {
            std::_Exit(5);
        }
        // And the player's own key: "P" down for a frame, then up.
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.scancode = SDL_SCANCODE_P;
        press.key.keysym.sym = SDLK_p;
        SDL_PushEvent(&press);
        RunOneFrame(game);
        press.type = SDL_KEYUP;
        SDL_PushEvent(&press);
        const int frameBefore = game.FrameCount();
        for (int i = 0; i < 30; ++i) {
            RunOneFrame(game);
        }
        const bool wentOn = game.FrameCount() == frameBefore + 30 && !game.quit;
        platform.Shutdown();
        std::fflush(stderr);
        std::_Exit(wentOn ? 0 : 6);
    };
    EXPECT_EXIT(playAsNobody(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(folder.Entries(""), before) << "no screenshot, nothing half-written";
}

} // namespace
} // namespace mirelock
