#pragma once

// The real game (or any program) as a child process of a test: started in a working folder of
// its own with a few changes to the test's environment, its stderr kept in a file, every wait
// bounded, and killed when the test is done with it if it is still running.

#include <string>
#include <vector>

#include <sys/types.h>

namespace mirelock::test {

struct ProcessSpec {
    std::string program;
    std::vector<std::string> arguments; // after the program's name
    std::string workingDirectory;       // empty: the test's own
    // Changes to the test's environment: "NAME=value" sets, "NAME" alone removes.
    std::vector<std::string> environment;
    // An open descriptor the child keeps at the same number (e.g. Xvfb's -displayfd); -1: none.
    int keepDescriptor = -1;
};

// A monotonic clock in milliseconds, for the tests' bounded waits.
long long NowMilliseconds();

class GameProcess {
public:
    // Starts the program; Running() is false at once when it could not be started.
    explicit GameProcess(const ProcessSpec &spec);
    // Kills (SIGKILL) and reaps the process if it is still running.
    ~GameProcess();
    GameProcess(const GameProcess &) = delete;
    GameProcess &operator=(const GameProcess &) = delete;

    pid_t Pid() const { return pid; }
    bool Running();
    void Signal(int number);
    // Waits at most this long for the process to end; true when it has ended.
    bool WaitForExit(int milliseconds);

    // Once it has ended: the exit code when it returned or called exit, -1 otherwise; the
    // signal that killed it, 0 otherwise.
    int ExitCode() const { return exitCode; }
    int KilledBy() const { return killedBy; }
    // A few words on how it ended, for failure messages.
    std::string Ending() const;

    // All it has written to stderr so far.
    std::string Stderr() const;

private:
    pid_t pid = -1;
    bool ended = false;
    int exitCode = -1;
    int killedBy = 0;
    std::string stderrPath;
};

} // namespace mirelock::test
