#include "rooms/RescueCountdown.h"

#include <gtest/gtest.h>

#include <map>

namespace mirelock::test {
namespace {

using Beat = RescueCountdown::Beat;

// Two playings of the scene: every update that brings something, counted from the start.
TEST(RescueCountdownTest, TheBeatsFallOnUpdates120And240AndTheEndOn361ThenItAllRepeats) {
    const std::map<int, Beat> expected = {
        {120, Beat::TigerJoins},       {240, Beat::TigerPower},       {361, Beat::End},
        {361 + 120, Beat::TigerJoins}, {361 + 240, Beat::TigerPower}, {361 + 361, Beat::End},
    };
    RescueCountdown countdown;
    std::map<int, Beat> beats;
    for (int update = 1; update <= 2 * 361; ++update) {
        const Beat beat = countdown.Tick();
        if (beat != Beat::None) {
            beats[update] = beat;
        }
    }
    EXPECT_EQ(beats, expected);
}

TEST(RescueCountdownTest, UpdatesCountsUntilTheEndAndRestartBeginsAgain) {
    RescueCountdown countdown;
    for (int i = 0; i < 360; ++i) {
        countdown.Tick();
    }
    EXPECT_EQ(countdown.Updates(), 360);
    EXPECT_EQ(countdown.Tick(), Beat::End);
    EXPECT_EQ(countdown.Updates(), 0);

    for (int i = 0; i < 119; ++i) {
        countdown.Tick();
    }
    countdown.Restart();
    EXPECT_EQ(countdown.Updates(), 0);
    EXPECT_EQ(countdown.Tick(), Beat::None) << "update 120 of the old count is update 1 now";
    EXPECT_EQ(countdown.Updates(), 1);
}

} // namespace
} // namespace mirelock::test
