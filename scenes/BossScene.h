#pragma once

// The boss quiz of five timed questions.

namespace mirelock {

class GAME;

class BossScene {
public:
    explicit BossScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
