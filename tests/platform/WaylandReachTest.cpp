// When SDL is kept from its Wayland driver: only where the Wayland library could not even try
// to reach a compositor (and would say so on stderr at every try).

#include "platform/linux/WaylandReach.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(WaylandReach, OnlyAnEnvironmentWithoutAnyWayToACompositorRulesItOut) {
    struct Case {
        const char *socket;
        const char *display;
        const char *runtime;
        bool possible;
    };
    const Case cases[] = {
        {nullptr, nullptr, "/run/user/1000", true}, // wayland-0 there, perhaps
        {nullptr, "wayland-1", "/run/user/1000", true},
        {nullptr, "/run/user/1000/wayland-1", nullptr, true}, // a full path needs no folder
        {"5", nullptr, nullptr, true},                        // a socket handed down
        {nullptr, nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false},
        {nullptr, nullptr, "", false},
        {nullptr, "wayland-0", "run/user/1000", false}, // a relative folder is refused too
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WaylandReach::Possible(c.socket, c.display, c.runtime), c.possible)
            << (c.socket ? c.socket : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.runtime ? c.runtime : "-");
    }
}

TEST(WaylandReach, SdlKeepsItsOtherDriversInItsOrder) {
    EXPECT_EQ(WaylandReach::OtherDrivers({"x11", "wayland", "KMSDRM", "offscreen", "dummy"}),
              "x11,KMSDRM,offscreen,dummy");
    EXPECT_EQ(WaylandReach::OtherDrivers({"wayland"}), "");
}

} // namespace
} // namespace mirelock
