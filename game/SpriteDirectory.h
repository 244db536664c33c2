#pragma once

// The sprites a replay script (or a soak run) may point at, by the names the scenes give them
// where they build them ("floor1.glass", "map.door3", "memo2", ...).

#include <map>
#include <string>
#include <vector>

namespace mirelock {

class Sprite;

class SpriteDirectory {
public:
    // Files sprite under name; the sprite must outlive the directory's use of it.
    void Name(const std::string &name, const Sprite &sprite);
    // The sprite of a name, or nullptr for a name nothing was given.
    const Sprite *Find(const std::string &name) const;
    // Every name given, in order, for error messages and random picks.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, const Sprite *> sprites;
};

} // namespace mirelock
