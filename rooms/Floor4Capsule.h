#pragma once

// Floor 4 capsule room: the fire tiger. Brute strength breaks the tank and a six-second scene
// plays out before the tiger joins and the game goes to the floor map. The scene plays again on
// every later visit, since nothing stops it once the glass is broken.

#include "game/MessageWindow.h"
#include "game/Sprite.h"
#include "rooms/RescueCountdown.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor4Capsule {
public:
    explicit Floor4Capsule(GAME *game);

    void Update();
    void Draw();
    // Run by the scene machine each time this scene is entered.
    void Enter();

    GAME *game;
    std::unique_ptr<Sprite> glass; // state and frame: 0 intact, 1 broken; inactive once broken
    int freed = 0;                 // the tiger has joined
    int broken = 0;
    RescueCountdown rescue; // the current playing of the scene
    std::unique_ptr<MessageWindow> messageWindow;
};

} // namespace mirelock
