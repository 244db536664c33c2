// Held-frame counters, the wheel and the key names, driven through the frame loop's refresh.

#include "system/Input.h"
#include "platform/fake/FakePlatform.h"
#include "system/SystemFixture.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(Input, CountersCountHeldFramesAndDropToZeroOnRelease) {
    FakePlatform platform;
    Input input(platform);
    // A script of frames: key P (25) and the left button, with the expected counters.
    struct Step {
        bool key;
        int buttons;
        int expectKey;
        int expectLeft;
        int expectRight;
    };
    // Frame 4 releases the key and the left button, so both drop to 0, while the right button is
    // held for a second frame and reads 2. Frame 5 presses the key again and it restarts at 1.
    const Step script[] = {
        {true, kMouseLeft, 1, 1, 0},
        {true, kMouseLeft, 2, 2, 0},
        {true, kMouseLeft | kMouseRight, 3, 3, 1},
        {false, kMouseRight, 0, 0, 2},
        {true, 0, 1, 0, 0},
    };
    int frame = 0;
    for (const Step &step : script) {
        platform.input.SetKey(25, step.key);
        platform.input.SetButtons(step.buttons);
        input.Refresh();
        EXPECT_EQ(input.keys[25], step.expectKey) << "frame " << frame;
        EXPECT_EQ(input.mouseLeft, step.expectLeft) << "frame " << frame;
        EXPECT_EQ(input.mouseRight, step.expectRight) << "frame " << frame;
        ++frame;
    }
}

TEST(Input, WheelHoldsOnlyThisFramesNotchesAndPointerIsRead) {
    FakePlatform platform;
    Input input(platform);
    // The wheel is read per frame. The second Refresh with no new notches gives 0, not the running
    // total of 3.
    platform.input.AddWheelNotches(3);
    // The pointer comes through unclamped, even at -5, outside any window edge.
    platform.input.SetPointer(639, -5);
    input.Refresh();
    EXPECT_EQ(input.wheel, 3);
    EXPECT_EQ(input.mouseX, 639);
    EXPECT_EQ(input.mouseY, -5);
    input.Refresh();
    EXPECT_EQ(input.wheel, 0);
    platform.input.AddWheelNotches(-1);
    input.Refresh();
    EXPECT_EQ(input.wheel, -1);
}

TEST(Input, KeyTableHas109CaseSensitiveNames) {
    FakePlatform platform;
    Input input(platform);
    EXPECT_EQ(input.keyNames.size(), 109u);
    const std::pair<const char *, int> samples[] = {
        {"ESCAPE", 1},  {"RETURN", 28}, {"P", 25},         {"Z", 44},
        {"LSHIFT", 42}, {"RSHIFT", 54}, {"RCONTROL", 157}, {"NUMPADENTER", 156},
        {"0", 11},      {"F12", 88},
    };
    for (const auto &[name, code] : samples) {
        // at() throws on a name that is missing, which fails the test rather than inserting a
        // zero.
        EXPECT_EQ(input.keyNames.at(name), code) << name;
    }
}

TEST(Input, GetKeyGivesCountersForKnownNamesAndMinusOneOtherwise) {
    test::SystemFixture f;
    f.Build("");
    // No refresh has run yet, so a known key reads 0, not -1.
    EXPECT_EQ(f.system->GetKey("ESCAPE"), 0); // before the first refresh
    f.platform->input.SetKey(28, true);
    f.system->input->Refresh();
    f.system->input->Refresh();
    EXPECT_EQ(f.system->GetKey("RETURN"), 2);
    // Names are matched exactly. "p" and "Return" differ in case, "SHIFT" only exists as LSHIFT
    // and RSHIFT, and the empty name matches nothing.
    for (const char *unknown : {"p", "Return", "SHIFT", ""}) {
        EXPECT_EQ(f.system->GetKey(unknown), -1) << unknown;
    }
    EXPECT_EQ(f.system->input->keyNames.size(), 109u); // unknown names are not added
}

} // namespace
} // namespace mirelock
