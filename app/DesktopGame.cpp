#include "app/DesktopGame.h"

#include "app/FrameLoop.h"
#include "app/Settings.h"
#include "game/GAME.h"
#include "scenes/SceneTable.h"

#include <iostream>

namespace mirelock {

namespace {
// Lives until the process ends, like every object of the game; held here so that it stays
// reachable (and so is no leak) while the process exits.
GAME *theGame = nullptr;
} // namespace

int PlayOnDesktop(const CommandLine &command, const Desktop &desktop) {
    SettingsFile settings(desktop.settingsPath, std::cerr);
    const Settings run = SettingsFile::Merge(settings.Load(), command.overrides);
    if (desktop.start(
            {.fullscreen = run.fullscreen,
             .scale = run.scale,
             .fullscreenChanged =
                 [&settings](bool fullscreen) { settings.RememberFullscreen(fullscreen); },
             .muted = run.muted,
             .mutedChanged = [&settings](bool muted) { settings.RememberMuted(muted); },
             .look = run.look,
             .lookChanged = [&settings](Look look) { settings.RememberLook(look); }}) == -1) {
        return -1;
    }
    const Language language = run.language.value_or(desktop.systemLanguage);
    theGame =
        new GAME(desktop.platform, "resource/image", "resource/music", "resource/config", language);
    BuildScenes(*theGame);
    theGame->languageChosen = [&settings](Language chosen) { settings.RememberLanguage(chosen); };
    theGame->SetMessagePace(run.messagePace);
    if (!desktop.screenshotFolder.empty()) {
        theGame->SetScreenshotFolder(desktop.screenshotFolder);
    }
    RunFrameLoop(*theGame, desktop.platform);
    desktop.shutdown();
    return 0;
}

} // namespace mirelock
