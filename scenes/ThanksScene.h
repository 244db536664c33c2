#pragma once

// The closing line after which the program ends, 122 updates after it was entered.

#include "game/Scene.h"

namespace mirelock {

class GAME;

class ThanksScene : public Scene {
public:
    explicit ThanksScene(GAME *game);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this scene is entered.
    void Enter() override;

    int counter = 0; // updates shown, 0 on every entry
    GAME *game;
};

} // namespace mirelock
