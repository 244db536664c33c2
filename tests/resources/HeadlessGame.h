#pragma once

// The real game as a child process, headless (SDL's offscreen driver, chosen explicitly, and
// OpenAL Soft's null output), the way the tests in this folder start it from a game folder of
// their own, and the steps they share: wait for the start to be over, see that it plays on, end
// it.

#include "support/GameProcess.h"

#include <functional>
#include <string>

namespace mirelock::test {

// Options that start the game headless in `folder`; a test adds to them.
GameProcess::Options HeadlessGameOptions(const std::string &folder);

// Waits at most 10 s until `started` holds (something the start writes last), then lets the game
// play for 1.5 s: whether `started` came in time. The game's state afterwards tells whether it
// played on.
bool WaitForStartThenPlay(GameProcess &game, const std::function<bool()> &started);

// Ends a game that plays as a player would (SIGTERM), killed when it does not end within 5 s.
void EndGame(GameProcess &game);

} // namespace mirelock::test
