#include "tools/soak/Soak.h"

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/fake/FakePlatform.h"
#include "rooms/Floor3Room.h"
#include "scenes/SceneTable.h"

#include <vector>

namespace mirelock {

namespace {

std::string Outside(const char *what, int value) {
    return std::string(what) + " is " + std::to_string(value);
}

} // namespace

Soak::Soak(GAME &game, FakePlatform &recorder, std::uint64_t seed)
    : game(game), recorder(recorder), dice(seed) {}

std::string Soak::CheckInvariants(const GAME &game) {
    if (game.keyCount < 0 || game.keyCount > 5) {
        return Outside("keyCount", game.keyCount);
    }
    if (game.skillCount < 2 || game.skillCount > 6) {
        return Outside("skillCount", game.skillCount);
    }
    if (game.currentSkill < 0 || game.currentSkill >= game.skillCount) {
        return Outside("currentSkill", game.currentSkill);
    }
    if (game.CurrentScene() < 0 || game.CurrentScene() > kThanksScene) {
        return Outside("currentScene", game.CurrentScene());
    }
    if (game.FadeState() != Fade::None && game.FadeState() != Fade::Out &&
        game.FadeState() != Fade::In) {
        return Outside("fadeState", static_cast<int>(game.FadeState()));
    }
    if (game.FadeCounter() < 0 || game.FadeCounter() > 31) {
        return Outside("fadeCounter", game.FadeCounter());
    }
    if (game.skillAnimStep < 0 || game.skillAnimStep > 5) {
        return Outside("skillAnimStep", game.skillAnimStep);
    }
    if (game.playerLife < 0 || game.playerLife > 5) {
        return Outside("playerLife", game.playerLife);
    }
    const Floor3Room &floor3 = game.SceneAt<Floor3Room>(kFloor3Room);
    if (floor3.water800 < 0 || floor3.water800 > 800) {
        return Outside("water800", floor3.water800);
    }
    if (floor3.water500 < 0 || floor3.water500 > 500) {
        return Outside("water500", floor3.water500);
    }
    for (const PlateLoad &plate : floor3.plates) {
        if (plate.count < 0 || plate.count > 2) {
            return Outside("a plate's count", plate.count);
        }
    }
    return std::string();
}

void Soak::ScriptInput() {
    std::uniform_int_distribution<int> percent(0, 99);
    // The pointer: mostly on the objects the player can click, sometimes anywhere (and a little
    // outside the window).
    if (percent(dice) < 40) {
        static const std::vector<std::string> names = game.Sprites().Names();
        const std::string &name = names[dice() % names.size()];
        if (const Sprite *sprite = game.Sprites().Find(name)) {
            recorder.input.SetPointer(sprite->x, sprite->y);
        }
    } else if (percent(dice) < 50) {
        recorder.input.SetPointer(static_cast<int>(dice() % 700) - 30,
                                  static_cast<int>(dice() % 540) - 30);
    }
    if (percent(dice) < 30) {
        buttons ^= kMouseLeft; // a press or a release
    }
    if (percent(dice) < 2) {
        buttons ^= kMouseRight;
    }
    if (percent(dice) < 1) {
        buttons ^= kMouseMiddle;
    }
    recorder.input.SetButtons(buttons);
    if (percent(dice) < 4) {
        recorder.input.AddWheelNotches(static_cast<int>(dice() % 7) - 3);
    }
    static const int keys[] = {1, 25, 44, 28}; // ESCAPE, P, Z, RETURN
    for (int key : keys) {
        recorder.input.SetKey(key, percent(dice) < 1);
    }
}

void Soak::MaybeJump() {
    // A jump now and then reaches the scenes a random player would take long to find; the
    // closing screen ends the program, so the game is sent on elsewhere when it tries.
    std::uniform_int_distribution<int> percent(0, 999);
    // Any scene but the closing screen, the last.
    static const std::vector<SceneId> ids = game.SceneIds();
    const auto anyScene = [this] { return ids[dice() % (ids.size() - 1)]; };
    if (game.quit) {
        game.quit = false;
        game.RequestScene(anyScene());
    } else if (game.FadeState() == Fade::None && percent(dice) < 2) {
        game.RequestScene(anyScene());
        if (dice() % 4 == 0) {
            // As if some tigers had been freed; the wheel starts over at examine.
            game.skillCount = 2 + static_cast<int>(dice() % 5);
            game.currentSkill = 0;
            game.skillRising = game.skillFalling = false;
            game.skillAnimStep = 0;
        }
    }
}

bool Soak::Run(long frames, std::string &failure) {
    for (long i = 0; i < frames; ++i) {
        ScriptInput();
        MaybeJump();
        RunOneFrame(game);
        ++framesRun;
        ++sceneFrames[game.CurrentScene()];
        std::string broken = CheckInvariants(game);
        if (!broken.empty()) {
            failure = "frame " + std::to_string(framesRun) + ": " + broken;
            return false;
        }
        if (framesRun % 1024 == 0) {
            // The recorder keeps every sound call and screenshot name; a long run forgets them.
            recorder.audio.sounds.clear();
            recorder.video.screenshots.clear();
        }
    }
    return true;
}

} // namespace mirelock
