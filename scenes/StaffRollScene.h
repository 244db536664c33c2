#pragma once

// The credits scrolling over a still picture.

namespace mirelock {

class GAME;

class StaffRollScene {
public:
    explicit StaffRollScene(GAME *game);

    void Update();
    void Draw();

    GAME *game;
};

} // namespace mirelock
