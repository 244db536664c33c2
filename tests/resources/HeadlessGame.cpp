/*
 * Builds headless start options for a test's own folder, plus the shared GameProcess steps: wait
 * for the start, let the game play, then end it.
 */
#include "resources/HeadlessGame.h"

#include <csignal>
#include <thread>

namespace mirelock::test {

using namespace std::chrono_literals;

GameProcess::Options HeadlessGameOptions(const std::string &folder) {
    GameProcess::Options options;
    options.workingDirectory = folder;
    options.environment = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"ALSOFT_DRIVERS", "null"}};
    return options;
}

bool WaitForStartThenPlay(GameProcess &game, const std::function<bool()> &started) {
    const bool came = game.WaitUntil(started, 10s);
    // Sleeps even after a timed-out wait, so callers judge the game's state after the same pause
    // either way.
    std::this_thread::sleep_for(1500ms);
    return came;
}

void EndGame(GameProcess &game) {
    game.Signal(SIGTERM);
    if (!game.WaitForExit(5s)) {
        game.Kill();
    }
}

} // namespace mirelock::test
