// Without a display the game says so in one line and ends, instead of running unseen on SDL's
// offscreen driver; that driver still serves whoever asks for it by name.

#include "realgame/RealGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <time.h>

namespace mirelock::test {
namespace {

using ::testing::HasSubstr;

// A display number with no server behind it.
std::string AbsentDisplay() {
    for (int number = 1999; number > 1900; --number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
            return std::string(":").append(std::to_string(number));
        }
    }
    return ":1999";
}

TEST(NoDisplay, TheGameSaysSoInOneLineAndEnds) {
    TempDir runtime; // a session folder with no Wayland compositor in it
    // Without a session folder (a service's or a runner's bare environment) the Wayland
    // library, asked, would say so on stderr: it is not asked.
    for (const std::string &session :
         {"XDG_RUNTIME_DIR=" + runtime.Path(), std::string("XDG_RUNTIME_DIR")}) {
        for (const std::string &display : {std::string(), AbsentDisplay()}) {
            SCOPED_TRACE(session);
            GameFolder folder;
            auto game = StartGame(folder, display, {session});
            const bool ended = game->WaitForExit(kEndBound);
            ASSERT_TRUE(ended) << "DISPLAY \"" << display << "\": the game runs unseen";
            EXPECT_NE(game->ExitCode(), 0) << game->Ending();
            const std::string said = game->Stderr();
            EXPECT_THAT(said, HasSubstr("MIRELOCK cannot open its window"));
            EXPECT_THAT(said, HasSubstr(display.empty() ? "no display is set" : display));
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
    }
}

TEST(NoDisplay, TheOffscreenDriverRunsTheGameWhenAskedForByName) {
    GameFolder folder;
    auto game = StartGame(folder, "", {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_FALSE(game->WaitForExit(2000)) << game->Ending() << "\n" << game->Stderr();
    game->Signal(SIGTERM);
    ASSERT_TRUE(game->WaitForExit(kEndBound)) << game->Ending();
    EXPECT_EQ(game->ExitCode(), 0) << game->Ending();
}

} // namespace
} // namespace mirelock::test
