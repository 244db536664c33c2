#pragma once

// Runs the game frame by frame from a script and keeps a log of what happened: the scenes
// entered, skills, keys, memos and life, each with the frame it happened in, and the end.

#include "tools/replay/ReplayScript.h"

#include <functional>
#include <string>
#include <vector>

namespace mirelock {

class GAME;
class Platform;
class ScriptedInput;

class Replay {
public:
    // input: the scripted input part of platform, the backend the game runs on.
    Replay(GAME &game, ScriptedInput &input, Platform &platform);

    // Runs the commands; false with a message when one cannot be carried out.
    bool Run(const std::vector<ReplayCommand> &commands, std::string &error);

    // Called after every frame the play runs, once the frame is shown.
    void SetFrameObserver(std::function<void()> observer) { afterFrame = std::move(observer); }
    // Takes the "shot" screenshots instead of the platform's SaveScreenPng (a tool saving what
    // the window shows); 0 when the file was written.
    void SetShotTaker(std::function<int(const std::string &file)> taker) {
        takeShot = std::move(taker);
    }

    const std::vector<std::string> &Log() const { return log; }
    int Frames() const { return frames; }

private:
    void Frame();
    void Note(const std::string &what);
    bool Click(const ReplayCommand &command, std::string &error);
    // Moves the pointer to the command's X Y or named sprite.
    bool PointAt(const ReplayCommand &command, std::string &error);

    GAME &game;
    ScriptedInput &input;
    Platform &platform;
    std::vector<std::string> log;
    int frames = 0;
    std::function<void()> afterFrame;
    std::function<int(const std::string &file)> takeShot;
    // What the log last said, to note only changes.
    int scene = -1;
    int skillCount = -1;
    int currentSkill = -1;
    int keyCount = -1;
    int life = -1;
    int memos = -1;
    bool ended = false;
};

} // namespace mirelock
