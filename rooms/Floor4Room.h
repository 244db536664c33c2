#pragma once

// Floor 4: the shadowed room with the gold key sunk in the mercury. Under the desk lies a switch
// only a small body can reach; pressing it lights the room and wakes the shelf and the container
// on the wall. Behind the shelf lies the fourth memo.

#include "game/MessageWindow.h"
#include "game/Sprite.h"

#include <memory>

namespace mirelock {

class GAME;

class Floor4Room {
public:
    explicit Floor4Room(GAME *game);

    void Update();
    void Draw();

    GAME *game;
    int frameCount = 0;           // updates run in this room
    std::unique_ptr<Sprite> door; // state 0 locked, 1 open
    std::unique_ptr<Sprite> shelf;
    std::unique_ptr<Sprite> mercuryDish;
    std::unique_ptr<Sprite> desk;
    std::unique_ptr<Sprite> memo;
    std::unique_ptr<Sprite> key;
    std::unique_ptr<Sprite> container;
    int switchPressed = 0; // the switch under the desk; lights the room for good
    int memoVisible = 0;   // uncovered behind the shelf and not yet taken
    int memoTaken = 0;
    int keyVisible = 0; // out of the dish and not yet taken
    int keyRaised = 0;  // out of the dish: from now on the door opens
    int deskClicks = 0;
    int shelfClicks = 0; // examinations once the switch is pressed
    std::unique_ptr<MessageWindow> messageWindow;

private:
    void Examine();
};

} // namespace mirelock
