#pragma once

// Plays the game on the recording backend the way a player would, frame by frame: click this
// sprite, right click, turn the wheel to that skill, press a key, wait n frames, wait until a
// scene is current. Every scene test uses it so that a test reads like a player's moves.
//
// A frame is exactly one pass of the game's own loop (input refresh, Update, Draw).

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/fake/FakePlatform.h"
#include "scenes/SceneTable.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace mirelock::test {

class GameDriver {
public:
    // Builds the game on a complete test resource set. The game starts at the logo, inside its
    // opening fade-in, exactly as the real program does.
    GameDriver();
    ~GameDriver();

    GAME &Game() { return *game; }
    FakePlatform &Platform() { return *platform; }
    const TempDir &Dir() const { return dir; }

    // Runs n frames with the input as it stands.
    void Frame(int n = 1);
    void Wait(int frames) { Frame(frames); }

    // Pointer moves; buttons and keys change state for the following frames.
    void MoveTo(int x, int y);
    void Hold(int buttons);
    void Release() { Hold(0); }

    // A click: the pointer on (x, y), the left button down for one frame, then up for one frame
    // (two frames in all), so that clicks in a row each read as a fresh press.
    void ClickAt(int x, int y);
    void Click(const Sprite &sprite) { ClickAt(sprite.x, sprite.y); }
    void RightClick();
    // A key pressed for one frame and released for one (two frames).
    void PressKey(const std::string &name);
    void HoldKey(const std::string &name, bool down);
    // One wheel turn read in the next frame (positive away from the player).
    void Wheel(int notches);
    // Turns the wheel notch by notch until the current skill is `skill` (in an exploration
    // scene with no fade running). Returns false if it cannot be reached.
    bool TurnToSkill(Skill skill);

    // Runs frames until `id` is current and its update runs (no fade). False after maxFrames.
    bool WaitUntilScene(SceneId id, int maxFrames = 2000);
    // Jumps straight to a scene as a room's own request would, and waits until it runs.
    void GoTo(SceneId id);
    // Runs frames until no fade is running.
    bool WaitUntilIdle(int maxFrames = 200);

    int FrameNumber() const { return frames; }

    // Last shown text of a message window (its text while visible, else "").
    static std::string Shown(const MessageWindow &window);

private:
    TempDir dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<GAME> game;
    int buttons = 0;
    int frames = 0;
};

// The fake's key code for a game key name.
int KeyCode(GAME &game, const std::string &name);

} // namespace mirelock::test
