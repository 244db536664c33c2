/*
 * Tests RescueCountdown, whose Tick(bool) advances an update count and returns a Beat. The beats
 * are TigerJoins on update 120, TigerPower on 240 and End on 361. End also resets the count to 0,
 * so the sequence repeats. Tick(false) holds the count one short of a beat until a true tick lets
 * the beat through, and Restart sets the count back to 0.
 */
#include "rooms/RescueCountdown.h"

#include <gtest/gtest.h>

#include <map>

namespace mirelock::test {
namespace {

using Beat = RescueCountdown::Beat;

// Two playings of the scene: every update that brings something, counted from the start.
TEST(RescueCountdownTest, TheBeatsFallOnUpdates120And240AndTheEndOn361ThenItAllRepeats) {
    // Keys are 1-based update numbers; the second playing starts right after the first End.
    const std::map<int, Beat> expected = {
        {120, Beat::TigerJoins},       {240, Beat::TigerPower},       {361, Beat::End},
        {361 + 120, Beat::TigerJoins}, {361 + 240, Beat::TigerPower}, {361 + 361, Beat::End},
    };
    RescueCountdown countdown;
    std::map<int, Beat> beats;
    for (int update = 1; update <= 2 * 361; ++update) {
        const Beat beat = countdown.Tick(true);
        if (beat != Beat::None) {
            beats[update] = beat;
        }
    }
    EXPECT_EQ(beats, expected);
}

TEST(RescueCountdownTest, UpdatesCountsUntilTheEndAndRestartBeginsAgain) {
    RescueCountdown countdown;
    for (int i = 0; i < 360; ++i) {
        countdown.Tick(true);
    }
    EXPECT_EQ(countdown.Updates(), 360);
    EXPECT_EQ(countdown.Tick(true), Beat::End);
    // End leaves the count at 0, not 361.
    EXPECT_EQ(countdown.Updates(), 0);

    for (int i = 0; i < 119; ++i) {
        countdown.Tick(true);
    }
    countdown.Restart();
    EXPECT_EQ(countdown.Updates(), 0);
    EXPECT_EQ(countdown.Tick(true), Beat::None) << "update 120 of the old count is update 1 now";
    EXPECT_EQ(countdown.Updates(), 1);
}

// A beat waits while the text before it cannot have been read yet; the updates between beats
// run on regardless.
TEST(RescueCountdownTest, EachBeatWaitsUntilTheMessageBeforeItIsRead) {
    for (const auto &[beat, at] :
         {std::pair{Beat::TigerJoins, 120}, {Beat::TigerPower, 240}, {Beat::End, 361}}) {
        RescueCountdown countdown;
        // Stops one update before the beat, where an unread message can hold it.
        while (countdown.Updates() < at - 1) {
            countdown.Tick(true);
        }
        for (int unread = 0; unread < 50; ++unread) {
            EXPECT_EQ(countdown.Tick(false), Beat::None) << at;
        }
        // Fifty unread ticks added nothing: the count is still one short of the beat.
        EXPECT_EQ(countdown.Updates(), at - 1);
        EXPECT_EQ(countdown.Tick(true), beat);
    }
}

} // namespace
} // namespace mirelock::test
