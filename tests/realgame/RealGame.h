#pragma once

// The real game, started as a player starts it, for the tests in this folder: from a folder of
// its own that holds resource/ (the build's pictures and music, and lists of its own that a test
// may break), on a given display, with OpenAL Soft's null output instead of a sound card.

#include "realgame/PrivateDisplay.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace mirelock::test {

class GameFolder {
public:
    enum class Lists {
        Whole,
        NoSoundList, // sound.txt missing: the fatal error, with its message box
    };
    explicit GameFolder(Lists lists = Lists::Whole);

    const std::string &Path() const { return dir.Path(); }
    std::string Read(const std::string &relative) const { return dir.Read(relative); }

private:
    TempDir dir;
};

// Starts the game from the folder with DISPLAY set to `display` (empty: unset), the given
// changes to the environment and an option (empty: none). Its settings are its own: kept in
// the folder, so that nothing one test switches reaches another.
std::unique_ptr<GameProcess> StartGame(const GameFolder &folder, const std::string &display,
                                       const std::vector<std::string> &environment = {},
                                       const std::string &option = "");

// The game started on a private X display of its own, as most tests here start it: the display,
// the game's folder and the game, and the game's first window with the title asked for. A test
// first skips when no X server could be started (SKIP_WITHOUT_X), then checks `window`.
class GameOnDisplay {
public:
    // The window it waits for: the game's own, or the fatal error's box.
    enum class Window { Game, ErrorBox };

    GameOnDisplay(int screenWidth, int screenHeight,
                  GameFolder::Lists lists = GameFolder::Lists::Whole, Window waitFor = Window::Game,
                  const std::string &option = "");

    PrivateDisplay screen;
    GameFolder folder;
    std::unique_ptr<GameProcess> game; // null when no X server could be started
    unsigned long window = 0;          // 0 when it did not come within kStartBound
};

// Skips the test when the display of `run` (a GameOnDisplay) could not be started.
#define SKIP_WITHOUT_X(run)                                                                        \
    if (!(run).screen.Ready())                                                                     \
    GTEST_SKIP() << "no X server could be started"

// Sleeps for a while.
void Pause(int milliseconds);

// Whether the game's window, shown at `scale` times the picture, shows the title.
bool TitleShown(PrivateDisplay &screen, unsigned long window, int scale);
// Waits (at most kStartBound) until the game's window, shown at `scale` times the picture, shows
// the title; false when it did not come.
bool WaitForTitle(PrivateDisplay &screen, unsigned long window, int scale);

// The pixels of `part` of the window once they have stopped changing: the same for kSettled
// milliseconds on end (empty when they never settle within kStartBound). A fade of the game's
// lasts half a second at full speed; on a loaded machine the game may run a frame in several
// hundred milliseconds, so that a picture seen twice a moment apart may still be on its way.
std::vector<unsigned> SettledPicture(PrivateDisplay &screen, unsigned long window,
                                     const WindowPlace &part);

// The game's process and the processes it started (the error box's), ids only.
std::vector<int> ChildrenOf(int pid);
bool ProcessExists(int pid);

// Waits at most `milliseconds` for all of the processes to be gone; true when they are.
bool WaitUntilGone(const std::vector<int> &pids, int milliseconds);

// Bounds of the waits in these tests: generous, so that a loaded machine does not fail them;
// what they catch is a game that never ends.
constexpr int kStartBound = 30000; // from start to the window, or to the title
constexpr int kSettled = 2000;     // a picture unchanged this long is the game's at rest
constexpr int kEndBound = 5000;    // from the cause to the process being gone

} // namespace mirelock::test
