#pragma once

// The ending after a lost fight: the tigers never leave the laboratory.

#include "scenes/EndingScene.h"

namespace mirelock {

class GAME;

class GameOverScene : public EndingScene {
public:
    explicit GameOverScene(GAME *game);
};

} // namespace mirelock
