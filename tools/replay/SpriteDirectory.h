#pragma once

// The sprites a replay script can click by name ("floor1.glass", "map.door3", "memo2", ...).

#include <string>
#include <vector>

namespace mirelock {

class GAME;
class Sprite;

// The sprite of a name, or nullptr for a name the directory does not know.
const Sprite *FindSprite(GAME &game, const std::string &name);
// Every name the directory knows, for error messages.
std::vector<std::string> SpriteNames();

} // namespace mirelock
