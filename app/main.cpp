// The game's entry on a Linux desktop: read the command line, then play (app/DesktopGame) with
// the settings under XDG_CONFIG_HOME, the language of the locale and screenshots where the
// installed launcher says (else the working directory). It runs from a working directory that
// holds resource/.

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/Settings.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/QuitSignals.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char **argv) {
    // First of all: a signal that comes while the game loads still ends it the usual way.
    mirelock::QuitSignals::Install();
    const mirelock::CommandLine command = mirelock::CommandLine::Parse(argc, argv);
    if (command.action != mirelock::CommandLine::Action::Play) {
        return command.Finish(std::cout, std::cerr);
    }
    // A local, not a static: nothing of the platform may be torn down by the exit handlers,
    // which also run where the display is already gone.
    mirelock::LinuxPlatform platform;
    const char *screenshots = std::getenv("MIRELOCK_SCREENSHOT_DIR");
    return mirelock::PlayOnDesktop(
        command, {.platform = platform,
                  .start =
                      [&platform](mirelock::StartOptions options) {
                          return platform.Start(std::move(options));
                      },
                  .shutdown = [&platform] { platform.Shutdown(); },
                  .settingsPath = mirelock::SettingsFile::DefaultPath(
                      std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                  .systemLanguage = mirelock::LanguageFromLocale(
                      std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")),
                  // Set by the installed launcher to the player's pictures folder.
                  .screenshotFolder = screenshots ? screenshots : ""});
}
