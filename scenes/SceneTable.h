#pragma once

// Every scene of the game and its id: the one table a new scene is added to. The ids are the
// numbers the replay logs write, so a scene keeps its id for good and a removed one leaves a
// gap.

#include "game/Scene.h"

namespace mirelock {

class GAME;

enum : SceneId {
    kLogoScene = 0,
    kTitleScene = 1,
    kFloor1Room = 2,
    kFloor1Capsule = 3,
    kFloor2Room = 4,
    kFloor2Capsule = 5,
    kFloor3Room = 6, // its capsule is one of its views
    kFloor4Room = 8,
    kFloor4Capsule = 9,
    kFloor5Room = 10,
    kFloorMapScene = 11,
    kBossScene = 12,
    kGameOverScene = 13,
    kClearScene = 14,
    kTrueEndScene = 15,
    kStaffRollScene = 16,
    kThanksScene = 17,
};

// Builds every scene and gives it to game under its id.
void BuildScenes(GAME &game);

} // namespace mirelock
