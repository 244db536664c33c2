/*
 * Builds a folder of the game's own for each test, starts the game there with a rewritten
 * environment, and holds the bounded waits that the real-game tests share. GameOnDisplay starts
 * its display first, and only when that is ready starts the game and waits for its first window.
 * The other helpers poll pixels or /proc until a deadline taken from NowMilliseconds, and return
 * false or empty when it passes.
 */
#include "realgame/RealGame.h"

#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <time.h>

namespace mirelock::test {

namespace fs = std::filesystem;

GameFolder::GameFolder(Lists lists) {
    const fs::path built = fs::path(MIRELOCK_RESOURCE_ROOT) / "resource";
    fs::create_directories(fs::path(dir.Path()) / "resource" / "config");
    // Pictures and music are linked to the build's rather than copied; the lists are copied, so a
    // test can change its own copies without touching the build's.
    fs::create_directory_symlink(built / "image", fs::path(dir.Path()) / "resource" / "image");
    fs::create_directory_symlink(built / "music", fs::path(dir.Path()) / "resource" / "music");
    fs::copy_file(built / "config" / "image.txt",
                  fs::path(dir.Path()) / "resource" / "config" / "image.txt");
    // With NoSoundList, sound.txt is left out, which leads to the game's fatal error and its box.
    if (lists == Lists::Whole) {
        fs::copy_file(built / "config" / "sound.txt",
                      fs::path(dir.Path()) / "resource" / "config" / "sound.txt");
    }
}

std::unique_ptr<GameProcess> StartGame(const GameFolder &folder, const std::string &display,
                                       const std::vector<std::string> &environment,
                                       const std::string &option) {
    GameProcess::Options options;
    options.workingDirectory = folder.Path();
    if (!option.empty()) {
        options.arguments.push_back(option);
    }
    // As on a player's desktop: SDL picks its own video driver.
    std::vector<std::string> changes = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "ALSOFT_DRIVERS=null",
                                        "XDG_CONFIG_HOME=" + folder.Path() + "/config"};
    // An empty display gives the bare name, so DISPLAY is unset.
    changes.push_back(display.empty() ? "DISPLAY" : "DISPLAY=" + display);
    changes.insert(changes.end(), environment.begin(), environment.end());
    // An entry without '=' is a name to unset; any other is split at its first '=', so "A=b=c"
    // sets A to "b=c". The caller's entries come after the defaults.
    for (const std::string &change : changes) {
        const std::size_t equals = change.find('=');
        if (equals == std::string::npos) {
            options.unset.push_back(change);
        } else {
            options.environment.emplace_back(change.substr(0, equals), change.substr(equals + 1));
        }
    }
    return std::make_unique<GameProcess>(MIRELOCK_GAME, options);
}

GameOnDisplay::GameOnDisplay(int screenWidth, int screenHeight, GameFolder::Lists lists,
                             Window waitFor, const std::string &option)
    : screen(screenWidth, screenHeight), folder(lists) {
    // Without a server, game stays null and window stays 0; SKIP_WITHOUT_X relies on this.
    if (!screen.Ready()) {
        return;
    }
    game = StartGame(folder, screen.Name(), {}, option);
    window = screen.WaitForWindow(waitFor == Window::Game ? "MIRELOCK" : "message", kStartBound);
}

void Pause(int milliseconds) {
    // For example, 1500 ms becomes 1 s and 500'000'000 ns.
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
    nanosleep(&pause, nullptr);
}

// The tiger of the title: orange pixels where neither the logo nor the empty window nor floor 1
// has any.
bool TitleShown(PrivateDisplay &screen, unsigned long window, int scale) {
    int orange = 0;
    for (unsigned pixel :
         screen.Pixels(window, {470 * scale, 220 * scale, 100 * scale, 120 * scale})) {
        const unsigned r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
        orange += r > 170 && g > 70 && g < 160 && b < 90;
    }
    // The threshold grows with the area: more than 500 of 12000 pixels at scale 1, or more than
    // 2000 of 48000 at scale 2.
    return orange > 500 * scale * scale;
}

bool WaitForTitle(PrivateDisplay &screen, unsigned long window, int scale) {
    const long long deadline = NowMilliseconds() + kStartBound;
    while (!TitleShown(screen, window, scale)) {
        if (NowMilliseconds() >= deadline) {
            return false;
        }
        Pause(100);
    }
    return true;
}

std::vector<unsigned> SettledPicture(PrivateDisplay &screen, unsigned long window,
                                     const WindowPlace &part) {
    constexpr int kStep = 250;
    const long long deadline = NowMilliseconds() + kStartBound;
    std::vector<unsigned> last = screen.Pixels(window, part);
    long long since = NowMilliseconds();
    // Any change restarts the kSettled clock, so with 250 ms steps about eight equal reads in a
    // row are needed; if the deadline passes first, the result is empty.
    while (NowMilliseconds() < deadline) {
        Pause(kStep);
        std::vector<unsigned> now = screen.Pixels(window, part);
        if (now != last) {
            last = std::move(now);
            since = NowMilliseconds();
        } else if (NowMilliseconds() - since >= kSettled) {
            return last;
        }
    }
    return {};
}

std::vector<int> ChildrenOf(int pid) {
    std::vector<int> children;
    DIR *processes = opendir("/proc");
    if (!processes) {
        return children;
    }
    while (dirent *entry = readdir(processes)) {
        // Names that are not numbers, such as "self", give 0 and are skipped.
        const int id = std::atoi(entry->d_name);
        if (id <= 0) {
            continue;
        }
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The command name in parentheses may itself hold spaces or ')', so fields are read after
        // the last ')': first the state, then the parent's id.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(text.substr(close + 1));
        std::string state;
        int parent = 0;
        // Only direct children are kept, and zombies are left out.
        if (fields >> state >> parent && parent == pid && state != "Z") {
            children.push_back(id);
        }
    }
    closedir(processes);
    return children;
}

bool ProcessExists(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    // A zombie has ended; it only waits for its parent to notice.
    return close != std::string::npos && text.compare(close + 1, 3, " Z ") != 0;
}

bool WaitUntilGone(const std::vector<int> &pids, int milliseconds) {
    const long long deadline = NowMilliseconds() + milliseconds;
    for (;;) {
        bool any = false;
        for (int pid : pids) {
            any = any || ProcessExists(pid);
        }
        // The check runs before the deadline test, so an empty list returns true at once.
        if (!any) {
            return true;
        }
        if (NowMilliseconds() >= deadline) {
            return false;
        }
        Pause(10);
    }
}

} // namespace mirelock::test
