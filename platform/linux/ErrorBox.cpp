#include "platform/linux/ErrorBox.h"

#include "platform/QuitRequest.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace mirelock {

namespace {

// Ends every child of this process: while the box is up, the only one is the box's.
void EndChildren() {
    const pid_t self = getpid();
    DIR *processes = opendir("/proc");
    if (!processes) {
        return;
    }
    while (dirent *entry = readdir(processes)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') {
            continue;
        }
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The parent's id is the second field after the command name, which may hold spaces.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        char state = 0;
        long parent = 0;
        if (std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &parent) == 2 &&
            parent == self) {
            kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    closedir(processes);
}

} // namespace

BoxOutcome ErrorBox::Show(SDL_Window *parent, const std::string &captionUtf8,
                          const std::string &textUtf8) {
    if (QuitRequest::Asked()) {
        return BoxOutcome::QuitRequested;
    }
    std::atomic<bool> answered{false};
    std::thread watcher([&answered] {
        while (!answered.load()) {
            if (QuitRequest::Asked()) {
                EndChildren(); // again on every turn: the box's process may not exist yet
            }
            SDL_Delay(20);
        }
    });
    const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, captionUtf8.c_str(),
                                               textUtf8.c_str(), parent);
    answered = true;
    watcher.join();
    if (QuitRequest::Asked()) {
        return BoxOutcome::QuitRequested;
    }
    return shown == 0 ? BoxOutcome::Closed : BoxOutcome::NotShown;
}

} // namespace mirelock
