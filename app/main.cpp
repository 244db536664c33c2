// The game's entry: read the command line and the remembered settings, open the window, build
// the one game object, run frames until the window is closed, a quit signal comes or the closing
// screen ends the game. It runs from a working directory that holds resource/.

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Settings.h"
#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/QuitSignals.h"

#include <cstdlib>
#include <iostream>

namespace {
// Lives until the process ends, like every object of the game; held here so that it stays
// reachable (and so is no leak) while the process exits.
mirelock::GAME *theGame = nullptr;
} // namespace

int main(int argc, char **argv) {
    // First of all: a signal that comes while the game loads still ends it the usual way.
    mirelock::QuitSignals::Install();
    const mirelock::CommandLine command = mirelock::CommandLine::Parse(argc, argv);
    if (command.action != mirelock::CommandLine::Action::Play) {
        return command.Finish(std::cout, std::cerr);
    }
    mirelock::SettingsFile settings(
        mirelock::SettingsFile::DefaultPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
        std::cerr);
    const mirelock::Settings run =
        mirelock::SettingsFile::Merge(settings.Load(), command.overrides);
    // A local, not a static: nothing of the platform may be torn down by the exit handlers,
    // which also run where the display is already gone.
    mirelock::LinuxPlatform platform;
    if (platform.Start(
            {.fullscreen = run.fullscreen,
             .scale = run.scale,
             .fullscreenChanged =
                 [&settings](bool fullscreen) { settings.RememberFullscreen(fullscreen); },
             .muted = run.muted,
             .mutedChanged = [&settings](bool muted) { settings.RememberMuted(muted); }}) == -1) {
        return -1;
    }
    const mirelock::Language language = run.language.value_or(mirelock::LanguageFromLocale(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
    theGame = new mirelock::GAME(platform, "resource/image", "resource/music", "resource/config",
                                 language);
    theGame->languageChosen = [&settings](mirelock::Language chosen) {
        settings.RememberLanguage(chosen);
    };
    // Set by the installed launcher to the player's pictures folder; else the working directory.
    if (const char *screenshots = std::getenv("MIRELOCK_SCREENSHOT_DIR")) {
        theGame->SetScreenshotFolder(screenshots);
    }
    mirelock::RunFrameLoop(*theGame, platform);
    platform.Shutdown();
    return 0;
}
