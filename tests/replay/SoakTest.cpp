// A short soak in the suite: random reproducible input over every scene, invariants after every
// frame. The long run is tools/soak (see the README).

#include "tools/soak/Soak.h"
#include "game/GAME.h"
#include "platform/fake/FakePlatform.h"
#include "rooms/Floor3Room.h"
#include "scenes/SceneTable.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(Soak, RandomPlayKeepsEveryInvariantInEveryScene) {
    for (std::uint64_t seed : {1u, 2u}) {
        FakePlatform recorder(MIRELOCK_RESOURCE_ROOT);
        GAME game(recorder, "resource/image", "resource/music", "resource/config");
        BuildScenes(game);
        Soak soak(game, recorder, seed);
        std::string failure;
        ASSERT_TRUE(soak.Run(60000, failure)) << "seed " << seed << ": " << failure;
        for (SceneId scene : game.SceneIds()) {
            if (scene != kThanksScene) { // the closing screen ends the run: the soak moves on
                EXPECT_GT(soak.sceneFrames[scene], 0) << "seed " << seed << " scene " << scene;
            }
        }
    }
}

TEST(Soak, InvariantCheckNamesWhatBroke) {
    FakePlatform recorder(MIRELOCK_RESOURCE_ROOT);
    GAME game(recorder, "resource/image", "resource/music", "resource/config");
    BuildScenes(game);
    EXPECT_EQ(Soak::CheckInvariants(game), "");
    game.currentSkill = 2; // two skills owned: 0 and 1
    EXPECT_EQ(Soak::CheckInvariants(game), "currentSkill is 2");
    game.currentSkill = 0;
    game.SceneAt<Floor3Room>(kFloor3Room).water500 = 501;
    EXPECT_EQ(Soak::CheckInvariants(game), "water500 is 501");
}

} // namespace
} // namespace mirelock
