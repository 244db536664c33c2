/*
 * Maps names to sprites it does not own.
 */
#include "game/SpriteDirectory.h"

namespace mirelock {

void SpriteDirectory::Name(const std::string &name, const Sprite &sprite) {
    // A name given twice keeps the later sprite.
    sprites[name] = &sprite;
}

const Sprite *SpriteDirectory::Find(const std::string &name) const {
    const auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteDirectory::Names() const {
    std::vector<std::string> names;
    // The map is sorted, so the names come out in ascending order.
    for (const auto &[name, sprite] : sprites) {
        names.push_back(name);
    }
    return names;
}

} // namespace mirelock
