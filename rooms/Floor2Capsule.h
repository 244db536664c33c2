#pragma once

// Floor 2 capsule room: the water tiger. Brute strength breaks the tank; the tiger joins at once
// and a six-second scene plays out, during which the room cannot be left, before the game goes
// back to the floor map.

#include "game/MessageWindow.h"
#include "game/Sprite.h"
#include "rooms/RescueCountdown.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor2Capsule {
public:
    explicit Floor2Capsule(GAME *game);

    void Update();
    void Draw();
    // Run by the scene machine each time this room is entered.
    void Enter();

    GAME *game;
    std::unique_ptr<Sprite> glass; // state and frame: 0 intact, 1 broken; inactive once broken
    int broken = 0;
    RescueCountdown rescue; // from the blow, or from the way in
    int freed = 0;          // the tiger has joined
    std::unique_ptr<MessageWindow> messageWindow;
};

} // namespace mirelock
