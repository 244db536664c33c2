#pragma once

// The true ending.

namespace mirelock {

class GAME;

class TrueEndScene {
public:
    explicit TrueEndScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
