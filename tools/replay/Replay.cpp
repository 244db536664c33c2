/*
 * Drives the game from a parsed script, one frame at a time, through scripted input. Run walks the
 * commands in order: each verb sets the pointer, buttons, keys or wheel notches and then calls
 * Frame. Frame runs one game frame and appends a line to log for each change it sees in scene,
 * skill count, selected skill, keys, memos found, life or quitting. Once the game quits, ended
 * stays set, Frame does nothing, and Run fails on the next command. The optional afterFrame hook
 * runs after every frame, and takeShot, when set, replaces the platform's screen save.
 */
#include "tools/replay/Replay.h"

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/Platform.h"
#include "platform/fake/ScriptedInput.h"

#include <cstdlib>

namespace mirelock {

namespace {

// The whole text must be a base-10 number: "12x" and "" are both rejected.
bool ToInt(const std::string &text, int &value) {
    char *end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

Replay::Replay(GAME &game, ScriptedInput &input, Platform &platform)
    : game(game), input(input), platform(platform) {}

// Each note starts with the frame count, as in "120 scene 3".
void Replay::Note(const std::string &what) {
    log.push_back(std::to_string(frames) + " " + what);
}

// After the end nothing runs, so the frame count and log stop there.
void Replay::Frame() {
    if (ended) {
        return;
    }
    RunOneFrame(game);
    ++frames;
    if (afterFrame) {
        afterFrame();
    }
    if (game.CurrentScene() != scene) {
        scene = game.CurrentScene();
        Note("scene " + std::to_string(scene));
    }
    if (game.skillCount != skillCount) {
        skillCount = game.skillCount;
        Note("skills " + std::to_string(skillCount));
    }
    if (game.currentSkill != currentSkill) {
        currentSkill = game.currentSkill;
        Note("skill " + std::to_string(currentSkill));
    }
    if (game.keyCount != keyCount) {
        keyCount = game.keyCount;
        Note("keys " + std::to_string(keyCount));
    }
    // One bit per memo icon that is active; a note is written only for the bits newly set.
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        found |= game.memoIcons[i]->active ? 1 << i : 0;
    }
    if (found != memos) {
        // While memos is negative, the mask is stored without notes. From 0b00001 to 0b00101, only
        // "memo 2" is noted.
        for (int i = 0; i < 5 && memos >= 0; ++i) {
            if ((found & (1 << i)) && !(memos & (1 << i))) {
                Note("memo " + std::to_string(i));
            }
        }
        memos = found;
    }
    if (game.playerLife != life) {
        life = game.playerLife;
        Note("life " + std::to_string(life));
    }
    if (game.quit) {
        ended = true;
        Note("end");
    }
}

bool Replay::PointAt(const ReplayCommand &command, std::string &error) {
    int x = 0;
    int y = 0;
    // Two arguments are always read as X Y; any other count takes the first as a sprite name and
    // uses that sprite's position.
    if (command.args.size() == 2) {
        if (!ToInt(command.args[0], x) || !ToInt(command.args[1], y)) {
            error = command.verb + " needs X Y or a sprite name";
            return false;
        }
    } else {
        const Sprite *sprite = game.Sprites().Find(command.args[0]);
        if (!sprite) {
            error = "no sprite named '" + command.args[0] + "'";
            return false;
        }
        x = sprite->x;
        y = sprite->y;
    }
    input.SetPointer(x, y);
    return true;
}

bool Replay::Click(const ReplayCommand &command, std::string &error) {
    if (!PointAt(command, error)) {
        return false;
    }
    // Pressed for one frame and released the next, so the game sees both the press and the
    // release.
    input.SetButtons(kMouseLeft);
    Frame();
    input.SetButtons(0);
    Frame();
    return true;
}

bool Replay::Run(const std::vector<ReplayCommand> &commands, std::string &error) {
    for (const ReplayCommand &command : commands) {
        // Prefixed to every error so it points at the script line.
        const std::string where = "line " + std::to_string(command.line) + ": ";
        int n = 0;
        if (ended) {
            error = where + "the game has already ended";
            return false;
        }
        if (command.verb == "wait") {
            // A negative count is rejected; 0 runs no frame.
            if (!ToInt(command.args[0], n) || n < 0) {
                error = where + "wait needs a frame count";
                return false;
            }
            for (int i = 0; i < n; ++i) {
                Frame();
            }
        } else if (command.verb == "click") {
            if (!Click(command, error)) {
                error = where + error;
                return false;
            }
        } else if (command.verb == "point") {
            if (!PointAt(command, error)) {
                error = where + error;
                return false;
            }
            Frame();
        } else if (command.verb == "hold") {
            int x = 0;
            int y = 0;
            if (!ToInt(command.args[0], x) || !ToInt(command.args[1], y) ||
                !ToInt(command.args[2], n)) {
                error = where + "hold needs X Y N";
                return false;
            }
            input.SetPointer(x, y);
            input.SetButtons(kMouseLeft);
            for (int i = 0; i < n; ++i) {
                Frame();
            }
            input.SetButtons(0);
            Frame();
        } else if (command.verb == "right") {
            input.SetButtons(kMouseRight);
            Frame();
            input.SetButtons(0);
            Frame();
        } else if (command.verb == "skill") {
            if (!ToInt(command.args[0], n)) {
                error = where + "skill needs a number";
                return false;
            }
            // One wheel notch toward the target and six frames to settle it, at most 12 tries:
            // going from skill 0 to skill 3 takes three notches and 18 frames.
            for (int guard = 0; guard < 12 && game.currentSkill != n; ++guard) {
                input.AddWheelNotches(n > game.currentSkill ? 1 : -1);
                for (int i = 0; i < 6; ++i) {
                    Frame();
                }
            }
            if (game.currentSkill != n) {
                error = where + "skill " + std::to_string(n) + " cannot be selected";
                return false;
            }
        } else if (command.verb == "key") {
            // Key names come from the game's own input table.
            auto key = game.input->keyNames.find(command.args[0]);
            if (key == game.input->keyNames.end()) {
                error = where + "no key named '" + command.args[0] + "'";
                return false;
            }
            input.SetKey(key->second, true);
            Frame();
            input.SetKey(key->second, false);
            Frame();
        } else if (command.verb == "until") {
            // Runs until scene n shows with no fade in progress, for at most 5000 frames unless a
            // second argument gives another limit.
            int limit = 5000;
            if (!ToInt(command.args[0], n) ||
                (command.args.size() > 1 && !ToInt(command.args[1], limit))) {
                error = where + "until needs a scene number";
                return false;
            }
            for (int i = 0;
                 i < limit && !(game.CurrentScene() == n && game.FadeState() == Fade::None); ++i) {
                Frame();
            }
            if (!(game.CurrentScene() == n && game.FadeState() == Fade::None)) {
                error = where + "scene " + std::to_string(n) + " was not reached";
                return false;
            }
        } else if (command.verb == "shot") {
            int width = 0;
            int height = 0;
            // The shot is taken at the window's client size.
            platform.ClientSize(width, height);
            // "{lang}" in the file name stands for the language played, so that one script
            // takes the same pictures in every language.
            std::string file = command.args[0];
            // Only the first "{lang}" is replaced, by the code of the language being played.
            const std::size_t at = file.find("{lang}");
            if (at != std::string::npos) {
                file.replace(at, 6, LanguageCode(game.language));
            }
            // The script's pictures are taken anew each time it is played.
            if ((takeShot ? takeShot(file)
                          : platform.SaveScreenPng(0, 0, width, height, file,
                                                   ExistingFile::Replace)) != 0) {
                error = where + "cannot save " + file;
                return false;
            }
        } else if (command.verb == "end") {
            // Runs until the game quits, for at most 10000 frames unless a limit is given.
            int limit = 10000;
            if (!command.args.empty() && !ToInt(command.args[0], limit)) {
                error = where + "end takes a frame limit";
                return false;
            }
            for (int i = 0; i < limit && !ended; ++i) {
                Frame();
            }
            if (!ended) {
                error = where + "the game did not end";
                return false;
            }
        }
    }
    return true;
}

} // namespace mirelock
