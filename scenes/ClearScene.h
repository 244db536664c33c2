#pragma once

// The ending after a won fight: the tigers swear revenge on mankind.

#include "scenes/EndingScene.h"

namespace mirelock {

class GAME;

class ClearScene : public EndingScene {
public:
    explicit ClearScene(GAME *game);
};

} // namespace mirelock
