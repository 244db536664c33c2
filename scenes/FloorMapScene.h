#pragma once

// The corridor with the five floor doors.

namespace mirelock {

class GAME;

class FloorMapScene {
public:
    explicit FloorMapScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
