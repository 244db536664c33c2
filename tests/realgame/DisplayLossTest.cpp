// A lost display ends the game at once: one line on stderr, a non-zero exit code, and no process
// left behind spinning or waiting, in the game and in its error box's process alike. The loss
// races with whatever the game is doing at that moment, so it is tried at several moments.

#include "realgame/PrivateDisplay.h"
#include "realgame/RealGame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

namespace mirelock::test {
namespace {

using ::testing::HasSubstr;

void EndLeftovers(const std::vector<int> &pids) {
    for (int pid : pids) {
        if (ProcessExists(pid)) {
            kill(pid, SIGKILL);
        }
    }
}

TEST(DisplayLoss, TheGameEndsWithItsDisplayWhateverItIsDoing) {
    // Milliseconds after the window appeared: loading, the logo, the title.
    for (int moment : {0, 300, 800, 1500, 2500, 4000}) {
        GameOnDisplay run(1024, 768);
        SKIP_WITHOUT_X(run);
        auto &game = run.game;
        ASSERT_NE(run.window, 0u) << game->Stderr();
        Pause(moment);
        run.screen.End();
        ASSERT_TRUE(game->WaitForExit(kEndBound))
            << "the display went " << moment << " ms after the window came; the game is "
            << game->Ending();
        EXPECT_EQ(game->ExitCode(), 1) << game->Ending();
        EXPECT_THAT(game->Stderr(), HasSubstr("the connection to the display was lost"));
    }
}

TEST(DisplayLoss, ALogoutEndsTheGameWhicheverComesFirst) {
    // A desktop logout asks the programs to quit and ends the X server right after.
    for (int gap : {0, 20, 100}) {
        GameOnDisplay run(1024, 768);
        SKIP_WITHOUT_X(run);
        auto &game = run.game;
        ASSERT_NE(run.window, 0u) << game->Stderr();
        Pause(1500);
        game->Signal(SIGTERM);
        Pause(gap);
        run.screen.End();
        ASSERT_TRUE(game->WaitForExit(kEndBound)) << "gap " << gap << " ms: " << game->Ending();
        // Quit first (0), or the display went during the quit (1): never hung, never killed.
        EXPECT_EQ(game->TermSignal(), 0) << game->Ending();
        EXPECT_TRUE(game->ExitCode() == 0 || game->ExitCode() == 1) << game->Ending();
    }
}

TEST(DisplayLoss, TheErrorBoxProcessEndsWithTheGame) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // No sound list: the fatal error comes after the pictures, with decoding threads at work.
        GameOnDisplay run(1024, 768, GameFolder::Lists::NoSoundList,
                          GameOnDisplay::Window::ErrorBox);
        SKIP_WITHOUT_X(run);
        auto &game = run.game;
        ASSERT_NE(run.window, 0u) << game->Stderr();
        const std::vector<int> box = ChildrenOf(game->Pid());
        ASSERT_FALSE(box.empty()) << "the box is shown by a process of its own";
        run.screen.End();
        const bool ended = game->WaitForExit(kEndBound);
        const bool boxGone = WaitUntilGone(box, kEndBound);
        EndLeftovers(box);
        ASSERT_TRUE(ended) << "attempt " << attempt << ": the game is " << game->Ending();
        EXPECT_TRUE(boxGone) << "attempt " << attempt << ": the box's process was left behind";
        EXPECT_EQ(game->ExitCode(), 1) << game->Ending();
        EXPECT_THAT(game->Stderr(), HasSubstr("resource/config/sound.txt"));
    }
}

} // namespace
} // namespace mirelock::test
