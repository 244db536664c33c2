#pragma once

// The ending after a lost fight.

namespace mirelock {

class GAME;

class GameOverScene {
public:
    explicit GameOverScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
