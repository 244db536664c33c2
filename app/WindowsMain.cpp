// The game's entry on Windows (MIRELOCK.exe, a program without a console window): read the
// command line, then play (app/DesktopGame) from the program's own folder, with the settings in
// %APPDATA%\MIRELOCK\settings.ini, the language of Windows' display and screenshots in the
// game's folder (or the Pictures folder where the game's folder cannot be written).

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/Settings.h"
#include "platform/windows/ConsoleQuit.h"
#include "platform/windows/WindowsPlaces.h"
#include "platform/windows/WindowsPlatform.h"

#include <SDL_main.h>

#include <iostream>

// SDL's WinMain hands the command line over as UTF-8.
int main(int argc, char **argv) {
    // First of all: a console's Ctrl+C or close while the game loads still ends it the usual way.
    mirelock::WindowsPlaces::ShareParentConsole();
    mirelock::ConsoleQuit::Install();
    const mirelock::CommandLine command = mirelock::CommandLine::Parse(argc, argv);
    if (command.action != mirelock::CommandLine::Action::Play) {
        return command.Finish(std::cout, std::cerr);
    }
    // resource\ beside MIRELOCK.exe, wherever it was started from.
    mirelock::WindowsPlaces::EnterProgramFolder();
    mirelock::WindowsPlatform platform;
    return mirelock::PlayOnDesktop(
        command, {.platform = platform,
                  .start =
                      [&platform](mirelock::StartOptions options) {
                          return platform.Start(std::move(options));
                      },
                  .shutdown = [&platform] { platform.Shutdown(); },
                  .settingsPath = mirelock::SettingsFile::DefaultPathWindows(
                      mirelock::WindowsPlaces::AppData().c_str()),
                  .systemLanguage = mirelock::WindowsPlaces::UserLanguage(),
                  .screenshotFolder = mirelock::WindowsPlaces::ScreenshotFolder()});
}
