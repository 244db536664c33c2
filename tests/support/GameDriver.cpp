/*
 * Drives a GAME built over a FakePlatform on a temporary resource directory. The input helpers
 * only change the fake's pointer, button, key or wheel state, and nothing reaches the game until
 * Frame runs its loop, so clicks and key presses spend one frame held and one released. The wait
 * helpers poll the current scene and fade between frames and stop after a bound.
 */
#include "support/GameDriver.h"

#include "app/FrameLoop.h"
#include "support/TestResources.h"

namespace mirelock::test {

// The resources are written before the platform reads dir, and the platform exists before the game
// is built on it; members are destroyed in reverse order, so the game goes before the platform.
GameDriver::GameDriver() {
    WriteGameResources(dir);
    platform = std::make_unique<FakePlatform>(dir.Path());
    game = std::make_unique<GAME>(*platform, "resource/image", "resource/music", "resource/config");
    BuildScenes(*game);
}

GameDriver::~GameDriver() = default;

void GameDriver::Frame(int n) {
    for (int i = 0; i < n; ++i) {
        RunOneFrame(*game);
        ++frames;
    }
}

void GameDriver::MoveTo(int x, int y) {
    platform->input.SetPointer(x, y);
}

void GameDriver::Hold(int newButtons) {
    buttons = newButtons;
    platform->input.SetButtons(buttons);
}

void GameDriver::ClickAt(int x, int y) {
    MoveTo(x, y);
    Hold(kMouseLeft);
    Frame();
    Release();
    Frame();
}

void GameDriver::RightClick() {
    Hold(kMouseRight);
    Frame();
    Release();
    Frame();
}

int KeyCode(GAME &game, const std::string &name) {
    return game.input->keyNames.at(name);
}

void GameDriver::HoldKey(const std::string &name, bool down) {
    platform->input.SetKey(KeyCode(*game, name), down);
}

void GameDriver::PressKey(const std::string &name) {
    HoldKey(name, true);
    Frame();
    HoldKey(name, false);
    Frame();
}

void GameDriver::Wheel(int notches) {
    platform->input.AddWheelNotches(notches);
}

bool GameDriver::TurnToSkill(Skill skill) {
    // At most twelve notches, one direction each: from skill 1 to skill 3 it turns +1 twice, while
    // a fade or a non-exploration scene ends it with false.
    for (int guard = 0; guard < 12 && game->currentSkill != skill; ++guard) {
        if (game->FadeState() != Fade::None || !game->IsExplorationScene(game->CurrentScene())) {
            return false;
        }
        const int before = game->currentSkill;
        Wheel(skill > game->currentSkill ? 1 : -1);
        Frame(6); // the notch, then five animation frames
        if (game->currentSkill == before) {
            return false; // past the skills owned
        }
    }
    return game->currentSkill == skill;
}

// Checked before each frame, so a scene that is already current and idle returns true without
// running one.
bool GameDriver::WaitUntilScene(SceneId id, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (game->CurrentScene() == id && game->FadeState() == Fade::None) {
            return true;
        }
        Frame();
    }
    return game->CurrentScene() == id && game->FadeState() == Fade::None;
}

void GameDriver::GoTo(SceneId id) {
    game->RequestScene(id);
    WaitUntilScene(id);
}

bool GameDriver::WaitUntilIdle(int maxFrames) {
    for (int i = 0; i < maxFrames && game->FadeState() != Fade::None; ++i) {
        Frame();
    }
    return game->FadeState() == Fade::None;
}

std::string GameDriver::Shown(const MessageWindow &window) {
    return window.visible ? window.text : std::string();
}

} // namespace mirelock::test
