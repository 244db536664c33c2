/*
 * Maps each script name to a function that fetches a sprite from the live GAME. The map is built
 * once, on first use. FindSprite looks a name up and calls its function. SpriteNames lists the
 * keys. Because the functions run at lookup time, they return whatever the scene objects hold at
 * that moment, not what they held when the map was built.
 */
#include "tools/replay/SpriteDirectory.h"

#include "game/GAME.h"
#include "rooms/Floor1Capsule.h"
#include "rooms/Floor1Room.h"
#include "rooms/Floor2Capsule.h"
#include "rooms/Floor2Room.h"
#include "rooms/Floor3Room.h"
#include "rooms/Floor4Capsule.h"
#include "rooms/Floor4Room.h"
#include "rooms/Floor5Room.h"
#include "scenes/BossScene.h"
#include "scenes/FloorMapScene.h"
#include "scenes/TitleScene.h"

#include <functional>
#include <map>

namespace mirelock {

namespace {

using Finder = std::function<const Sprite *(GAME &)>;

// A function-local static filled by an immediately called lambda, so the map is built on the first
// call only, and C++ makes that initialisation happen once even with threads.
const std::map<std::string, Finder> &Directory() {
    static const std::map<std::string, Finder> directory = [] {
        std::map<std::string, Finder> d;
        d["hint"] = [](GAME &g) { return g.skillIcon.get(); };
        // One loop fills three families with different numbering: for i = 2 it adds "memo2",
        // "map.door3" and "floor3.plate2".
        for (int i = 0; i < 5; ++i) {
            // Each lambda captures i by value, so each keeps its own index; a capture by reference
            // would point at the loop variable after the loop has ended.
            d["memo" + std::to_string(i)] = [i](GAME &g) { return g.memoIcons[i].get(); };
            d["map.door" + std::to_string(i + 1)] = [i](GAME &g) {
                return g.floorMapScene->doors[i].get();
            };
            d["floor3.plate" + std::to_string(i)] = [i](GAME &g) {
                return g.floor3Room->plateSpots[i].get();
            };
        }
        for (int i = 0; i < 4; ++i) {
            // Script names are one-based: "boss.answer1" reads answers[0] and "boss.answer4" reads
            // answers[3].
            d["boss.answer" + std::to_string(i + 1)] = [i](GAME &g) {
                return g.bossScene->answers[i].get();
            };
        }
        // Zero-based, "floor3.candle0" to "floor3.candle8", reading candles[0] to candles[8].
        for (int i = 0; i < 9; ++i) {
            d["floor3.candle" + std::to_string(i)] = [i](GAME &g) {
                return g.floor3Room->candles[i].get();
            };
        }
// Each entry dereferences g.owner when the finder is called, not when the map is built, so that
// member must be set by the time a script names the sprite.
#define MIRELOCK_SPRITE(name, owner, field) d[name] = [](GAME &g) { return g.owner->field.get(); }
        MIRELOCK_SPRITE("title.start", titleScene, startButton);
        MIRELOCK_SPRITE("title.exit", titleScene, exitButton);
        MIRELOCK_SPRITE("floor1.glass", floor1Room, glass);
        MIRELOCK_SPRITE("floor1.door", floor1Room, door);
        MIRELOCK_SPRITE("floor1.key", floor1Room, key);
        MIRELOCK_SPRITE("capsule1.glass", floor1Capsule, glass);
        MIRELOCK_SPRITE("capsule1.memo", floor1Capsule, memo);
        MIRELOCK_SPRITE("floor2.breaker", floor2Room, breaker);
        MIRELOCK_SPRITE("floor2.door", floor2Room, door);
        MIRELOCK_SPRITE("floor2.rack", floor2Room, rack);
        MIRELOCK_SPRITE("floor2.floorboard", floor2Room, looseFloor);
        MIRELOCK_SPRITE("floor2.key", floor2Room, key);
        MIRELOCK_SPRITE("floor2.gas", floor2Room, gasCylinder);
        MIRELOCK_SPRITE("floor2.memo", floor2Room, memo);
        MIRELOCK_SPRITE("capsule2.glass", floor2Capsule, glass);
        MIRELOCK_SPRITE("floor3.door", floor3Room, door);
        MIRELOCK_SPRITE("floor3.shelf", floor3Room, shelf);
        MIRELOCK_SPRITE("floor3.balance", floor3Room, balance);
        // The script name covers the left chandelier only.
        MIRELOCK_SPRITE("floor3.chandelier", floor3Room, chandelierLeft);
        MIRELOCK_SPRITE("floor3.key", floor3Room, key);
        MIRELOCK_SPRITE("floor3.glass", floor3Room, glass);
        MIRELOCK_SPRITE("floor3.done", floor3Room, doneButton);
        MIRELOCK_SPRITE("floor3.back", floor3Room, backButton);
        MIRELOCK_SPRITE("floor3.pour", floor3Room, pourButton);
        MIRELOCK_SPRITE("floor3.drain", floor3Room, drainButton);
        MIRELOCK_SPRITE("floor3.move", floor3Room, moveButton);
        MIRELOCK_SPRITE("floor3.beaker500", floor3Room, beaker500);
        MIRELOCK_SPRITE("floor3.beaker800", floor3Room, beaker800);
        MIRELOCK_SPRITE("floor3.pan", floor3Room, candlePan);
        MIRELOCK_SPRITE("floor4.door", floor4Room, door);
        MIRELOCK_SPRITE("floor4.shelf", floor4Room, shelf);
        MIRELOCK_SPRITE("floor4.dish", floor4Room, mercuryDish);
        MIRELOCK_SPRITE("floor4.desk", floor4Room, desk);
        MIRELOCK_SPRITE("floor4.memo", floor4Room, memo);
        MIRELOCK_SPRITE("floor4.key", floor4Room, key);
        MIRELOCK_SPRITE("floor4.container", floor4Room, container);
        MIRELOCK_SPRITE("capsule4.glass", floor4Capsule, glass);
        MIRELOCK_SPRITE("floor5.statue", floor5Room, statue);
        MIRELOCK_SPRITE("floor5.panel", floor5Room, panel);
        MIRELOCK_SPRITE("floor5.switch", floor5Room, floorSwitch);
        MIRELOCK_SPRITE("floor5.door", floor5Room, door);
        MIRELOCK_SPRITE("floor5.memo", floor5Room, memo);
#undef MIRELOCK_SPRITE
        return d;
    }();
    return directory;
}

} // namespace

// An unknown name returns nullptr without calling any finder; a known name returns whatever its
// finder yields.
const Sprite *FindSprite(GAME &game, const std::string &name) {
    auto it = Directory().find(name);
    // Both calls get the same static map, so comparing with its end() is valid.
    return it == Directory().end() ? nullptr : it->second(game);
}

// The names come out in the map's sorted key order, so "boss.answer1" comes before
// "capsule1.glass".
std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    for (const auto &[name, finder] : Directory()) {
        names.push_back(name);
    }
    return names;
}

} // namespace mirelock
