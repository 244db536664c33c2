#pragma once

// The credits scrolling up over a still picture, then the closing screen. Takes no input.

#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class StaffRollScene : public Scene {
public:
    explicit StaffRollScene(GAME *game);

    void Update() override;
    void Draw() override;

    GAME *game;
    std::unique_ptr<Sprite> background;
    std::unique_ptr<Sprite> credits; // its y is the scroll position
};

} // namespace mirelock
