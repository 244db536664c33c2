// SIGTERM, SIGINT and SIGHUP end the game by its normal road (the window closes, the sound device
// is let go, the load report is whole) with exit code 0: while it loads, while it plays and while
// the fatal error's box is up. A second signal while it quits ends it at once.

#include "realgame/PrivateDisplay.h"
#include "realgame/RealGame.h"
#include "system/Cp932Codec.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>

namespace mirelock::test {
namespace {

enum class Moment {
    Loading,    // right after the window appeared, while the lists load
    Playing,    // in the frame loop
    ErrorBoxUp, // the fatal error's box waits for the player
};

struct QuitCase {
    const char *name;
    int signal;
    Moment moment;
};

// Named in test listings and failures by its name, not by its bytes.
void PrintTo(const QuitCase &c, std::ostream *out) {
    *out << c.name;
}

class QuitSignals : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitSignals, EndTheGameByItsNormalRoad) {
    const QuitCase &c = GetParam();
    const bool box = c.moment == Moment::ErrorBoxUp;
    GameOnDisplay run(1024, 768, box ? GameFolder::Lists::NoSoundList : GameFolder::Lists::Whole,
                      box ? GameOnDisplay::Window::ErrorBox : GameOnDisplay::Window::Game);
    SKIP_WITHOUT_X(run);
    auto &game = run.game;
    PrivateDisplay &screen = run.screen;
    ASSERT_NE(run.window, 0u) << game->Stderr();
    if (c.moment == Moment::Playing) {
        Pause(1500);
    }
    const std::vector<int> children = ChildrenOf(game->Pid());
    game->Signal(c.signal);
    const bool ended = game->WaitForExit(kEndBound);
    const bool childrenGone = WaitUntilGone(children, kEndBound);
    for (int pid : children) {
        if (ProcessExists(pid)) {
            kill(pid, SIGKILL);
        }
    }
    ASSERT_TRUE(ended) << "after " << strsignal(c.signal) << " the game is " << game->Ending();
    EXPECT_EQ(game->ExitCode(), 0) << game->Ending() << "\n" << game->Stderr();
    EXPECT_TRUE(childrenGone) << "a process of the game was left behind";
    EXPECT_EQ(screen.FindWindow("MIRELOCK"), 0u);
    EXPECT_EQ(screen.FindWindow("message"), 0u);
    if (!box) {
        // Loading was not cut short: the report says every sound loaded, to its last byte.
        const std::string report = run.folder.Read("resource/config/sound_error.txt");
        EXPECT_NE(report.find(Utf8ToCp932("音声の読み込みは正常に行われました") + "\r\n"),
                  std::string::npos)
            << report;
    }
}

const QuitCase kCases[] = {
    {"TermWhileLoading", SIGTERM, Moment::Loading},
    {"HupWhileLoading", SIGHUP, Moment::Loading},
    {"TermWhilePlaying", SIGTERM, Moment::Playing},
    {"IntWhilePlaying", SIGINT, Moment::Playing},
    {"HupWhilePlaying", SIGHUP, Moment::Playing},
    {"TermWhileTheErrorBoxIsUp", SIGTERM, Moment::ErrorBoxUp},
    {"IntWhileTheErrorBoxIsUp", SIGINT, Moment::ErrorBoxUp},
};

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignals, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuitSignalsTwice, ASecondSignalWhileQuittingEndsTheGameAtOnce) {
    GameOnDisplay run(1024, 768);
    SKIP_WITHOUT_X(run);
    auto &game = run.game;
    ASSERT_NE(run.window, 0u) << game->Stderr();
    Pause(1500);
    game->Signal(SIGTERM);
    game->Signal(SIGINT);
    ASSERT_TRUE(game->WaitForExit(kEndBound)) << game->Ending();
    EXPECT_TRUE(game->TermSignal() == SIGTERM || game->TermSignal() == SIGINT) << game->Ending();
}

} // namespace
} // namespace mirelock::test
