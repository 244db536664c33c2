// The frame loop: one update and one draw per frame, until the game quits or its window closes.

#include "app/FrameLoop.h"
#include "system/SystemFixture.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::SystemFixture;

TEST(FrameLoop, CountsFramesAndStopsOnQuitOrClose) {
    SystemFixture f;
    f.Build("");
    for (int i = 0; i < 61; ++i) {
        RunOneFrame(*f.system);
    }
    EXPECT_EQ(f.system->totalFrames, 61);

    // The default Update quits once ESCAPE has been held for 60 frames; the frame still draws.
    f.platform->input.SetKey(1, true);
    RunFrameLoop(*f.system, *f.platform);
    EXPECT_TRUE(f.system->quit);
    EXPECT_EQ(f.system->totalFrames, 61 + 60);

    SystemFixture closed;
    closed.Build("");
    closed.platform->input.SetWindowClosed(true);
    RunFrameLoop(*closed.system, *closed.platform);
    EXPECT_EQ(closed.system->totalFrames, 0);
}

} // namespace
} // namespace mirelock
