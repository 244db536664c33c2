#pragma once

// Floor 4: the shadowed room with the gold key sunk in the mercury. Under the desk lies a switch
// only a small body can reach; pressing it lights the room and wakes the shelf and the container
// on the wall. Behind the shelf lies the fourth memo.

#include "game/MessageWindow.h"
#include "game/Scene.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor4Room : public Scene {
public:
    explicit Floor4Room(GAME *game);

    void Update() override;
    void Draw() override;

    GAME *game;
    int frameCount = 0;           // updates run in this room
    std::unique_ptr<Sprite> door; // state 0 locked, 1 open
    std::unique_ptr<Sprite> shelf;
    std::unique_ptr<Sprite> mercuryDish;
    std::unique_ptr<Sprite> desk;
    std::unique_ptr<Sprite> memo;
    std::unique_ptr<Sprite> key;
    std::unique_ptr<Sprite> container;
    bool switchPressed = false; // the switch under the desk; lights the room for good
    bool memoVisible = false;   // uncovered behind the shelf and not yet taken
    bool memoTaken = false;
    bool keyVisible = false; // out of the dish and not yet taken
    bool keyRaised = false;  // out of the dish: from now on the door opens
    int deskClicks = 0;
    int shelfClicks = 0; // examinations once the switch is pressed
    std::unique_ptr<MessageWindow> messageWindow;

private:
    void Examine();
};

} // namespace mirelock
