// The game's entry: open the window, build the one game object, run frames until the window is
// closed, a quit signal comes or the closing screen ends the game. The game takes no arguments
// and reads no environment; it runs from a working directory that holds resource/.

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlPlatform.h"

namespace {
// Lives until the process ends, like every object of the game; held here so that it stays
// reachable (and so is no leak) while the process exits.
mirelock::GAME *theGame = nullptr;
} // namespace

int main() {
    // First of all: a signal that comes while the game loads still ends it the usual way.
    mirelock::QuitSignals::Install();
    // A local, not a static: nothing of the platform may be torn down by the exit handlers,
    // which also run where the display is already gone.
    mirelock::SdlPlatform platform;
    if (platform.Start() == -1) {
        return -1;
    }
    theGame = new mirelock::GAME(platform, "resource/image", "resource/music", "resource/config");
    mirelock::RunFrameLoop(*theGame, platform);
    platform.Shutdown();
    return 0;
}
