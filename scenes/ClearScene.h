#pragma once

// The ending after a won fight.

namespace mirelock {

class GAME;

class ClearScene {
public:
    explicit ClearScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
