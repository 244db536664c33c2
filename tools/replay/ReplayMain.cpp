// mirelock-replay: plays the game headless from a script, as fast as the machine allows, and
// prints what happened (scenes entered, skills, keys, memos, life, the end) with the frame of
// each event. Runs from a folder that holds resource/, like the game.
//
//   mirelock-replay [--real [--look sharp|classic] [--frame-scale K] [--window WxH]
//                   [--window-shots]] [--language ja|en|zh_CN|es]
//                   [--message-time reading|original]
//                   [--log FILE] SCRIPT
//   mirelock-replay --first-frame
//
// --first-frame starts the game on the real backend as the player would (paced, headless
// unless a display is given), draws its first frame and prints how long after the process was
// started that frame was presented, and by which of SDL's renderers.
//
// Without --real the recording backend runs the logic only (no pixels, no sound): the fastest
// way to check a play. With --real the SDL backend draws every frame offscreen, unpaced, so
// "shot" commands save real screenshots. --language plays in that language (Japanese without it);
// --message-time original plays with the original fixed message times, as the game's option does.
// --window WxH gives the offscreen window that many pixels (as a full screen of that size), and
// the frame is drawn at the scale the look chooses for it (or at K with --frame-scale);
// --window-shots makes "shot" save what the window shows, bars and all, instead of the game's
// 640 x 480 screenshot.

#include "app/Settings.h"
#include "game/GAME.h"
#include "platform/RewiredPlatform.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/ScriptedInput.h"
#include "scenes/SceneTable.h"
#include "tools/replay/RealBackend.h"
#include "tools/replay/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

int Usage() {
    std::cerr << "usage: mirelock-replay [--real [--look sharp|classic] [--frame-scale K] "
                 "[--window WxH] [--window-shots]]\n"
                 "                       [--language ja|en|zh_CN|es] "
                 "[--message-time reading|original] [--log FILE] SCRIPT\n"
                 "       mirelock-replay --first-frame\n";
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    bool real = false;
    std::string logPath;
    std::string scriptPath;
    mirelock::Language language = mirelock::Language::Japanese;
    mirelock::MessagePace pace = mirelock::MessagePace::Reading;
    mirelock::RealDrawing drawing;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--first-frame") {
            return mirelock::PresentFirstFrame();
        } else if (arg == "--real") {
            real = true;
        } else if (arg == "--language" && i + 1 < argc) {
            const std::optional<mirelock::Language> chosen = mirelock::ParseLanguage(argv[++i]);
            if (!chosen) {
                return Usage();
            }
            language = *chosen;
        } else if (arg == "--message-time" && i + 1 < argc) {
            const std::optional<mirelock::MessagePace> chosen =
                mirelock::SettingsFile::ParseMessagePace(argv[++i]);
            if (!chosen) {
                return Usage();
            }
            pace = *chosen;
        } else if (arg == "--look" && i + 1 < argc) {
            const std::optional<mirelock::Look> chosen = mirelock::ParseLook(argv[++i]);
            if (!chosen) {
                return Usage();
            }
            drawing.look = *chosen;
        } else if (arg == "--frame-scale" && i + 1 < argc) {
            drawing.frameScale = std::atoi(argv[++i]);
            if (drawing.frameScale < 1) {
                return Usage();
            }
        } else if (arg == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &drawing.windowWidth, &drawing.windowHeight) != 2 ||
                drawing.windowWidth < 1 || drawing.windowHeight < 1 ||
                drawing.windowWidth > 16384 || drawing.windowHeight > 16384) {
                return Usage();
            }
        } else if (arg == "--window-shots") {
            drawing.windowShots = true;
        } else if (arg == "--log" && i + 1 < argc) {
            logPath = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return Usage();
        }
    }
    if (scriptPath.empty()) {
        return Usage();
    }
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << scriptPath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<mirelock::ReplayCommand> commands;
    std::string error;
    if (!mirelock::ParseReplayScript(text.str(), commands, error)) {
        std::cerr << scriptPath << ": " << error << "\n";
        return 1;
    }

    std::unique_ptr<mirelock::ModularPlatform> backend;
    std::function<int(const std::string &)> windowShot;
    if (real) {
        mirelock::RealBackend started = mirelock::StartRealBackend(drawing);
        if (!started.platform) {
            return 1;
        }
        backend = std::move(started.platform);
        windowShot = std::move(started.windowShot);
    } else {
        backend = std::make_unique<mirelock::FakePlatform>();
    }
    // The script plays the player; the backend's own input still pumps the window's messages.
    mirelock::ScriptedInput input(backend->Parts().input);
    mirelock::RewiredPlatform platform(*backend, {.input = &input});
    mirelock::GAME game(platform, "resource/image", "resource/music", "resource/config", language);
    mirelock::BuildScenes(game);
    game.SetMessagePace(pace);
    mirelock::Replay replay(game, input, platform);
    if (windowShot) {
        replay.SetShotTaker(windowShot);
    }
    bool ok = replay.Run(commands, error);

    std::ofstream logFile;
    if (!logPath.empty()) {
        logFile.open(logPath, std::ios::binary); // the same bytes on every system
    }
    std::ostream &log = logPath.empty() ? std::cout : logFile;
    for (const std::string &line : replay.Log()) {
        log << line << "\n";
    }
    if (!ok) {
        std::cerr << scriptPath << ": " << error << " (frame " << replay.Frames() << ")\n";
        return 1;
    }
    return 0;
}
