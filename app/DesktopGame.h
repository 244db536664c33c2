#pragma once

// The game on a desktop (Linux, Windows), once its entry has read a command line that asks to
// play: the remembered settings merged with the command line, the window opened, the one game
// object built, frames run until the window is closed, a quit is asked or the closing screen
// ends the game. Each entry brings what its machine decides: the platform, where the settings
// live, the player's language and where screenshots go.

#include "app/CommandLine.h"
#include "platform/Platform.h"
#include "platform/sdl/StartOptions.h"
#include "system/Language.h"

#include <functional>
#include <string>

namespace mirelock {

struct Desktop {
    // The game's platform, not yet started: start opens it as the options ask (0, or -1 when it
    // cannot, having said why), shutdown releases it.
    Platform &platform;
    std::function<int(StartOptions)> start;
    std::function<void()> shutdown;
    // The settings file (settings.ini) of this player.
    std::string settingsPath;
    // The player's language where neither the command line nor the settings name one.
    Language systemLanguage = Language::Japanese;
    // Where screenshots go; empty: the working directory.
    std::string screenshotFolder;
};

// 0 when the game ended as the player asked, -1 when it could not start.
int PlayOnDesktop(const CommandLine &command, const Desktop &desktop);

} // namespace mirelock
