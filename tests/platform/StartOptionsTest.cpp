// The real window opened as the start options ask (headless, SDL's offscreen driver), and the
// word the backend sends when the player switches between window and full screen.

#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/WindowFit.h"

#include "platform/sdl/Letterbox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace mirelock {
namespace {

// The window opened last in this process: the one the platform under test just made.
SDL_Window *NewestWindow() {
    for (Uint32 id = 1024; id > 0; --id) {
        if (SDL_Window *window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

bool IsFullscreen(SDL_Window *window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Press(SDL_Scancode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

class StartOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
};

TEST_F(StartOptionsTest, TheWindowOpensAtTheAskedScaleOrTheLargestThatFits) {
    SDL_Rect usable{};
    {
        LinuxPlatform probe(FramePacing::Unpaced);
        ASSERT_EQ(probe.Start(), 0) << SDL_GetError();
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    }
    const int fits = WindowFit::Opening({0, 0, usable.w, usable.h}).w / 640;
    struct Case {
        int asked;
        int expected;
    };
    for (const Case &c : {Case{1, 1}, Case{0, fits}, Case{16, fits}}) {
        LinuxPlatform platform(FramePacing::Unpaced);
        ASSERT_EQ(platform.Start({.scale = c.asked}), 0) << SDL_GetError();
        SDL_Window *window = NewestWindow();
        ASSERT_NE(window, nullptr);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_EQ(width, 640 * c.expected) << "asked " << c.asked;
        EXPECT_EQ(height, 480 * c.expected) << "asked " << c.asked;
        EXPECT_FALSE(IsFullscreen(window));
    }
}

TEST_F(StartOptionsTest, FullScreenAtStartIsNotReportedAsAPlayersSwitch) {
    std::vector<bool> told;
    LinuxPlatform platform(FramePacing::Unpaced);
    ASSERT_EQ(platform.Start({.fullscreen = true,
                              .fullscreenChanged = [&told](bool full) { told.push_back(full); }}),
              0)
        << SDL_GetError();
    SDL_Window *window = NewestWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsFullscreen(window));
    EXPECT_FALSE(platform.PumpMessages());
    EXPECT_TRUE(told.empty());
}

TEST_F(StartOptionsTest, EachSwitchByThePlayerIsToldWithTheNewState) {
    std::vector<bool> told;
    LinuxPlatform platform(FramePacing::Unpaced);
    ASSERT_EQ(platform.Start({.fullscreenChanged = [&told](bool full) { told.push_back(full); }}),
              0)
        << SDL_GetError();
    SDL_Window *window = NewestWindow();
    ASSERT_NE(window, nullptr);

    Press(SDL_SCANCODE_F11);
    EXPECT_FALSE(platform.PumpMessages());
    EXPECT_TRUE(IsFullscreen(window));
    Press(SDL_SCANCODE_F11, KMOD_NONE, 1); // the key held: its repeats switch nothing
    Press(SDL_SCANCODE_RETURN);            // Enter without Alt is the game's
    EXPECT_FALSE(platform.PumpMessages());
    Press(SDL_SCANCODE_RETURN, KMOD_LALT);
    EXPECT_FALSE(platform.PumpMessages());
    EXPECT_FALSE(IsFullscreen(window));

    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// A burst of presses queued between two frames switches once at most, to where the presses
// lead, and a quit queued with them is not held up by switches nobody will see.
TEST_F(StartOptionsTest, QueuedSwitchesCollapseToTheirLastState) {
    std::vector<bool> told;
    LinuxPlatform platform(FramePacing::Unpaced);
    ASSERT_EQ(platform.Start({.fullscreenChanged = [&told](bool full) { told.push_back(full); }}),
              0)
        << SDL_GetError();
    SDL_Window *window = NewestWindow();
    ASSERT_NE(window, nullptr);
    struct Case {
        int presses;
        bool quit;
        std::vector<bool> told;
    };
    for (const Case &c : {Case{200, false, {}}, Case{201, false, {true}}, Case{3, false, {false}},
                          Case{201, true, {}}}) {
        told.clear();
        for (int i = 0; i < c.presses; ++i) {
            Press(i % 2 ? SDL_SCANCODE_F11 : SDL_SCANCODE_RETURN, i % 2 ? KMOD_NONE : KMOD_LALT);
        }
        if (c.quit) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        EXPECT_EQ(platform.PumpMessages(), c.quit) << c.presses << " presses";
        EXPECT_EQ(told, c.told) << c.presses << " presses";
    }
}

} // namespace
} // namespace mirelock
