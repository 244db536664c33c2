#pragma once

// The capsule rooms of floors 2 and 4: a tiger in a tank. Brute strength breaks the tank and a
// six-second scene plays out (RescueCountdown), during which the room cannot be left, before the
// game goes to the floor map. The two differ only in their table: which tiger, which room a
// right click leads back to, their pictures, their music, and whether the scene plays once
// (floor 2: the tiger joins at the blow) or again on every later visit (floor 4: the tiger
// joins at the end of each playing, nothing stopping it once the glass is broken).

#include "game/GAME.h"
#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"
#include "rooms/RescueCountdown.h"

#include <memory>

namespace mirelock {

class TankCapsule : public Scene {
public:
    struct Tank {
        SceneId room;          // the floor's room, where a right click leads back to
        const char *glassName; // the tank's name for replay scripts
        const char *joins;     // told as the tiger joins
        const char *power;     // told of its power
        int floorFrame;        // the frame of the shared wall and floor pictures
        LabLoop loop;          // the laboratory's music on the way out
        bool replays;          // the scene plays again on every visit once the glass is broken
    };
    static const Tank kWaterTiger; // floor 2
    static const Tank kFireTiger;  // floor 4

    TankCapsule(GAME *game, const Tank &tank);

    void Update() override;
    void Draw() override;
    // Run by the scene machine each time this room is entered.
    void Enter() override;

    GAME *game;
    const Tank &tank;
    std::unique_ptr<Sprite> glass; // state and frame: 0 intact, 1 broken; inactive once broken
    bool broken = false;
    bool freed = false;     // the tiger has joined
    RescueCountdown rescue; // from the blow, or from the way in when the scene plays once
    std::unique_ptr<MessageWindow> messageWindow;
};

} // namespace mirelock
