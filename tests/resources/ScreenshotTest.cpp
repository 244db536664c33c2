// The player's P on the real game: every press keeps its picture, also many in one second, whose
// names share the time. The first keeps the plain name; the later ones are numbered.

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "resources/ResourceSet.h"
#include "scenes/SceneTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace mirelock {
namespace {

using test::ResourceSet;
using test::TempDir;

// P goes down or up, and a frame runs with what the window got, as in the game's loop.
void PressAndPlay(Uint32 type, GAME &game, LinuxPlatform &platform) {
    SDL_Event key{};
    key.type = type;
    key.key.keysym.scancode = SDL_SCANCODE_P;
    key.key.keysym.sym = SDLK_p;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_FALSE(platform.PumpMessages());
    RunOneFrame(game);
}

TEST(Screenshots, TwentyPressesOfPInASecondOrTwoKeepTwentyPictures) {
    TempDir dir;
    ResourceSet().Write(dir);
    std::filesystem::create_directories(dir.Path() + "/shots");
    LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
    ASSERT_EQ(platform.Start(), 0);
    {
        GAME game(platform, dir.Path() + "/image", dir.Path() + "/music", dir.Path() + "/config");
        BuildScenes(game);
        game.SetScreenshotFolder(dir.Path() + "/shots");
        for (int i = 0; i < 30; ++i) {
            RunOneFrame(game);
        }
        for (int press = 0; press < 20; ++press) {
            PressAndPlay(SDL_KEYDOWN, game, platform);
            PressAndPlay(SDL_KEYUP, game, platform);
        }
    }
    platform.Shutdown();

    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path() + "/shots")) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), 20u);
    // Each second's first picture under its plain name, the others after it numbered from 2.
    const std::regex shape("SS(_[0-9]{4}(_[0-9]{2}){5})(-([0-9]+))?\\.png");
    for (const std::string &name : names) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(name, parts, shape)) << name;
        if (parts[3].matched) {
            const int number = std::stoi(parts[4].str());
            EXPECT_GE(number, 2) << name;
            std::string before = "SS" + parts[1].str();
            if (number > 2) {
                before.append(1, '-').append(std::to_string(number - 1));
            }
            before += ".png";
            EXPECT_TRUE(names.count(before)) << name << " without " << before;
        }
    }
}

} // namespace
} // namespace mirelock
