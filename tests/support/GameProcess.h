#pragma once

// A program (the real game, as a player starts it) run as a child process: in a working
// directory of the test's choosing, with extra environment variables, optionally as an
// unprivileged user, its stdout and stderr kept in files. Every wait is bounded, and whatever
// is still running when the object goes (the program and anything it started) is killed.

#include "support/TempDir.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace mirelock::test {

// The game built with the tests.
std::string GameBinary();

// A monotonic clock in milliseconds, for the tests' bounded waits.
long long NowMilliseconds();

class GameProcess {
public:
    struct Options {
        std::vector<std::string> arguments;                           // after the program
        std::string workingDirectory = ".";                           // where it runs
        std::vector<std::pair<std::string, std::string>> environment; // added or replaced
        std::vector<std::string> unset; // removed from the environment
        // Runs it as this user and group (root only; -1: as the test runs).
        int uid = -1;
        int gid = -1;
        // An open descriptor the child keeps at the same number (e.g. Xvfb's -displayfd); -1:
        // none.
        int keepDescriptor = -1;
    };

    // An unprivileged user to run as, for tests of permissions (root ignores them): the
    // "nobody" user. -1 when the test does not run as root and so needs none.
    static int UnprivilegedUid();
    static int UnprivilegedGid();

    // Starts program at once. Started() tells whether it could be started at all.
    GameProcess(const std::string &program, Options options);
    ~GameProcess();
    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    // True until it has ended (and then it has been reaped).
    bool Running();
    // Sends a signal to the program alone.
    void Signal(int signal);
    // Waits until it ends, at most timeout. False when it is still running.
    bool WaitForExit(std::chrono::milliseconds timeout);
    bool WaitForExit(int milliseconds) {
        return WaitForExit(std::chrono::milliseconds(milliseconds));
    }
    // Waits until condition holds or the program ends, at most timeout; whether it holds.
    template <typename Condition>
    bool WaitUntil(Condition condition, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition()) {
            if (!Running() || std::chrono::steady_clock::now() >= deadline) {
                return condition();
            }
            Pause();
        }
        return true;
    }
    // Ends it and everything it started (SIGKILL to its process group) and reaps it.
    void Kill();

    // Once it has ended: its exit code (-1 when a signal ended it) and the signal (0 if none).
    int ExitCode() const { return exitCode; }
    int TermSignal() const { return termSignal; }
    // A few words on how it ended, for failure messages.
    std::string Ending() const;
    // What it wrote so far.
    std::string Stdout() const;
    std::string Stderr() const;

private:
    static void Pause();

    TempDir outputs;
    pid_t pid = -1;
    bool ended = false;
    int exitCode = -1;
    int termSignal = 0;
};

} // namespace mirelock::test
